#include "filters/Replay.h"

#include "filters/ColourMaps.h"
#include "filters/FilterRun.h"
#include "filters/Filters.h"

#include <algorithm>
#include <cmath>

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

// Blocks of n x n from the top left, each the truncated mean of the pixels
// it has, as Pixelize makes them on the working picture.
void pixelize(QImage &picture, int n)
{
    const int width = picture.width(), height = picture.height();
    for (int top = 0; top < height; top += n) {
        const int bottom = std::min(height, top + n);
        for (int left = 0; left < width; left += n) {
            const int right = std::min(width, left + n);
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
    case AddNoise: return Replay::Impossible;
    default: return Replay::Exact; // names no filter: changes nothing anywhere
    }
}

int MeanBrightness(const QImage &picture)
{
    PixelBuffer buffer;
    buffer.load(picture);
    const std::function<void()> noHook;
    return MeanBrightness(FilterRun{picture.width(), picture.height(), buffer, buffer, noHook});
}

void ReplayFilter(int filterNumber, int parameter, int mean, double scale, QImage &picture)
{
    switch (filterNumber) {
    case Negative: mapPixels(picture, NegativeMap{}); break;
    case Grayscale: mapPixels(picture, GrayscaleMap{}); break;
    case LightDark: mapPixels(picture, LightDarkMap(parameter)); break;
    case SwapColors: mapPixels(picture, SwapColorsMap{parameter}); break;
    case Contrast: mapPixels(picture, ContrastMap(parameter, mean)); break;
    case Pixelize:
        if (parameter >= 1)
            pixelize(picture, std::max(1, int(std::lround(parameter * scale))));
        break;
    default: break;
    }
}

} // namespace Filters
