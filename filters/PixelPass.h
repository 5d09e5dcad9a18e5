#pragma once
// The frame shared by the filters that compute each pixel from that pixel
// alone: every pixel, row by row, its new blue, green and red stored in the
// destination, the row hook called after each row and once more at the end.
#include "filters/FilterRun.h"

#include <array>

namespace Filters {

// compute(source pixel) gives {blue, green, red}, each 0..255.
template <typename Compute> inline void pixelPass(const FilterRun &run, Compute compute)
{
    for (int y = 1; y <= run.H; ++y) {
        for (int x = 1; x <= run.W; ++x) {
            const std::array<int, 3> bgr = compute(run.source.pixel(x, y));
            std::uint8_t *d = run.destination.pixel(x, y);
            d[0] = std::uint8_t(bgr[0]);
            d[1] = std::uint8_t(bgr[1]);
            d[2] = std::uint8_t(bgr[2]);
        }
        run.rowDone();
    }
    run.rowDone();
}

} // namespace Filters
