#pragma once
// Decodes a JPEG with libjpeg straight into a 32-bit picture, a band of rows
// at a time: between bands and between reads of the file the load can be
// called off, and the rows done so far can be shown. Gives the same pixels
// as Qt's JPEG reader, which uses the same library with the same settings.
#include "picture/DecodeProgress.h"

#include <QIODevice>
#include <QImage>
#include <QImageIOHandler>
#include <atomic>

namespace JpegDecoder {

struct Outcome {
    BandDecode status = BandDecode::Failed;
    QImage image;         // Format_RGB32, turned upright, when decoded
    bool damaged = false; // the library warned of missing or corrupt data
};

// Reads device from where it stands. turn is the orientation the file's
// EXIF data asks for; rows are reported as stored, before the turn, and
// only for a picture that needs none. CMYK pictures are NotHandled.
Outcome decode(QIODevice &device, QImageIOHandler::Transformations turn, const std::atomic_bool *cancelled,
               const DecodeProgress &progress = {});

// A coarse whole, turned, at 1 / 8 of the size, for a picture whose top-left
// rows do not come first: from a progressive file's first scans, or else
// from a decode the library scales down as it goes. Null when called off or
// when the file gives none.
QImage coarseLook(QIODevice &device, QImageIOHandler::Transformations turn, const std::atomic_bool *cancelled);

// picture turned as the EXIF orientation turn asks.
QImage turned(QImage picture, QImageIOHandler::Transformations turn);

} // namespace JpegDecoder
