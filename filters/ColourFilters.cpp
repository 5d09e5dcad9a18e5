// Filters that compute each pixel from that pixel alone.
#include "filters/Arithmetic.h"
#include "filters/FilterRun.h"
#include "filters/PixelPass.h"
#include "filters/Spreading.h"

namespace Filters {

using Bgr = std::array<int, 3>;

void FilterNegative(const FilterRun &run)
{
    pixelPass(run, [](const std::uint8_t *s) { return Bgr{255 - s[0], 255 - s[1], 255 - s[2]}; });
}

void FilterGrayscale(const FilterRun &run)
{
    pixelPass(run, [](const std::uint8_t *s) {
        const int grey = BrightnessTable[s[0] + s[1] + s[2]];
        return Bgr{grey, grey, grey};
    });
}

void FilterLightDark(const FilterRun &run, int percentage)
{
    const double factor = SinglePrecisionFactor(percentage);
    ToneTable tone;
    for (int i = 0; i < 256; ++i)
        tone[i] = Clamp255(RoundHalfEven(factor * i));
    pixelPass(run, [&tone](const std::uint8_t *s) { return Bgr{tone[s[0]], tone[s[1]], tone[s[2]]}; });
}

void SpreadIntoRange(int &b, int &g, int &r)
{
    const auto inRange = [](int v) { return v >= 0 && v <= 255; };
    for (;;) {
        if (inRange(b) && inRange(g) && inRange(r))
            return;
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
    return count ? sum / count : 0;
}

void FilterContrast(const FilterRun &run, int percentage)
{
    const int mean = MeanBrightness(run);
    const double factor = SinglePrecisionFactor(percentage);
    ToneTable tone;
    for (int k = 0; k < 256; ++k)
        tone[k] = RoundHalfEven(factor * (k - mean) + mean);
    run.rowDone();

    pixelPass(run, [&tone](const std::uint8_t *s) {
        int b = tone[s[0]], g = tone[s[1]], r = tone[s[2]];
        SpreadIntoRange(b, g, r);
        return Bgr{b, g, r};
    });
}

void FilterSwapColors(const FilterRun &run, int swapNumber)
{
    pixelPass(run, [swapNumber](const std::uint8_t *s) {
        const int B = s[0], G = s[1], R = s[2];
        switch (swapNumber) {         // new blue, green, red
        case 1: return Bgr{G, R, B};  // RGB --> BRG: red = B, green = R, blue = G
        case 2: return Bgr{R, B, G};  // RGB --> GBR: red = G, green = B, blue = R
        case 3: return Bgr{G, B, R};  // RGB --> RBG: red = R, green = B, blue = G
        case 4: return Bgr{R, G, B};  // RGB --> BGR: red = B, green = G, blue = R
        case 5: return Bgr{B, R, G};  // RGB --> GRB: red = G, green = R, blue = B
        default: return Bgr{B, G, R}; // no such swap: the picture stays
        }
    });
}

} // namespace Filters
