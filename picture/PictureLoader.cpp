#include "picture/PictureLoader.h"

#include <QImageReader>

namespace PictureLoader {

namespace {

QString tooLargeText(QSize size)
{
    return QStringLiteral("Deze afbeelding is te groot om te laden (%1 x %2 pixels). "
                          "Vellora laadt afbeeldingen tot %3 miljoen pixels.")
        .arg(size.width()).arg(size.height()).arg(MaxPixels / 1'000'000);
}

} // namespace

Result load(const QString &path)
{
    Result result;
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    result.promisedSize = reader.size();
    if (result.promisedSize.isValid()
        && qint64(result.promisedSize.width()) * result.promisedSize.height() > MaxPixels) {
        result.status = Result::TooLarge;
        result.errorString = tooLargeText(result.promisedSize);
        return result;
    }
    // Room for the largest picture allowed, in the reader's unit of megabytes.
    reader.setAllocationLimit(int(MaxPixels * 4 / (1024 * 1024)) + 64);
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        result.errorString = reader.errorString();
        return result;
    }
    if (image.format() != QImage::Format_RGB32) {
        image = std::move(image).convertToFormat(QImage::Format_RGB32);
        if (image.isNull())
            return result;
    }
    result.status = Result::Loaded;
    result.image = std::move(image);
    return result;
}

} // namespace PictureLoader
