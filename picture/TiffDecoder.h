#pragma once
// Decodes the first page of a TIFF with libtiff into a 32-bit picture, a
// band of rows at a time, so that the load can be called off between bands
// and the rows done so far can be shown. Strips and tiles; 1 to 16 bits per
// sample (16 reduced to 8 with rounding); grey, palette, RGB, YCbCr and CMYK
// (through its embedded profile, or by the usual formula); turned upright as
// its Orientation tag says. Each strip or tile is unpacked once.
#include "picture/DecodeProgress.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <atomic>

namespace TiffDecoder {

// Whether head (the file's first bytes) begins a TIFF or BigTIFF file.
bool isTiff(const QByteArray &head);

// The first page's size, upright, as its tags give it; invalid when the file
// cannot be opened or gives a size of nothing. Reads device from its start.
QSize claimedSize(QIODevice &device);

struct Outcome {
    BandDecode status = BandDecode::Failed;
    QImage image;         // Format_RGB32, upright, when decoded
    bool damaged = false; // the library warned about the file
    QByteArray icc;       // the ICC profile the file embeds, if any
};

// Reads device, which must be seekable, from its start.
Outcome decode(QIODevice &device, const std::atomic_bool *cancelled, const DecodeProgress &progress = {});

} // namespace TiffDecoder
