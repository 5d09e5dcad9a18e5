#pragma once
// The frame shared by the 3 x 3 neighbourhood filters.
#include "filters/FilterRun.h"

#include "filters/Arithmetic.h"

#include <algorithm>
#include <cstddef>
#include <vector>

namespace Filters {

// The sum of channel c over the eight neighbours of (x, y), t pixels away.
inline int neighbourSum(const PixelBuffer &buffer, int c, int x, int y, int t = 1)
{
    const std::uint8_t *centre = buffer.pixel(x, y) + c;
    const std::ptrdiff_t across = 4 * t, down = std::ptrdiff_t(buffer.width()) * 4 * t;
    return centre[-down - across] + centre[-down] + centre[-down + across] + centre[-across] + centre[across] +
           centre[down - across] + centre[down] + centre[down + across];
}

// Clamp255(n / divisor) for every n in [lowest, highest], looked up: the
// sharpening filters divide by their strength, which costs more per pixel
// than a look-up once the picture is a rendition of a print's size.
class ClampedQuotients
{
public:
    ClampedQuotients(int lowest, int highest, int divisor) : m_lowest(lowest)
    {
        m_values.reserve(size_t(highest - lowest + 1));
        for (int n = lowest; n <= highest; ++n)
            m_values.push_back(std::uint8_t(Clamp255(n / divisor)));
    }
    int operator()(int n) const { return m_values[size_t(n - m_lowest)]; }

private:
    int m_lowest;
    std::vector<std::uint8_t> m_values;
};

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

// In place over the inner pixels, channel by channel: each value becomes
// result(centreWeight * centre + neighbourWeight * (sum of its eight
// neighbours t pixels away)), where the neighbours above and to the left
// already hold their new values. All but the left neighbour are known
// before a row starts, so they are summed for the whole row at once (an
// even loop the compiler turns into vector instructions); only the left
// neighbour's part is added pixel by pixel as the row is written.
inline void inPlaceWeighedPass(const FilterRun &run, int centreWeight, int neighbourWeight,
                               const ClampedQuotients &result)
{
    const int t = run.reach();
    const int firstX = 1 + t, lastX = run.W - t;
    const int bytes = std::max(0, lastX - firstX + 1) * 4;
    const std::ptrdiff_t side = 4 * t, rows = std::ptrdiff_t(run.W) * 4 * t;
    std::vector<int> partial(static_cast<size_t>(bytes));
    int *__restrict known = partial.data();
    for (int y = 1 + t; y <= run.H - t; ++y) {
        if (bytes > 0) {
            std::uint8_t *row = run.destination.pixel(firstX, y);
            const std::uint8_t *__restrict above = row - rows;
            const std::uint8_t *__restrict below = row + rows;
            const std::uint8_t *__restrict old = row;
            for (int k = 0; k < bytes; ++k)
                known[k] = centreWeight * old[k] +
                           neighbourWeight * (above[k - side] + above[k] + above[k + side] + old[k + side] +
                                              below[k - side] + below[k] + below[k + side]);
            for (int k = 0; k < bytes; k += 4)
                for (int c = 0; c < 3; ++c)
                    row[k + c] = std::uint8_t(result(known[k + c] + neighbourWeight * row[k + c - side]));
        }
        run.rowDone();
    }
    run.rowDone();
}

} // namespace Filters
