#pragma once
// A kept stamp made straight from a photo file, for a sheet of many photos:
// the photo decoded only as large as the sheets print it, the frame chosen
// around its faces (StampFraming), and of the photo only the part the
// sheets print, reduced to what gives them the printer's sharpness. Safe on
// any thread; several run at once.
#include "stamp/KeptStamp.h"

#include <QList>
#include <QSizeF>
#include <QString>
#include <atomic>

namespace BatchStamp {

// The sheets the stamp is printed on: the shape of each one's stamp box and
// its size in inches, in the same order.
struct Sheets {
    QList<QSizeF> boxShapes;
    QList<QSizeF> boxInches;
};

struct Made {
    std::optional<KeptStamp> stamp; // none when the photo could not be read, or the make was called off
    QString problem;                // why not, in the person's language; empty when made or called off
};

// turned: the stamp shows the frame turned a quarter ("Roteren"). The
// stamp's id is left for the tray to give.
Made make(const QString &path, bool turned, const Sheets &sheets, const std::atomic_bool *cancelled = nullptr);

// How much smaller than the photo (at most 1) its part may be kept for a
// frame of frameSize photo pixels to print at up to 600 pixels per inch
// on every sheet: what SharpStamp renders the sheets from at most.
double keptScale(QSizeF frameSize, bool turned, const Sheets &sheets);

} // namespace BatchStamp
