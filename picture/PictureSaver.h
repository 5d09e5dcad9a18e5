#pragma once
// Writes the working picture to a file. The file is replaced only once the
// new content is complete, so a failed save never leaves half a file or
// destroys the one it was meant to replace.
#include <QImage>
#include <QString>

namespace PictureSaver {

enum class Format { Bmp, Jpg };

struct Result {
    bool saved = false;
    QString errorString;
};

// Saves under the name exactly as given; JPG at quality 100, baseline.
Result save(const QImage &picture, const QString &path, Format format);

} // namespace PictureSaver
