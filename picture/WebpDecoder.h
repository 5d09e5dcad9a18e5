#pragma once
// Decodes a WebP with libwebp straight into a 32-bit picture as the file is
// read, so that its first rows show while the rest still arrives and the
// load can be called off between reads. An animation opens at its first
// frame, on its whole canvas. Transparency is left out, as for a PNG.
#include "picture/DecodeProgress.h"

#include <QByteArray>
#include <QIODevice>
#include <QImage>
#include <QSize>
#include <atomic>

namespace WebpDecoder {

// Whether head (the file's first bytes) begins a WebP file.
bool isWebp(const QByteArray &head);

// The picture's size as the file's header gives it; invalid when the header
// is damaged or gives a size of nothing.
QSize claimedSize(const QByteArray &bytes);

struct Outcome {
    BandDecode status = BandDecode::Failed;
    QImage image;   // Format_RGB32, when decoded
    QByteArray icc; // the ICC profile the file embeds, if any
};

// Reads device from where it stands, which is the file's start.
Outcome decode(QIODevice &device, const std::atomic_bool *cancelled, const DecodeProgress &progress = {});

} // namespace WebpDecoder
