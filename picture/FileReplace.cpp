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

namespace {

// needed: the bytes to be written, where known beforehand.
QString writeWith(const QString &path, const std::function<bool(QIODevice &)> &produce, const QString &unmade,
                  qint64 needed)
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
    bool made = true;
    bool written = file.open(QIODevice::WriteOnly) && (made = produce(file)) && file.flush();
    int error = errno;
    // Nothing was written wrong: the bytes could not be made.
    if (!made && !unmade.isEmpty() && error == 0 && file.error() == QFileDevice::NoError) {
        file.cancelWriting();
        return unmade;
    }
    if (written) {
        errno = 0;
        written = file.commit();
        error = errno;
    }
    if (!written) {
        file.cancelWriting();
        return WriteFailure::reason(error, target.absolutePath(), needed >= 0 ? needed : file.pos(),
                                    file.errorString());
    }
    return {};
}

} // namespace

QString write(const QString &path, const QByteArray &bytes)
{
    return writeWith(
        path, [&bytes](QIODevice &file) { return file.write(bytes) == bytes.size(); }, QString(), bytes.size());
}

QString write(const QString &path, const std::function<bool(QIODevice &)> &produce, const QString &unmade)
{
    return writeWith(path, produce, unmade, -1);
}

} // namespace FileReplace
