#pragma once
// What every filter works on during one run of the engine, and the filter
// procedures themselves (each called by the engine alone).
#include "filters/PixelBuffer.h"
#include "filters/Random.h"

#include <cmath>

#include <functional>

namespace Filters {

struct FilterRun {
    int W;
    int H;
    PixelBuffer &source;
    PixelBuffer &destination;
    const std::function<void()> &rowHook;
    // A rendition this many times the working picture's size (for printing)
    // shows what the filter does there, only sharper: neighbours lie reach()
    // pixels apart, and what the working picture does per pixel (a random
    // draw, a dot) is done per cell of the working picture's size.
    double scale = 1.0;
    // Where the random draws come from; the program's own generator when none.
    RandomGenerator *random = nullptr;

    // Lets the program process pending events between rows.
    void rowDone() const
    {
        if (rowHook)
            rowHook();
    }
    int reach() const { return std::max(1, int(std::lround(scale))); }
    RandomGenerator &rnd() const { return random ? *random : Rnd(); }
};

// The rendition's pixels along one side grouped in cells, one per pixel of
// the working picture: cell n (1-based) covers pixels first(n) to first(n + 1) - 1.
struct Cells {
    int count;  // cells along the side
    int pixels; // pixels along the side

    Cells(int pixels, double scale) : count(std::max(1, int(std::lround(pixels / scale)))), pixels(pixels) {}
    int first(int n) const { return int((qint64(n) - 1) * pixels / count) + 1; }
    int last(int n) const { return first(n + 1) - 1; }
};

// Runs filter filterNumber with parameter on run (the engine's switch).
void RunFilter(int filterNumber, const FilterRun &run, int parameter);

// The mean brightness of the source, (blue + green + red) div 3 summed over
// all pixels in 32 bits and divided (div) by their number; needs the
// brightness table filled.
int MeanBrightness(const FilterRun &run);

void FilterGrayscale(const FilterRun &run);
void FilterNegative(const FilterRun &run);
void FilterLightDark(const FilterRun &run, int percentage);
void FilterContrast(const FilterRun &run, int percentage);
void FilterSwapColors(const FilterRun &run, int swapNumber);
void FilterSharpen(const FilterRun &run, int strength);
void FilterBlur(const FilterRun &run);
void FilterDefuse(const FilterRun &run, int reach);
void FilterRelief(const FilterRun &run);
void FilterPixelize(const FilterRun &run, int blockSize);
void FilterEdge(const FilterRun &run, int strength);
void FilterContour(const FilterRun &run, quint32 baseColour);
void FilterScattered(const FilterRun &run, int dampingDivisor);
void FilterAddNoise(const FilterRun &run, int amplitude);
void FilterAquarel(const FilterRun &run);

} // namespace Filters
