#pragma once
// What a drop on the main window carries that it can open.
#include <QString>
#include <QStringList>

class QMimeData;

namespace DroppedFile {

// The local file the drop's first address names, when its name is that of
// a picture the program reads; empty otherwise, so that the drop is refused
// before anything is read.
QString picture(const QMimeData *data);
// Where the first is such a picture, every local file the drop names, in
// its order; empty otherwise.
QStringList pictures(const QMimeData *data);
// The same for a design file (*.vellora, in any case).
QString design(const QMimeData *data);

} // namespace DroppedFile
