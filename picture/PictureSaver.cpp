/*
 * Encodes a picture in memory with Qt's image writer and passes the finished bytes to FileReplace
 * for the given path. When encoding fails, the writer's reason is returned and the write is not
 * attempted.
 */
#include "picture/PictureSaver.h"

#include "picture/FileReplace.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageWriter>

namespace PictureSaver {

Result save(const QImage &picture, const QString &path, Format format)
{
    Result result;
    // Encode in memory first: nothing touches the disk until the picture is complete.
    QByteArray encoded;
    QBuffer buffer(&encoded);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format == Format::Jpg ? "jpg" : "bmp");
    if (format == Format::Jpg)
        writer.setQuality(100);
    if (!writer.write(picture)) {
        result.errorString = QCoreApplication::translate("PictureSaver", "De afbeelding kon niet worden omgezet (%1).")
                                 .arg(writer.errorString());
        return result;
    }
    result.errorString = FileReplace::write(path, encoded);
    // An empty text from the write means success, so saved is true exactly when there is no error
    // to show.
    result.saved = result.errorString.isEmpty();
    return result;
}

} // namespace PictureSaver
