#pragma once
// Ties a sharp rendition to the working picture the person saw: each pixel of
// the working picture covers a cell of the rendition's pixels, and the cell's
// mean is brought to that pixel's colour while the detail inside it stays.
// A neighbourhood filter replayed at the printer's size finds detail the
// working picture averaged away (and an in-place filter such as Edge feeds
// its own results forward differently at that size), so without this a
// printed stamp could differ from what was shown by more than its sharpness.
#include <QImage>
#include <QRect>

namespace CellMatch {

// Within part of rendition (the working picture's place in it), cell by cell
// and channel by channel: where the working pixel t is lighter than the
// cell's mean m, each pixel's distance to white is scaled by
// (255 - t) / (255 - m); where it is darker, its distance to black by t / m.
// No pixel is clipped and the mean lands on t. Pixels of the rendition
// outside part (a box grown around the selection) take the nearest cell's
// mapping.
void toWorking(QImage &rendition, QRect part, const QImage &working);

} // namespace CellMatch
