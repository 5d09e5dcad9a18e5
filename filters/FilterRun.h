#pragma once
// What every filter works on during one run of the engine, and the filter
// procedures themselves (each called by the engine alone).
#include "filters/PixelBuffer.h"

#include <functional>

namespace Filters {

struct FilterRun {
    int W;
    int H;
    PixelBuffer &source;
    PixelBuffer &destination;
    const std::function<void()> &rowHook;

    // Lets the program process pending events between rows.
    void rowDone() const
    {
        if (rowHook)
            rowHook();
    }
};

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
