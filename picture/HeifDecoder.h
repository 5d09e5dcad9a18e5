#pragma once
// Decodes the primary picture of a HEIF file (a phone's HEIC, or an AVIF)
// with libheif into a 32-bit picture, turned and mirrored once as the file
// says. libheif decodes a picture whole and cannot be interrupted, so the
// decode runs on a thread of its own that a load called off leaves to
// finish by itself: the load returns at once. Transparency is left out.
#include "picture/DecodeProgress.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <atomic>

namespace HeifDecoder {

// Whether head (the file's first bytes) begins a HEIF or AVIF file.
bool isHeif(const QByteArray &head);

// The primary picture's size, upright, as the file describes it; invalid
// when the file cannot be read or gives a size of nothing.
QSize claimedSize(const QByteArray &file);

struct Outcome {
    BandDecode status = BandDecode::Failed;
    QImage image;   // Format_RGB32, upright, when decoded
    QByteArray icc; // the ICC profile the file embeds, if any
};

Outcome decode(const QByteArray &file, const std::atomic_bool *cancelled);

// The thumbnail the file keeps of its primary picture, upright; null when it
// keeps none.
QImage thumbnail(const QByteArray &file);

} // namespace HeifDecoder
