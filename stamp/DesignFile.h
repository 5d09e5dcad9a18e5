#pragma once
// The design file (.vellora): a gzip-compressed JSON document with the
// pictures embedded as PNG. Unknown keys are ignored, so that a file of a
// newer version opens where its required parts are as this version knows
// them. The format is described in the README.
#include "stamp/Design.h"
#include "stamp/KeptStamp.h"
#include "stamp/StampSource.h"

#include <QByteArray>
#include <QString>

namespace DesignFile {

inline constexpr char Suffix[] = "vellora";
// A design larger than this, packed or unpacked, is not one this program wrote.
constexpr qsizetype MaxBytes = 256 * 1024 * 1024;
// What a design may hold as a whole, checked before any picture in it is
// decoded: its JSON unpacked, the pixels of all its pictures and parts
// together (well above 42 cuttings of 6000 x 4000 photos), a photo's path
// (as the system's), a text of the print settings (a line edit's), and the
// steps of a recipe (one that has more is left out, as one with a step this
// version does not know).
constexpr qsizetype MaxJsonBytes = 64 * 1024 * 1024;
constexpr qint64 MaxPixels = 512'000'000;
constexpr int MaxPathBytes = 4096;
constexpr int MaxTextLength = 32767;
constexpr int MaxRecipeSteps = 10'000;
// A photo part larger than this as PNG is kept as a JPEG at quality 95.
constexpr qsizetype MaxLosslessPartBytes = 1536 * 1024;

// Whether path is named as a design file (*.vellora, in any case).
bool hasDesignName(const QString &path);

// What a design is made from at the moment it is saved. The heavy part
// (cutting the photo part, hashing the photo, encoding) is assemble(), which
// may run off the interface thread: the pictures are shared copies.
struct Source {
    StampSource stamp; // the working stamp
    // The photo shown, which a design whose stamp has no photo of its own names, to show it again.
    std::optional<PhotoIdentity> shownPhoto;
    int layerColour = -1;
    QJsonObject printSettings;
    // The shapes of the boxes the stamp prints in: the photo part holds what
    // each of them shows (SharpStamp::boxedSelection).
    QList<QSizeF> boxShapes;
    // A design opened whose photo is still loading: kept as it came, with
    // the layer colour, print settings and tray above.
    std::optional<Design> opened;
    QList<KeptStamp> tray;
    QMap<int, QList<int>> sheet; // see Design::sheet
};
Design assemble(const Source &source);

QByteArray encode(const Design &design);

struct Reading {
    std::optional<Design> design;
    QString problem; // in Dutch, when there is no design
};
Reading decode(const QByteArray &bytes);
Reading read(const QString &path);
// A working picture's PNG file, decoded: none unless it is a 127 x 163 PNG that decodes whole.
std::optional<QImage> workingPictureOf(const QByteArray &png);
// The stamp's photo part, decoded; none when it has none or it does not decode whole.
std::optional<QImage> photoPartOf(const DesignStamp &stamp);
// A tray stamp of a design as the tray keeps it: its part as the photo it
// prints from; without one (or when it does not decode) it prints as shown.
KeptStamp keptStampOf(const TrayStamp &stamp);
// Every tray stamp so, decoded on both cores.
QList<KeptStamp> keptStampsOf(const QList<TrayStamp> &tray);
// Why a design whose picture does not decode cannot be opened, in Dutch.
QString damagedPictureReason();
// Empty on success, else why not, in Dutch. The old file stays until the new one is whole.
QString write(const QString &path, const Design &design);

} // namespace DesignFile
