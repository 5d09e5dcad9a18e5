/*
 * Mirrors a picture of four-byte pixels in place, swapping pixels within rows or whole rows.
 */
#include "filters/Flips.h"

#include <algorithm>

namespace Filters {

void FlipHorizontal(QImage &picture)
{
    for (int y = 0; y < picture.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(picture.scanLine(y));
        std::reverse(line, line + picture.width());
    }
}

void FlipVertical(QImage &picture)
{
    const qsizetype bytes = qsizetype(picture.width()) * 4;
    // With height 5, rows 0 and 4 swap, then 1 and 3; row 2 stays.
    for (int top = 0, bottom = picture.height() - 1; top < bottom; ++top, --bottom)
        std::swap_ranges(picture.scanLine(top), picture.scanLine(top) + bytes, picture.scanLine(bottom));
}

} // namespace Filters
