#pragma once
// The stamp picture rendered again from the photo, at the resolution of the
// page it is printed on, by replaying its recipe: the selected part of the
// photo, turned and flipped as recorded, with its filters run again at the
// rendition's size (Filters::ReplayFilter).
#include "stamp/StampRecipe.h"

#include <QImage>
#include <QSizeF>
#include <optional>

namespace SharpStamp {

constexpr int MaxPixelsPerInch = 600;

// How many times the working picture's size a stamp printed at printedInches
// on a device of dpi needs: enough for min(dpi, 600) pixels per inch, but no
// more than the selection has photo pixels. Nothing when that would not be
// more than the working picture has.
std::optional<double> scale(const StampRecipe &recipe, QSizeF printedInches, int dpi);

// The part of a photo of photoSize that a stamp printed in a box of
// boxShape shows, so that it prints in true proportions: the selection grown
// around its centre on its short side to the box's shape, moved back inside
// the photo where it would cross an edge (never so far that any of the
// selection is lost), and cut to the photo only where the photo is too small.
QRectF boxedSelection(const StampRecipe &recipe, QSizeF boxShape, QSize photoSize);

// Every pixel of a photo of photoSize that the stamp reads when printed in
// any of boxShapes: what a copy of the photo must keep to print it the same.
QRect printedPart(const StampRecipe &recipe, const QList<QSizeF> &boxShapes, QSize photoSize);

// The stamp at scale times 127 x 163 pixels, rendered from photo. With a
// boxShape, the part boxedSelection gives at the same pixels per photo
// pixel: as much larger as that part is. Given the working picture shown, a
// stamp with a neighbourhood filter keeps, pixel for pixel of shown, the
// colours the person saw (CellMatch), only sharper.
QImage render(const QImage &photo, const StampRecipe &recipe, double scale, QSizeF boxShape = QSizeF(),
              const QImage &shown = QImage());

// The photo pixels per inch a selection gives the printed stamp: the smaller
// of across and down, as the stamp stretches the selection to its shape.
int pixelsPerInch(QSizeF selection, bool turned, QSizeF printedInches);

} // namespace SharpStamp
