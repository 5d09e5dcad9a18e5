#pragma once
// The frame shared by the 3 x 3 neighbourhood filters.
#include "filters/FilterRun.h"

namespace Filters {

// The sum of channel c over the eight neighbours of (x, y), t pixels away.
inline int neighbourSum(const PixelBuffer &buffer, int c, int x, int y, int t = 1)
{
    const std::uint8_t *above = buffer.pixel(x - t, y - t) + c;
    const std::uint8_t *row = buffer.pixel(x - t, y) + c;
    const std::uint8_t *below = buffer.pixel(x - t, y + t) + c;
    return above[0] + above[4 * t] + above[8 * t] + row[0] + row[8 * t] + below[0] + below[4 * t] + below[8 * t];
}

// Visits the inner pixels (the outermost rows and columns stay: as many as
// neighbours lie apart) and stores the three values that compute(channel,
// x, y) gives, after computing all three.
template <typename Compute> inline void innerPass(const FilterRun &run, Compute compute)
{
    const int t = run.reach();
    for (int y = 1 + t; y <= run.H - t; ++y) {
        for (int x = 1 + t; x <= run.W - t; ++x) {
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
