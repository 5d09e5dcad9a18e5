#pragma once
// The top rows of a GIF's first picture, decoded without the rest, so that
// they show while the whole is still decoding.
#include <QIODevice>
#include <QImage>
#include <atomic>

namespace GifLook {

// The picture's top-left wanted pixels (Format_RGB32) and its size in size,
// where its first frame covers the whole picture in rows from the top with
// no transparent colour; a null image otherwise, for a picture smaller than
// wanted or larger than maxPixels, or when called off.
QImage topLeft(QIODevice &file, QSize wanted, qint64 maxPixels, QSize &size, const std::atomic_bool *cancelled);

} // namespace GifLook
