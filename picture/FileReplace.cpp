#include "picture/FileReplace.h"

#include "picture/WriteFailure.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSaveFile>
#include <cerrno>

namespace FileReplace {

QString refusal(const QString &path)
{
    const QFileInfo target(path);
    // Root may write anything, so the file's own write bit decides what is read-only.
    if (target.exists() && (!target.isFile() || !target.isWritable() || !(target.permissions() & QFile::WriteOwner)))
        return target.isDir()
                   ? QCoreApplication::translate("FileReplace", "Er bestaat al een map met deze naam.")
                   : QCoreApplication::translate("FileReplace", "Het bestand is alleen-lezen of geen gewoon bestand.");
    return {};
}

QString write(const QString &path, const QByteArray &bytes)
{
    if (const QString refused = refusal(path); !refused.isEmpty())
        return refused;
    const QFileInfo target(path);

    // QSaveFile keeps up to 16 KB in its own buffer and, in Qt 6.4, commit()
    // reports success even when that last part cannot be written. Flushing
    // first makes every write failure visible before the old file is replaced.
    // commit() syncs the temporary file to disk before renaming it.
    QSaveFile file(path);
    errno = 0;
    bool written = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
    int error = errno;
    if (written) {
        errno = 0;
        written = file.commit();
        error = errno;
    }
    if (!written) {
        file.cancelWriting();
        return WriteFailure::reason(error, target.absolutePath(), bytes.size(), file.errorString());
    }
    return {};
}

} // namespace FileReplace
