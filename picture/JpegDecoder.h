#pragma once
// Decodes a JPEG with libjpeg straight into a 32-bit picture, a band of rows
// at a time: between bands and between reads of the file the load can be
// called off, and the rows done so far can be shown. Gives the same pixels
// as Qt's JPEG reader, which uses the same library with the same settings.
#include "picture/DecodeProgress.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QImageIOHandler>
#include <atomic>

namespace JpegDecoder {

struct Outcome {
    BandDecode status = BandDecode::Failed;
    QImage image;         // Format_RGB32, turned upright, when decoded
    bool damaged = false; // the library warned of missing or corrupt data
    QByteArray icc;       // the ICC profile the file embeds, if any
};

// Reads device from where it stands. turn is the orientation the file's
// EXIF data asks for, which each band is put in as it comes; rows are
// reported only for a picture that needs no turn. A progressive file, when
// a coarse whole is asked for, is put out once after its first scans for
// it, once halfway when a refined picture is asked for, and again whole.
// CMYK pictures come out in sRGB, with no profile left to apply. With a
// denominator of 2, 4 or 8 the library scales the picture down by it as it
// decodes (sizes rounded up), which takes a fraction of the work.
Outcome decode(QIODevice &device, QImageIOHandler::Transformations turn, const std::atomic_bool *cancelled,
               const DecodeProgress &progress = {}, int denominator = 1);

// A coarse whole of a sequential file that is to be turned, so that its
// top-left rows do not come first: turned, at 1 / 8 of the size, from a
// decode the library scales down as it goes. Null for a progressive file
// (whose decode shows its first scans), when called off, or when the file
// gives none.
QImage coarseLook(QIODevice &device, QImageIOHandler::Transformations turn, const std::atomic_bool *cancelled);

// picture turned as the EXIF orientation turn asks.
QImage turned(QImage picture, QImageIOHandler::Transformations turn);

} // namespace JpegDecoder
