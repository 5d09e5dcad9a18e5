// Sharpen, Blur, Reliëf and Defuse. Sharpen and Blur (like Edge) work in place: the neighbours above and to the left
// already hold this run's new values when a pixel is computed, so the scan order (rows from the top, columns from the
// left) is part of their result.
#include "filters/Arithmetic.h"
#include "filters/NeighbourhoodPass.h"
#include "filters/Random.h"

namespace Filters {

void FilterSharpen(const FilterRun &run, int strength)
{
    const PixelBuffer &d = run.destination;
    innerPass(run, [&](int c, int x, int y) {
        const int centre = d.pixel(x, y)[c];
        return Clamp255(((strength + 24) * centre - 2 * neighbourSum(d, c, x, y)) / (strength + 8));
    });
}

void FilterBlur(const FilterRun &run)
{
    const PixelBuffer &d = run.destination;
    innerPass(run, [&](int c, int x, int y) { return neighbourSum(d, c, x, y) / 8; });
}

void FilterRelief(const FilterRun &run)
{
    const PixelBuffer &s = run.source;
    innerPass(run, [&](int c, int x, int y) {
        const auto v = [&](int xx, int yy) { return int(s.pixel(xx, yy)[c]); };
        const int k = 2 * v(x - 1, y - 1) + v(x - 1, y) + v(x, y - 1) - v(x, y + 1) - v(x + 1, y) - 2 * v(x + 1, y + 1);
        return Clamp255((k + v(x, y)) / 2 + 50);
    });
}

void FilterDefuse(const FilterRun &run, int reach)
{
    const int half = RoundHalfEven(reach / 2.0);
    for (int y = 1; y <= run.H; ++y) {
        for (int x = 1; x <= run.W; ++x) {
            int dx = RoundHalfEven(double(Rnd().next()) * reach - half);
            int dy = RoundHalfEven(double(Rnd().next()) * reach - half);
            if (x + dx < 1 || x + dx > run.W)
                dx = 0;
            if (y + dy < 1 || y + dy > run.H)
                dy = 0;
            const std::uint8_t *from = run.destination.pixel(x + dx, y + dy);
            std::uint8_t *to = run.destination.pixel(x, y);
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
        run.rowDone();
    }
    run.rowDone();
}

} // namespace Filters
