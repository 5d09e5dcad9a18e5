#pragma once
// A stamp design as kept in a design file: everything needed to show the
// stamp again and to print it sharp, also when its photo has moved or gone.
#include "picture/PhotoIdentity.h"
#include "stamp/StampRecipe.h"

#include <QImage>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QPoint>
#include <optional>

// One stamp as a design file keeps it: the working picture, and the part of
// its photo its recipe reads.
struct DesignStamp {
    QImage picture;                    // the 127 x 163 working picture, Format_RGB32
    std::optional<StampRecipe> recipe; // in the photo's pixels
    // The part of the photo the recipe reads, and where its top-left lies in
    // the photo. Both, and the recipe, are at partScale of the photo's own
    // resolution: 1 but for stamps made of many photos at once, which keep
    // their parts reduced to what their sheets print. Read from a file it stays
    // encoded in photoPartFile until it is needed (DesignFile::photoPartOf):
    // with the photo found unchanged it never is.
    QImage photoPart;
    QByteArray photoPartFile;
    QPoint partOrigin;
    double partScale = 1.0;
    std::optional<PhotoIdentity> photo;

    bool hasPhotoPart() const { return !photoPart.isNull() || !photoPartFile.isEmpty(); }

    // The recipe moved onto the photo part: what it reads when the photo is not there.
    std::optional<StampRecipe> recipeOnPart() const
    {
        if (!recipe)
            return std::nullopt;
        StampRecipe moved = *recipe;
        moved.selection.translate(-QPointF(partOrigin));
        return moved;
    }
};

// A stamp of the tray, under the number the sheet's positions name it by.
struct TrayStamp : DesignStamp {
    int id = 0;
    // The stamp's entry as the file writes it, once made, but for its photo
    // part's image, which the file writes from photoPartFile after the rest:
    // a kept stamp never changes, and a large tray is written again at every
    // autosave without holding the base64 of each part.
    QByteArray entryHead;
};

struct Design : DesignStamp {
    static constexpr int Version = 1;

    int layerColour = -1;      // the Kleur item checked (0, 1, 2), -1 when none was chosen
    QJsonObject printSettings; // the print window's settings of the last print or PDF; empty when none
    QList<TrayStamp> tray;     // the stamps kept, in the tray's order
    // For layouts 1, 2 and 3: per position the id of the tray stamp chosen
    // there, 0 where the tray's order decides.
    QMap<int, QList<int>> sheet;
};
