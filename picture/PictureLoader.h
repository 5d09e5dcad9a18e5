#pragma once
// Reads a picture file completely before anything on screen changes. Safe
// to call on any thread; a load can be called off from another thread.
#include <QImage>
#include <QString>
#include <atomic>
#include <functional>

namespace PictureLoader {

// Pictures up to this many pixels load (a 10000 x 12000 scan, for instance);
// larger ones are refused before decoding.
constexpr qint64 MaxPixels = 120'000'000;
// What decoding may take at most, the decoder's own picture and its
// conversion to 32 bits together.
constexpr qint64 MaxDecodeBytes = 768LL * 1024 * 1024;
constexpr qint64 MaxFileBytes = 512LL * 1024 * 1024;

struct Result {
    enum Status { Loaded, Unreadable, TooLarge, Cancelled };
    Status status = Unreadable;
    QImage image;         // Format_RGB32 when loaded
    bool damaged = false; // loaded, but parts of the file were missing or corrupt
    QSize promisedSize;   // what the file's header announced, if anything
    QString errorString;  // for the person, in Dutch; empty when loaded
};

// The top-left part of a picture, decoded before the whole: for a JPEG the
// decoder reads only the rows it needs, so the view can show it at once.
using FirstLook = std::function<void(QImage)>;

// cancelled, when given, is watched while the file is read and decoded.
// firstLook, when given, receives the picture's top-left firstLookSize
// pixels (Format_RGB32) once the file has passed its checks, before the
// whole picture is decoded, where that part can be decoded on its own: an
// upright JPEG larger than firstLookSize.
Result load(const QString &path, const std::atomic_bool *cancelled = nullptr, const FirstLook &firstLook = {},
            QSize firstLookSize = QSize());

} // namespace PictureLoader
