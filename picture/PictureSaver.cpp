#include "picture/PictureSaver.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageWriter>
#include <QSaveFile>

namespace PictureSaver {

Result save(const QImage &picture, const QString &path, Format format)
{
    Result result;
    const QFileInfo target(path);
    if (target.exists() && (!target.isFile() || !target.isWritable())) {
        result.errorString = QStringLiteral("Het bestand is alleen-lezen of geen gewoon bestand.");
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
        result.errorString = writer.errorString();
        return result;
    }

    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(encoded) != encoded.size()
        || !file.commit()) {
        result.errorString = file.errorString();
        return result;
    }
    result.saved = true;
    return result;
}

} // namespace PictureSaver
