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

// A pixel's blue, green and red spread over one 64-bit word, 21 bits
// apart, so that one addition sums all three: a lane holds sums of up to
// 8000 pixels, more than the largest window here (MaxSmoothing squared).
constexpr int LaneBits = 21;
constexpr std::uint64_t LaneMask = (std::uint64_t(1) << LaneBits) - 1;
constexpr int MaxSmoothing = 89;

std::uint64_t spread(QRgb pixel)
{
    return std::uint64_t(pixel & 0xff) | std::uint64_t((pixel >> 8) & 0xff) << LaneBits |
           std::uint64_t((pixel >> 16) & 0xff) << (2 * LaneBits);
}

// Each pixel the mean of the t x t pixels around it (fewer at the edges):
// on a rendition, the detail a pixel of the working picture averages away.
// Window sums across each row first, then down the columns a row at a
// time, all three channels in one word; the mean is a multiplication
// (rounded, which a rendition can afford) instead of a division.
void smooth(QImage &picture, int t)
{
    t = std::min(t, MaxSmoothing);
    const int width = picture.width(), height = picture.height();
    const int before = (t - 1) / 2, after = t / 2;
    const auto pixelsAround = [before, after](int at, int length) {
        return std::min(length - 1, at + after) - std::max(0, at - before) + 1;
    };
    // Across: each row's window sums.
    std::vector<std::uint64_t> across(size_t(width) * height);
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        std::uint64_t *out = &across[size_t(y) * width];
        std::uint64_t sum = 0;
        for (int x = 0; x < std::min(after, width); ++x)
            sum += spread(row[x]);
        for (int x = 0; x < width; ++x) {
            if (x + after < width)
                sum += spread(row[x + after]);
            if (x - before - 1 >= 0)
                sum -= spread(row[x - before - 1]);
            out[x] = sum;
        }
    }
    // Down: every column's window of row sums, kept as rows enter and leave it.
    std::vector<std::uint64_t> sums(static_cast<size_t>(width), 0), reciprocal(static_cast<size_t>(width));
    int from = 0, to = -1, count = 0;
    for (int y = 0; y < height; ++y) {
        std::uint64_t *sum = sums.data();
        while (to < std::min(height - 1, y + after)) {
            const std::uint64_t *entering = &across[size_t(++to) * width];
            for (int x = 0; x < width; ++x)
                sum[x] += entering[x];
        }
        while (from < y - before) {
            const std::uint64_t *leaving = &across[size_t(from++) * width];
            for (int x = 0; x < width; ++x)
                sum[x] -= leaving[x];
        }
        if (to - from + 1 != count) {
            count = to - from + 1;
            for (int x = 0; x < width; ++x)
                reciprocal[size_t(x)] = std::uint64_t(65536 / (count * pixelsAround(x, width)));
        }
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        const std::uint64_t *k = reciprocal.data();
        const auto mean = [](std::uint64_t lane, std::uint64_t k) {
            return std::min<std::uint64_t>(255, ((lane & LaneMask) * k + 32768) >> 16);
        };
        for (int x = 0; x < width; ++x) {
            const std::uint64_t blue = mean(sum[x], k[x]), green = mean(sum[x] >> LaneBits, k[x]),
                                red = mean(sum[x] >> (2 * LaneBits), k[x]);
            row[x] = (row[x] & 0xff000000u) | QRgb(red << 16 | green << 8 | blue);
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
