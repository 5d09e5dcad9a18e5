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
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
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
// Running sums along the rows, then down the columns a row at a time, so
// that both passes read the picture in memory order.
void smooth(QImage &picture, int t)
{
    const int width = picture.width(), height = picture.height();
    const int before = (t - 1) / 2, after = t / 2;
    const auto channels = [](QRgb pixel) { return std::array<int, 3>{qRed(pixel), qGreen(pixel), qBlue(pixel)}; };
    // The truncated mean of count values summing to sum, looked up: a division per channel would cost more.
    const int most = 255 * t + 1;
    std::vector<std::uint8_t> means(static_cast<size_t>(t + 1) * most);
    for (int count = 1; count <= t; ++count)
        for (int sum = 0; sum <= 255 * count; ++sum)
            means[size_t(count) * most + sum] = std::uint8_t(sum / count);
    const auto mean = [&](const auto &sum, int count) {
        const std::uint8_t *of = &means[size_t(count) * most];
        return qRgb(of[sum[0]], of[sum[1]], of[sum[2]]) & 0xffffffu;
    };
    // Across: the window [from, to] of each row.
    std::vector<QRgb> line(static_cast<size_t>(width));
    for (int y = 0; y < height; ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        std::copy(row, row + width, line.begin());
        std::array<int, 3> sum{0, 0, 0};
        int from = 0, to = -1;
        for (int x = 0; x < width; ++x) {
            while (to < std::min(width - 1, x + after)) {
                const auto c = channels(line[size_t(++to)]);
                sum[0] += c[0], sum[1] += c[1], sum[2] += c[2];
            }
            while (from < x - before) {
                const auto c = channels(line[size_t(from++)]);
                sum[0] -= c[0], sum[1] -= c[1], sum[2] -= c[2];
            }
            const int count = to - from + 1;
            row[x] = (line[size_t(x)] & 0xff000000u) | mean(sum, count);
        }
    }
    // Down: every column's window summed at once, from a copy of the rows smoothed across.
    const QImage across = picture.copy();
    std::vector<int> sums(static_cast<size_t>(width) * 3, 0);
    const auto addRow = [&](int y, int sign) {
        const auto *row = reinterpret_cast<const QRgb *>(across.constScanLine(y));
        for (int x = 0; x < width; ++x) {
            const auto c = channels(row[x]);
            int *sum = &sums[size_t(x) * 3];
            sum[0] += sign * c[0], sum[1] += sign * c[1], sum[2] += sign * c[2];
        }
    };
    int from = 0, to = -1;
    for (int y = 0; y < height; ++y) {
        while (to < std::min(height - 1, y + after))
            addRow(++to, +1);
        while (from < y - before)
            addRow(from++, -1);
        const int count = to - from + 1;
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int *sum = &sums[size_t(x) * 3];
            row[x] = (row[x] & 0xff000000u) | mean(sum, count);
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
        destination.load(picture);
        RandomGenerator random = randomState ? RandomGenerator(randomState) : RandomGenerator();
        const std::function<void()> noHook;
        RunFilter(filterNumber,
                  FilterRun{picture.width(), picture.height(), source, destination, noHook, scale, &random}, parameter);
        destination.storeInto(picture);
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
