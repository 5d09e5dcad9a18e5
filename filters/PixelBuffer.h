#pragma once
// A picture as bytes: blue, green, red and a fourth byte per pixel, pixels
// left to right, rows top to bottom, no padding. Columns and rows count from 1.
#include <QImage>
#include <cstdint>
#include <vector>

namespace Filters {

class PixelBuffer
{
public:
    PixelBuffer() { shrink(); }

    // Copies the picture's pixels in (all four bytes of each).
    void load(const QImage &picture);
    // Works on the picture's own pixels instead of a copy, until the next
    // load or shrink: a Format_RGB32 picture's rows are laid out as this
    // buffer's are. Nothing needs storing back.
    void attach(QImage &picture);
    // Writes blue, green and red back; the picture's fourth bytes stay as they are.
    void storeInto(QImage &picture) const;
    // Between runs the buffer keeps only 2 x 2 pixels (16 bytes).
    void shrink();

    int width() const { return m_width; }
    int height() const { return m_height; }
    size_t sizeInBytes() const { return m_bytes.size(); }

    // The pixel (x, y), 1-based; [0] blue, [1] green, [2] red, [3] the fourth byte.
    std::uint8_t *pixel(int x, int y) { return m_pixels + (size_t(y - 1) * m_width + (x - 1)) * 4; }
    const std::uint8_t *pixel(int x, int y) const { return m_pixels + (size_t(y - 1) * m_width + (x - 1)) * 4; }
    // Channel c (1 blue, 2 green, 3 red, 4 fourth byte) of pixel (x, y).
    std::uint8_t &at(int c, int x, int y) { return pixel(x, y)[c - 1]; }
    std::uint8_t at(int c, int x, int y) const { return pixel(x, y)[c - 1]; }

private:
    int m_width = 2;
    int m_height = 2;
    std::vector<std::uint8_t> m_bytes;
    std::uint8_t *m_pixels = nullptr; // m_bytes, or an attached picture's
};

} // namespace Filters
