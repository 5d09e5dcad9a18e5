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
}

void PixelBuffer::storeInto(QImage &picture) const
{
    for (int y = 0; y < m_height; ++y) {
        std::uint8_t *line = picture.scanLine(y);
        const std::uint8_t *row = &m_bytes[size_t(y) * m_width * 4];
        for (int x = 0; x < m_width; ++x) {
            line[4 * x] = row[4 * x];
            line[4 * x + 1] = row[4 * x + 1];
            line[4 * x + 2] = row[4 * x + 2];
        }
    }
}

void PixelBuffer::shrink()
{
    m_width = 2;
    m_height = 2;
    m_bytes.assign(16, 0);
    m_bytes.shrink_to_fit();
}

} // namespace Filters
