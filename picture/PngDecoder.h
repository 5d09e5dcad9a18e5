#pragma once
// Decodes a PNG with libpng straight into a 32-bit picture, a band of rows
// at a time: between bands and between reads of the file the load can be
// called off; the rows done so far can be shown, and of an interlaced file
// the coarse whole its first pass gives. The colours are those of the file,
// with any transparency left out, as Qt's PNG reader gives them.
#include "picture/DecodeProgress.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <atomic>

namespace PngDecoder {

struct Outcome {
    BandDecode status = BandDecode::Failed;
    QImage image;         // Format_RGB32, when decoded
    bool damaged = false; // the library warned about the file
    QByteArray icc;       // the ICC profile the file embeds, if any
};

// Reads device from where it stands, which is the PNG's signature.
Outcome decode(QIODevice &device, const std::atomic_bool *cancelled, const DecodeProgress &progress = {});

} // namespace PngDecoder
