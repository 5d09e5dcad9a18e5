#pragma once
// Puts bytes in a file's place in one step: they go to a temporary file
// beside it, which is synced to disk and renamed over the target only once
// complete, keeping the old file's permissions. A failed write leaves the
// old file as it was.
#include <QByteArray>
#include <QString>

namespace FileReplace {

// Empty on success, else why not, in Dutch.
QString write(const QString &path, const QByteArray &bytes);

} // namespace FileReplace
