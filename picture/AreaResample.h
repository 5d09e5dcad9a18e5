#pragma once
// A rectangle of a picture, given in the picture's own pixels and possibly
// fractional or reaching past its edges, averaged down to a picture of
// another size. Each new pixel is the area-weighted mean of what it covers,
// partly covered pixels by their covered share; where the rectangle reaches
// past the picture, the outside colour takes the place of pixels.
#include <QImage>
#include <QRectF>

namespace AreaResample {

// source is Format_RGB32; the result is a size.width() x size.height() Format_RGB32 picture.
QImage average(const QImage &source, QRectF area, QSize size, QRgb outside);

} // namespace AreaResample
