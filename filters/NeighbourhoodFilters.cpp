// Sharpen, Blur, Reliëf and Defuse. Sharpen and Blur (like Edge) work in place: the neighbours above and to the left
// already hold this run's new values when a pixel is computed, so the scan order (rows from the top, columns from the
// left) is part of their result.
#include "filters/Arithmetic.h"
#include "filters/NeighbourhoodPass.h"
#include "filters/Random.h"

#include <algorithm>

namespace Filters {

void FilterSharpen(const FilterRun &run, int strength)
{
    const ClampedQuotients sharpened(-2 * 8 * 255, (strength + 24) * 255, strength + 8);
    inPlaceWeighedPass(run, strength + 24, -2, sharpened);
}

void FilterBlur(const FilterRun &run)
{
    const ClampedQuotients eighths(0, 8 * 255, 8);
    inPlaceWeighedPass(run, 0, 1, eighths);
}

void FilterRelief(const FilterRun &run)
{
    const PixelBuffer &s = run.source;
    const int t = run.reach();
    innerPass(run, [&](int c, int x, int y) {
        const auto v = [&](int xx, int yy) { return int(s.pixel(xx, yy)[c]); };
        const int k = 2 * v(x - t, y - t) + v(x - t, y) + v(x, y - t) - v(x, y + t) - v(x + t, y) - 2 * v(x + t, y + t);
        return Clamp255((k + v(x, y)) / 2 + 50);
    });
}

void FilterDefuse(const FilterRun &run, int reach)
{
    // Each cell (a pixel of the working picture) takes a neighbouring cell's
    // pixels, drawn as the working picture draws them.
    const int half = RoundHalfEven(reach / 2.0);
    const Cells across(run.W, run.scale), down(run.H, run.scale);
    for (int Y = 1; Y <= down.count; ++Y) {
        for (int X = 1; X <= across.count; ++X) {
            int dx = RoundHalfEven(double(run.rnd().next()) * reach - half);
            int dy = RoundHalfEven(double(run.rnd().next()) * reach - half);
            if (X + dx < 1 || X + dx > across.count)
                dx = 0;
            if (Y + dy < 1 || Y + dy > down.count)
                dy = 0;
            for (int y = down.first(Y); y <= down.last(Y); ++y) {
                const int fromY = std::min(down.first(Y + dy) + (y - down.first(Y)), down.last(Y + dy));
                for (int x = across.first(X); x <= across.last(X); ++x) {
                    const int fromX = std::min(across.first(X + dx) + (x - across.first(X)), across.last(X + dx));
                    const std::uint8_t *from = run.destination.pixel(fromX, fromY);
                    std::uint8_t *to = run.destination.pixel(x, y);
                    to[0] = from[0];
                    to[1] = from[1];
                    to[2] = from[2];
                }
            }
        }
        run.rowDone();
    }
    run.rowDone();
}

} // namespace Filters
