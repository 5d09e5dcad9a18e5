#pragma once
// File names whose bytes are not text in the system's encoding: Qt passes
// them on with the bytes it cannot read replaced, so that such a file is
// not found under the name it is given. Where the bytes are at hand the file
// is opened through a stand-in; where they are not, that is said, instead of
// "not found".
#include <QByteArray>
#include <QString>

namespace FileName {

// Whether path lost bytes of its name on the way in.
bool lostBytes(const QString &path);

// The path to open a file by whose name came as its bytes (a command line's,
// a dropped link's). A name that is not text gets a stand-in for this run:
// a link under a readable name, to the file itself. On the interface thread.
QString openable(const QByteArray &name);
// Why such a file cannot be opened, in Dutch.
QString unreadableReason();

} // namespace FileName
