#pragma once
// A stamp kept in the tray: its working picture, and what prints it sharp,
// the photo it was cut from and its recipe there. The pictures are shared
// copies: keeping stamps of one photo holds that photo once.
#include "stamp/Design.h"

#include <QImage>
#include <QMutex>
#include <memory>
#include <optional>

struct KeptStamp {
    int id = 0; // given by the tray
    QImage picture;
    std::optional<StampRecipe> recipe; // in photo's pixels
    QImage photo;                      // the photo shown when it was kept, or a design's part of one
    QPoint photoOrigin;                // where photo lies in the photo the identity names
    std::optional<PhotoIdentity> identity;
    QString photoPath;
    QSize photoPixels; // of the photo at photoPath

    // The stamp as a design file keeps it: made by the first save, then
    // used by every later one (a kept stamp never changes).
    struct FileForm {
        QMutex lock;
        std::optional<TrayStamp> stamp;
    };
    std::shared_ptr<FileForm> fileForm = std::make_shared<FileForm>();

    // Once its photo is no longer shown: only the part of it that prints the
    // stamp in any of boxShapes is kept, so that a tray of stamps from many
    // photos does not hold every photo whole.
    void keepOnlyPrintedPart(const QList<QSizeF> &boxShapes);
};
