#pragma once
// Reads a picture file completely before anything on screen changes.
#include <QImage>
#include <QString>

namespace PictureLoader {

// Pictures up to this many pixels load (a 10000 x 12000 scan, for instance);
// larger ones are refused before decoding.
constexpr qint64 MaxPixels = 120'000'000;

struct Result {
    enum Status { Loaded, Unreadable, TooLarge };
    Status status = Unreadable;
    QImage image;        // Format_RGB32 when loaded
    QSize promisedSize;  // what the file's header announced, if anything
    QString errorString; // for the person, in Dutch; empty when loaded
};

Result load(const QString &path);

} // namespace PictureLoader
