/*
 * Crops a stamp's photo to what its recipe prints from.
 */
#include "stamp/StampSource.h"

#include "stamp/SharpStamp.h"

void StampSource::keepOnlyPrintedPart(const QList<QSizeF> &boxShapes)
{
    if (!recipe || photo.isNull())
        return;
    const QRect part = SharpStamp::printedPart(*recipe, boxShapes, photo.size());
    if (part.isEmpty() || part == photo.rect())
        return;
    photo = photo.copy(part);
    // With part at (40, 30), a selection at x 50 moves to 10 and the origin gains 40.
    recipe->selection.translate(-QPointF(part.topLeft()));
    photoOrigin += part.topLeft();
}
