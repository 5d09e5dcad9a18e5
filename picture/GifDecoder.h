#pragma once
// Decodes a GIF's first picture with giflib, a band of rows at a time, where
// that picture is one frame that fills it with no transparent colour: then
// the load can be called off between bands, and its top rows shown before
// the rest. Other GIFs are left to Qt's reader.
#include "picture/DecodeProgress.h"

#include <QIODevice>
#include <QImage>
#include <atomic>

namespace GifDecoder {

// The picture's top-left wanted pixels (Format_RGB32) and its size in size,
// for such a GIF that is not interlaced; a null image otherwise, for a
// picture smaller than wanted or larger than maxPixels, or when called off.
QImage topLeft(QIODevice &file, QSize wanted, qint64 maxPixels, QSize &size, const std::atomic_bool *cancelled);

struct Outcome {
    BandDecode status = BandDecode::NotHandled;
    QImage image; // Format_RGB32, when decoded
};

// The whole of such a GIF, read from where device stands; NotHandled for any
// other, and for one whose data breaks off, which Qt's reader shows as far
// as it goes.
Outcome decode(QIODevice &device, const std::atomic_bool *cancelled, const DecodeProgress &progress = {});

} // namespace GifDecoder
