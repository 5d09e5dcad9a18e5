#pragma once
// File names whose bytes are not text in the system's encoding: Qt passes
// them on with the bytes it cannot read replaced, so that such a file is
// not found under the name it is given. Said so, instead of "not found".
#include <QString>

namespace FileName {

// Whether path lost bytes of its name on the way in.
bool lostBytes(const QString &path);
// Why such a file cannot be opened, in Dutch.
QString unreadableReason();

} // namespace FileName
