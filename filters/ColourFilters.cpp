// Filters that compute each pixel from that pixel alone.
#include "filters/Arithmetic.h"
#include "filters/FilterRun.h"
#include "filters/Spreading.h"

namespace Filters {

void FilterNegative(const FilterRun &run)
{
    for (int y = 1; y <= run.H; ++y) {
        for (int x = 1; x <= run.W; ++x) {
            std::uint8_t *p = run.destination.pixel(x, y);
            p[0] = std::uint8_t(255 - p[0]);
            p[1] = std::uint8_t(255 - p[1]);
            p[2] = std::uint8_t(255 - p[2]);
        }
        run.rowDone();
    }
    run.rowDone();
}

void FilterGrayscale(const FilterRun &run)
{
    FillBrightnessTable();
    for (int y = 1; y <= run.H; ++y) {
        for (int x = 1; x <= run.W; ++x) {
            std::uint8_t *p = run.destination.pixel(x, y);
            const auto grey = std::uint8_t(BrightnessTable[p[0] + p[1] + p[2]]);
            p[0] = p[1] = p[2] = grey;
        }
        run.rowDone();
    }
    run.rowDone();
}

void FilterLightDark(const FilterRun &run, int percentage)
{
    const double factor = SinglePrecisionFactor(percentage);
    for (int i = 0; i < 256; ++i)
        ToneTable[i] = Clamp255(RoundHalfEven(factor * i));
    for (int y = 1; y <= run.H; ++y) {
        for (int x = 1; x <= run.W; ++x) {
            const std::uint8_t *s = run.source.pixel(x, y);
            std::uint8_t *d = run.destination.pixel(x, y);
            d[0] = std::uint8_t(ToneTable[s[0]]);
            d[1] = std::uint8_t(ToneTable[s[1]]);
            d[2] = std::uint8_t(ToneTable[s[2]]);
        }
        run.rowDone();
    }
    run.rowDone();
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
    FillBrightnessTable();
    const int mean = MeanBrightness(run);
    const double factor = SinglePrecisionFactor(percentage);
    for (int k = 0; k < 256; ++k)
        ToneTable[k] = RoundHalfEven(factor * (k - mean) + mean);
    run.rowDone();

    for (int y = 1; y <= run.H; ++y) {
        for (int x = 1; x <= run.W; ++x) {
            const std::uint8_t *s = run.source.pixel(x, y);
            int b = ToneTable[s[0]], g = ToneTable[s[1]], r = ToneTable[s[2]];
            SpreadIntoRange(b, g, r);
            std::uint8_t *d = run.destination.pixel(x, y);
            d[0] = std::uint8_t(b);
            d[1] = std::uint8_t(g);
            d[2] = std::uint8_t(r);
        }
        run.rowDone();
    }
    run.rowDone();
}

void FilterSwapColors(const FilterRun &run, int swapNumber)
{
    for (int y = 1; y <= run.H; ++y) {
        for (int x = 1; x <= run.W; ++x) {
            const std::uint8_t *s = run.source.pixel(x, y);
            const std::uint8_t B = s[0], G = s[1], R = s[2];
            std::uint8_t red, green, blue;
            switch (swapNumber) {
            case 1: red = B; green = R; blue = G; break; // RGB --> BRG
            case 2: red = G; green = B; blue = R; break; // RGB --> GBR
            case 3: red = R; green = B; blue = G; break; // RGB --> RBG
            case 4: red = B; green = G; blue = R; break; // RGB --> BGR
            case 5: red = G; green = R; blue = B; break; // RGB --> GRB
            default: continue;                           // writes nothing
            }
            std::uint8_t *d = run.destination.pixel(x, y);
            d[0] = blue;
            d[1] = green;
            d[2] = red;
        }
        run.rowDone();
    }
    run.rowDone();
}

} // namespace Filters
