// Pixelize: blocks of N x N pixels from the top-left, each filled with the
// truncated mean of its pixels; blocks cut off by the edges average only the
// pixels that exist.
#include "filters/FilterRun.h"

namespace Filters {

void FilterPixelize(const FilterRun &run, int blockSize)
{
    const int n = blockSize;
    if (n < 1)
        return; // a block of no pixels has no mean
    int mean[3] = {0, 0, 0};
    for (int y = 1; y <= run.H; ++y) {
        for (int x = 1; x <= run.W; ++x) {
            if ((x - 1) % n == 0) {
                const int bx = ((x - 1) / n) * n;
                const int by = ((y - 1) / n) * n;
                int sum[3] = {0, 0, 0};
                int count = 0;
                for (int xx = bx + 1; xx <= bx + n && xx <= run.W; ++xx)
                    for (int yy = by + 1; yy <= by + n && yy <= run.H; ++yy) {
                        const std::uint8_t *s = run.source.pixel(xx, yy);
                        sum[0] += s[0];
                        sum[1] += s[1];
                        sum[2] += s[2];
                        ++count;
                    }
                for (int c = 0; c < 3; ++c)
                    mean[c] = sum[c] / count;
            }
            std::uint8_t *d = run.destination.pixel(x, y);
            d[0] = std::uint8_t(mean[0]);
            d[1] = std::uint8_t(mean[1]);
            d[2] = std::uint8_t(mean[2]);
        }
        run.rowDone();
    }
    run.rowDone();
}

} // namespace Filters
