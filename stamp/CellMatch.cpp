#include "stamp/CellMatch.h"

#include "picture/AreaResample.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace CellMatch {

namespace {

// For each pixel along one side of the rendition, the cell its centre lies
// in, of count cells along part's extent [from, from + length); pixels
// before or after the part take the first or last cell.
std::vector<int> cellOfPixels(int pixels, int from, int length, int count)
{
    std::vector<int> cells(static_cast<size_t>(pixels));
    for (int p = 0; p < pixels; ++p)
        cells[size_t(p)] = std::clamp(int((p - from + 0.5) * count / length), 0, count - 1);
    return cells;
}

constexpr std::uint32_t Half = 1u << 15;

// One channel's mapping: value v becomes ((v ^ flip) * factor + Half) >> 16 ^ flip,
// where flip 255 measures from white instead of black.
struct ChannelMap {
    std::uint32_t factor = 1u << 16;
    std::uint32_t flip = 0;
};

ChannelMap mapping(int mean, int target)
{
    if (target >= mean)
        return {mean < 255 ? std::uint32_t((255 - target) * 65536 / (255 - mean)) : 1u << 16, 255};
    return {std::uint32_t(target * 65536 / mean), 0};
}

// Each channel of a pixel as a value of 0 to 255: red, green, blue.
int channel(QRgb pixel, int c)
{
    return int(pixel >> (16 - 8 * c)) & 0xff;
}

} // namespace

void toWorking(QImage &rendition, QRect part, const QImage &working)
{
    part &= rendition.rect();
    const int across = working.width(), down = working.height();
    if (part.width() < across || part.height() < down || working.isNull())
        return;
    const std::vector<int> columnCell = cellOfPixels(rendition.width(), part.left(), part.width(), across);
    const std::vector<int> rowCell = cellOfPixels(rendition.height(), part.top(), part.height(), down);
    std::vector<ChannelMap> maps(size_t(across) * down * 3);
    const int width = rendition.width();
    std::vector<std::uint32_t> factors[3], flips[3];
    for (int c = 0; c < 3; ++c) {
        factors[c].resize(size_t(width));
        flips[c].resize(size_t(width));
    }
    // A pixel on a cell's border counts in its neighbour's mean by its
    // covered share, so a mapping by centres lands near the wanted means;
    // a second and third round take up what is left.
    constexpr int Rounds = 2;
    for (int round = 0; round < Rounds; ++round) {
        const QImage means = AreaResample::average(rendition, QRectF(part), working.size(), 0);
        int furthest = 0;
        for (int cy = 0; cy < down; ++cy) {
            const auto *mean = reinterpret_cast<const QRgb *>(means.constScanLine(cy));
            const auto *target = reinterpret_cast<const QRgb *>(working.constScanLine(cy));
            for (int cx = 0; cx < across; ++cx)
                for (int c = 0; c < 3; ++c) {
                    const int m = channel(mean[cx], c), t = channel(target[cx], c);
                    furthest = std::max(furthest, std::abs(m - t));
                    maps[(size_t(cy) * across + cx) * 3 + c] = mapping(m, t);
                }
        }
        if (furthest <= 1)
            return;
        // Row by row of cells: each channel's mapping spread along the row
        // first, so that the pixels of a row are mapped in one even loop.
        for (int y = 0; y < rendition.height(); ++y) {
            if (y == 0 || rowCell[size_t(y)] != rowCell[size_t(y - 1)]) {
                const ChannelMap *rowMaps = &maps[size_t(rowCell[size_t(y)]) * across * 3];
                for (int x = 0; x < width; ++x)
                    for (int c = 0; c < 3; ++c) {
                        const ChannelMap &map = rowMaps[size_t(columnCell[size_t(x)]) * 3 + c];
                        factors[c][size_t(x)] = map.factor;
                        flips[c][size_t(x)] = map.flip;
                    }
            }
            auto *row = reinterpret_cast<QRgb *>(rendition.scanLine(y));
            const std::uint32_t *rf = factors[0].data(), *gf = factors[1].data(), *bf = factors[2].data();
            const std::uint32_t *rx = flips[0].data(), *gx = flips[1].data(), *bx = flips[2].data();
            for (int x = 0; x < width; ++x) {
                const std::uint32_t pixel = row[x];
                const std::uint32_t r = ((((pixel >> 16) & 0xff) ^ rx[x]) * rf[x] + Half) >> 16 ^ rx[x];
                const std::uint32_t g = ((((pixel >> 8) & 0xff) ^ gx[x]) * gf[x] + Half) >> 16 ^ gx[x];
                const std::uint32_t b = (((pixel & 0xff) ^ bx[x]) * bf[x] + Half) >> 16 ^ bx[x];
                row[x] = (pixel & 0xff000000u) | r << 16 | g << 8 | b;
            }
        }
    }
}

} // namespace CellMatch
