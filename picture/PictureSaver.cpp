#include "picture/PictureSaver.h"

#include "picture/WriteFailure.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>
#include <cerrno>

namespace PictureSaver {

Result save(const QImage &picture, const QString &path, Format format)
{
    Result result;
    const QFileInfo target(path);
    // Root may write anything, so the file's own write bit decides what is read-only.
    if (target.exists() && (!target.isFile() || !target.isWritable() || !(target.permissions() & QFile::WriteOwner))) {
        result.errorString = target.isDir() ? QStringLiteral("Er bestaat al een map met deze naam.")
                                            : QStringLiteral("Het bestand is alleen-lezen of geen gewoon bestand.");
        return result;
    }

    // Encode in memory first: nothing touches the disk until the picture is complete.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == Format::Jpg ? "jpg" : "bmp");
    if (format == Format::Jpg)
        writer.setQuality(100);
    if (!writer.write(picture)) {
        result.errorString = QStringLiteral("De afbeelding kon niet worden omgezet (%1).").arg(writer.errorString());
        return result;
    }

    // QSaveFile keeps up to 16 KB in its own buffer and, in Qt 6.4, commit()
    // reports success even when that last part cannot be written. Flushing
    // first makes every write failure visible before the old file is replaced.
    QSaveFile file(path);
    errno = 0;
    bool written = file.open(QIODevice::WriteOnly) && file.write(encoded) == encoded.size() && file.flush();
    int error = errno;
    if (written) {
        errno = 0;
        written = file.commit();
        error = errno;
    }
    if (!written) {
        file.cancelWriting();
        result.errorString = WriteFailure::reason(error, target.absolutePath(), encoded.size(), file.errorString());
        return result;
    }
    result.saved = true;
    return result;
}

} // namespace PictureSaver
