#pragma once
// Puts bytes in a file's place in one step: they go to a temporary file
// beside it, which is synced to disk and renamed over the target only once
// complete, keeping the old file's permissions. A failed write leaves the
// old file as it was.
#include <QByteArray>
#include <QString>
#include <functional>

class QIODevice;

namespace FileReplace {

// Empty on success, else why not, in Dutch.
QString write(const QString &path, const QByteArray &bytes);
// The same with the bytes made as they are written: produce writes them to
// the file it is given and answers whether it could make them all; when it
// could not, and no write failed, unmade is the reason.
QString write(const QString &path, const std::function<bool(QIODevice &)> &produce, const QString &unmade);

// Why a file at path may not be replaced (a read-only file, a folder or
// anything else that is not a plain file); empty when it may, or is not there.
QString refusal(const QString &path);

} // namespace FileReplace
