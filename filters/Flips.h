#pragma once
// Mirrors of the working picture, exact to the pixel, edges included.
#include <QImage>

namespace Filters {

// Pixel (x, y) takes the value of (W - 1 - x, y).
void FlipHorizontal(QImage &picture);
// Pixel (x, y) takes the value of (x, H - 1 - y).
void FlipVertical(QImage &picture);

} // namespace Filters
