#include "filters/Replay.h"

#include "filters/ColourMaps.h"
#include "filters/FilterRun.h"
#include "filters/Filters.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace Filters {

namespace {

template <typename Map> void mapPixels(QImage &picture, const Map &map)
{
    const int width = picture.width(), height = picture.height();
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const QRgb old = line[x];
            const std::uint8_t bgr[3] = {std::uint8_t(qBlue(old)), std::uint8_t(qGreen(old)), std::uint8_t(qRed(old))};
            const Bgr mapped = map(bgr);
            line[x] = (old & 0xff000000u) | qRgb(mapped[2], mapped[1], mapped[0]);
        }
    }
}

// Blocks of n x n of the working picture's pixels from the top left, each
// the truncated mean of the pixels it has, as Pixelize makes them on the
// working picture: on a rendition, each block covers the cells of its pixels.
void pixelize(QImage &picture, int n, double scale)
{
    const int width = picture.width(), height = picture.height();
    const Cells across(width, scale), down(height, scale);
    for (int firstRow = 1; firstRow <= down.count; firstRow += n) {
        const int top = down.first(firstRow) - 1, bottom = down.last(std::min(down.count, firstRow + n - 1));
        for (int firstColumn = 1; firstColumn <= across.count; firstColumn += n) {
            const int left = across.first(firstColumn) - 1;
            const int right = across.last(std::min(across.count, firstColumn + n - 1));
            int sum[3] = {0, 0, 0};
            for (int y = top; y < bottom; ++y) {
                const auto *line = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
                for (int x = left; x < right; ++x) {
                    sum[0] += qBlue(line[x]);
                    sum[1] += qGreen(line[x]);
                    sum[2] += qRed(line[x]);
                }
            }
            const int count = (bottom - top) * (right - left);
            const QRgb mean = qRgb(sum[2] / count, sum[1] / count, sum[0] / count);
            for (int y = top; y < bottom; ++y) {
                auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
                for (int x = left; x < right; ++x)
                    line[x] = (line[x] & 0xff000000u) | (mean & 0x00ffffffu);
            }
        }
    }
}

// Each pixel the mean of the t x t pixels around it (fewer at the edges):
// on a rendition, the detail a pixel of the working picture averages away.
// The sums across each row are kept per channel, then summed down the
// columns a row at a time; both loops run over plain arrays, and the mean
// is a multiplication (rounded, which a rendition can afford) instead of a
// division, so that the compiler runs them in vector registers.
void smooth(QImage &picture, int t)
{
    const int width = picture.width(), height = picture.height();
    const int before = (t - 1) / 2, after = t / 2;
    const auto pixelsAround = [t, before, after](int at, int length) {
        return std::min(length - 1, at + after) - std::max(0, at - before) + 1;
    };
    // Across: each row's window sums, channel by channel (red, green, blue).
    std::vector<std::uint16_t> across[3];
    for (auto &plane : across)
        plane.resize(size_t(width) * height);
    std::vector<int> running(size_t(width) + 1);
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        for (int c = 0; c < 3; ++c) {
            const int shift = 16 - 8 * c;
            running[0] = 0;
            for (int x = 0; x < width; ++x)
                running[size_t(x) + 1] = running[size_t(x)] + int((row[x] >> shift) & 0xff);
            std::uint16_t *out = &across[c][size_t(y) * width];
            const auto window = [&](int x) {
                return std::uint16_t(running[size_t(std::min(width, x + after + 1))] -
                                     running[size_t(std::max(0, x - before))]);
            };
            // Whole windows in the middle, read straight from the running sums.
            const int firstWhole = std::min(before, width), endWhole = std::max(firstWhole, width - after);
            for (int x = 0; x < firstWhole; ++x)
                out[x] = window(x);
            const int *sums = running.data();
            for (int x = firstWhole; x < endWhole; ++x)
                out[x] = std::uint16_t(sums[x + after + 1] - sums[x - before]);
            for (int x = endWhole; x < width; ++x)
                out[x] = window(x);
        }
    }
    // Down: every column's window of row sums, kept as rows enter and leave it.
    std::vector<std::uint32_t> sums[3], reciprocal(static_cast<size_t>(width));
    for (auto &sum : sums)
        sum.assign(size_t(width), 0);
    int from = 0, to = -1, count = 0;
    for (int y = 0; y < height; ++y) {
        const auto add = [&](int row, int sign) {
            for (int c = 0; c < 3; ++c) {
                std::uint32_t *sum = sums[c].data();
                const std::uint16_t *values = &across[c][size_t(row) * width];
                for (int x = 0; x < width; ++x)
                    sum[x] += std::uint32_t(sign * values[x]);
            }
        };
        while (to < std::min(height - 1, y + after))
            add(++to, +1);
        while (from < y - before)
            add(from++, -1);
        if (to - from + 1 != count) {
            count = to - from + 1;
            for (int x = 0; x < width; ++x)
                reciprocal[size_t(x)] = std::uint32_t(65536 / (count * pixelsAround(x, width)));
        }
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        const std::uint32_t *r = sums[0].data(), *g = sums[1].data(), *b = sums[2].data(), *k = reciprocal.data();
        for (int x = 0; x < width; ++x) {
            const std::uint32_t red = std::min(255u, (r[x] * k[x] + 32768) >> 16);
            const std::uint32_t green = std::min(255u, (g[x] * k[x] + 32768) >> 16);
            const std::uint32_t blue = std::min(255u, (b[x] * k[x] + 32768) >> 16);
            row[x] = (row[x] & 0xff000000u) | red << 16 | green << 8 | blue;
        }
    }
}

// The filters that weigh differences between neighbours: on a rendition
// they would find the photo's grain that the working picture has averaged
// away, so they look at it smoothed to the working picture's detail first.
bool weighsDifferences(int filterNumber)
{
    return filterNumber == Edge || filterNumber == Contour || filterNumber == Relief || filterNumber == Aquarel;
}

} // namespace

Replay replayOf(int filterNumber)
{
    switch (filterNumber) {
    case Negative:
    case Grayscale:
    case LightDark:
    case SwapColors:
    case Contrast: return Replay::Exact;
    case Pixelize: return Replay::BlockScaled;
    case Sharpen:
    case Blur:
    case Defuse:
    case Edge:
    case Contour:
    case Relief:
    case Scattered:
    case Aquarel:
    case AddNoise: return Replay::Scaled;
    default: return Replay::Exact; // names no filter: changes nothing anywhere
    }
}

bool drawsRandom(int filterNumber)
{
    return filterNumber == Defuse || filterNumber == AddNoise;
}

int MeanBrightness(const QImage &picture)
{
    PixelBuffer buffer;
    buffer.load(picture);
    const std::function<void()> noHook;
    return MeanBrightness(FilterRun{picture.width(), picture.height(), buffer, buffer, noHook});
}

void ReplayFilter(int filterNumber, int parameter, int mean, std::uint32_t randomState, double scale, QImage &picture)
{
    if (replayOf(filterNumber) == Replay::Scaled) {
        if (weighsDifferences(filterNumber) && scale > 1.5)
            smooth(picture, std::max(1, int(std::lround(scale))));
        PixelBuffer source, destination;
        // Sharpen, Blur and Edge read only the pixels they change: a copy of
        // the rendition for them would be made for nothing.
        if (filterNumber != Sharpen && filterNumber != Blur && filterNumber != Edge)
            source.load(picture);
        // The filter writes straight into the rendition.
        picture.detach();
        destination.attach(picture);
        RandomGenerator random = randomState ? RandomGenerator(randomState) : RandomGenerator();
        const std::function<void()> noHook;
        RunFilter(filterNumber,
                  FilterRun{picture.width(), picture.height(), source, destination, noHook, scale, &random}, parameter);
        return;
    }
    switch (filterNumber) {
    case Negative: mapPixels(picture, NegativeMap{}); break;
    case Grayscale: mapPixels(picture, GrayscaleMap{}); break;
    case LightDark: mapPixels(picture, LightDarkMap(parameter)); break;
    case SwapColors: mapPixels(picture, SwapColorsMap{parameter}); break;
    case Contrast: mapPixels(picture, ContrastMap(parameter, mean)); break;
    case Pixelize:
        if (parameter >= 1)
            pixelize(picture, parameter, scale);
        break;
    default: break;
    }
}

} // namespace Filters
