#pragma once
// A stamp and what prints it sharp: its 127 x 163 working picture, the
// recipe that made it, and the photo the recipe reads, with where that photo
// came from. The working stamp, every kept stamp, the design file and the
// print all take a stamp in this one form. The pictures are shared copies:
// stamps of one photo hold it once.
#include "picture/PhotoIdentity.h"
#include "stamp/StampRecipe.h"

#include <QImage>
#include <QList>
#include <QPoint>
#include <QRectF>
#include <QSizeF>
#include <optional>

struct StampSource {
    QImage picture;
    std::optional<StampRecipe> recipe; // in photo's pixels; none when it prints as shown
    // The photo the recipe reads: a photo as loaded, or a part of one (a
    // design's own part, or what was kept once the photo went).
    QImage photo;
    // Where photo lies in the photo the identity names, and at what size: a
    // pixel (x, y) of photo is (x + photoOrigin.x, y + photoOrigin.y) /
    // photoScale of that photo. A photo opened as it is has scale 1; a stamp
    // of many made at once keeps its part reduced to what its sheets print.
    QPoint photoOrigin;
    double photoScale = 1.0;
    std::optional<PhotoIdentity> identity; // of the photo's file, taken when it loaded

    // A stamp of picture alone, which prints as it is shown.
    static StampSource shownAsIs(QImage picture)
    {
        StampSource stamp;
        stamp.picture = std::move(picture);
        return stamp;
    }
    // The same photo, as loaded or as the same part of it: the recipe applies to both.
    bool hasPhotoOf(const StampSource &other) const
    {
        return !photo.isNull() && photo.cacheKey() == other.photo.cacheKey() && photoOrigin == other.photoOrigin &&
               photoScale == other.photoScale;
    }
    // The recipe's selection in the pixels of the photo the identity names; none without a recipe.
    std::optional<QRectF> selectionInIdentityPhoto() const
    {
        if (!recipe)
            return std::nullopt;
        const QRectF held = recipe->selection.translated(QPointF(photoOrigin));
        return QRectF(held.topLeft() / photoScale, held.size() / photoScale);
    }
    // Only the part of the photo that prints the stamp in any of boxShapes is
    // kept, so that stamps of photos no longer shown do not hold them whole.
    void keepOnlyPrintedPart(const QList<QSizeF> &boxShapes);
};
