// Filters that compute each pixel from that pixel alone.
#include "filters/ColourMaps.h"
#include "filters/FilterRun.h"
#include "filters/PixelPass.h"

namespace Filters {

void FilterNegative(const FilterRun &run)
{
    pixelPass(run, NegativeMap{});
}

void FilterGrayscale(const FilterRun &run)
{
    pixelPass(run, GrayscaleMap{});
}

void FilterLightDark(const FilterRun &run, int percentage)
{
    pixelPass(run, LightDarkMap(percentage));
}

// Brings a colour into 0..255 by passing half of each channel's excess to both others, in the
// order blue, green, red. (300, 100, 50) has 45 too much blue, half is 22, so it becomes (255,
// 122, 72). An odd excess loses one unit to the truncating division. A channel already settled can
// be pushed out again by a later one, hence the loop.
void SpreadIntoRange(int &b, int &g, int &r)
{
    const auto inRange = [](int v) { return v >= 0 && v <= 255; };
    for (;;) {
        if (inRange(b) && inRange(g) && inRange(r))
            return;
        // No channel has room to take up a shortfall here, so the colour settles at black at once.
        if (b <= 0 && g <= 0 && r <= 0) {
            b = g = r = 0;
            return;
        }
        if (b >= 255 && g >= 255 && r >= 255) {
            b = g = r = 255;
            return;
        }
        // One colour at a time: its spill goes to the other two.
        const auto spill = [](int &value, int &first, int &second) {
            if (value < 0) {
                const int half = value / 2;
                first += half;
                second += half;
                value = 0;
            } else if (value > 255) {
                const int half = (value - 255) / 2;
                first += half;
                second += half;
                value = 255;
            }
        };
        spill(b, g, r);
        spill(g, b, r);
        spill(r, g, b);
    }
}

int MeanBrightness(const FilterRun &run)
{
    std::int32_t sum = 0;
    std::int32_t count = 0;
    for (int y = 1; y <= run.H; ++y)
        for (int x = 1; x <= run.W; ++x) {
            const std::uint8_t *s = run.source.pixel(x, y);
            sum += BrightnessTable[s[0] + s[1] + s[2]];
            ++count;
        }
    // A picture without pixels has mean 0 instead of a division by zero.
    return count ? sum / count : 0;
}

void FilterContrast(const FilterRun &run, int percentage)
{
    // The curve depends on the mean, so the source is read through once before any pixel is
    // mapped. With percentage 10 and mean 100, 200 becomes 210 and 50 becomes 45.
    const ContrastMap map(percentage, MeanBrightness(run));
    run.rowDone();
    pixelPass(run, map);
}

void FilterSwapColors(const FilterRun &run, int swapNumber)
{
    pixelPass(run, SwapColorsMap{swapNumber});
}

} // namespace Filters
