// Aquarel: an edge-preserving smoothing. Of the four 3 x 3 squares that have
// a pixel in a corner, each colour channel takes the mean of the square whose
// values scatter least (sum of absolute differences from its truncated mean),
// ties to the lowest number: upper left, upper right, lower left, lower right.
// The two outermost rows and columns on every side stay as they are.
#include "filters/FilterRun.h"

#include <cstdlib>
#include <vector>

namespace Filters {

void FilterAquarel(const FilterRun &run)
{
    // On a rendition the squares' pixels lie t apart: each square covers 3 x 3 pixels of the working picture.
    const int W = run.W, H = run.H, t = run.reach();
    if (W < 4 * t + 1 || H < 4 * t + 1) {
        run.rowDone();
        return;
    }
    // Mean and spread of every 3 x 3 square, by its centre (cx, cy), per
    // channel: each square serves four pixels, so each is measured once.
    struct Square {
        int mean[3];
        int spread[3];
    };
    std::vector<Square> squares(size_t(W + 1) * (H + 1));
    const auto square = [&](int cx, int cy) -> Square & { return squares[size_t(cy) * (W + 1) + cx]; };
    for (int cy = 1 + t; cy <= H - t; ++cy)
        for (int cx = 1 + t; cx <= W - t; ++cx) {
            Square &q = square(cx, cy);
            for (int c = 0; c < 3; ++c) {
                int sum = 0;
                for (int yy = cy - t; yy <= cy + t; yy += t)
                    for (int xx = cx - t; xx <= cx + t; xx += t)
                        sum += run.source.pixel(xx, yy)[c];
                const int mean = sum / 9;
                int spread = 0;
                for (int yy = cy - t; yy <= cy + t; yy += t)
                    for (int xx = cx - t; xx <= cx + t; xx += t)
                        spread += std::abs(run.source.pixel(xx, yy)[c] - mean);
                q.mean[c] = mean;
                q.spread[c] = spread;
            }
        }

    for (int y = 1 + 2 * t; y <= H - 2 * t; ++y) {
        for (int x = 1 + 2 * t; x <= W - 2 * t; ++x) {
            const Square *quadrants[4] = {&square(x - t, y - t), &square(x + t, y - t), &square(x - t, y + t),
                                          &square(x + t, y + t)};
            std::uint8_t *d = run.destination.pixel(x, y);
            for (int c = 0; c < 3; ++c) {
                int best = 99999;
                int chosen = 0;
                for (int k = 0; k < 4; ++k)
                    if (quadrants[k]->spread[c] < best) {
                        best = quadrants[k]->spread[c];
                        chosen = k;
                    }
                d[c] = std::uint8_t(quadrants[chosen]->mean[c]);
            }
        }
        run.rowDone();
    }
    run.rowDone();
}

} // namespace Filters
