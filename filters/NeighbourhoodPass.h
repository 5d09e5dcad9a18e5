#pragma once
// The frame shared by the 3 x 3 neighbourhood filters.
#include "filters/FilterRun.h"

namespace Filters {

// The sum of channel c over the eight neighbours of (x, y).
inline int neighbourSum(const PixelBuffer &buffer, int c, int x, int y)
{
    const std::uint8_t *above = buffer.pixel(x - 1, y - 1) + c;
    const std::uint8_t *row = buffer.pixel(x - 1, y) + c;
    const std::uint8_t *below = buffer.pixel(x - 1, y + 1) + c;
    return above[0] + above[4] + above[8] + row[0] + row[8] + below[0] + below[4] + below[8];
}

// Visits the inner pixels (the outermost rows and columns stay) and stores
// the three values that compute(channel, x, y) gives, after computing all three.
template <typename Compute> inline void innerPass(const FilterRun &run, Compute compute)
{
    for (int y = 2; y <= run.H - 1; ++y) {
        for (int x = 2; x <= run.W - 1; ++x) {
            const int blue = compute(0, x, y), green = compute(1, x, y), red = compute(2, x, y);
            std::uint8_t *d = run.destination.pixel(x, y);
            d[0] = std::uint8_t(blue);
            d[1] = std::uint8_t(green);
            d[2] = std::uint8_t(red);
        }
        run.rowDone();
    }
    run.rowDone();
}

} // namespace Filters
