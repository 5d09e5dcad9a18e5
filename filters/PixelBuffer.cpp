#include "filters/PixelBuffer.h"

#include <cstring>

namespace Filters {

void PixelBuffer::load(const QImage &picture)
{
    m_width = picture.width();
    m_height = picture.height();
    m_bytes.assign(size_t(m_width) * m_height * 4, 0);
    for (int y = 0; y < m_height; ++y)
        std::memcpy(&m_bytes[size_t(y) * m_width * 4], picture.constScanLine(y), size_t(m_width) * 4);
    m_pixels = m_bytes.data();
}

void PixelBuffer::attach(QImage &picture)
{
    Q_ASSERT(picture.format() == QImage::Format_RGB32 && picture.bytesPerLine() == picture.width() * 4);
    m_width = picture.width();
    m_height = picture.height();
    m_bytes.clear();
    m_bytes.shrink_to_fit();
    m_pixels = picture.bits();
}

void PixelBuffer::storeInto(QImage &picture) const
{
    // Whole pixels at a time, the fourth byte masked: blue, green and red
    // are the low three bytes of a pixel read as a little-endian word.
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN);
    for (int y = 0; y < m_height; ++y) {
        auto *line = reinterpret_cast<std::uint32_t *>(picture.scanLine(y));
        const std::uint8_t *row = m_pixels + size_t(y) * m_width * 4;
        for (int x = 0; x < m_width; ++x) {
            std::uint32_t pixel;
            std::memcpy(&pixel, row + 4 * x, 4);
            line[x] = (line[x] & 0xff000000u) | (pixel & 0x00ffffffu);
        }
    }
}

void PixelBuffer::shrink()
{
    m_width = 2;
    m_height = 2;
    m_bytes.assign(16, 0);
    m_bytes.shrink_to_fit();
    m_pixels = m_bytes.data();
}

} // namespace Filters
