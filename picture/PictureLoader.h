#pragma once
// Reads a picture file completely before anything on screen changes. Safe
// to call on any thread; a load can be called off from another thread.
#include "picture/DecodeProgress.h"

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

// cancelled, when given, is watched while the file is read and decoded.
// progress, where the format decodes in bands (JPEG, PNG, WebP, TIFF), hears of the
// rows and coarse wholes on the way, on the calling thread.
Result load(const QString &path, const std::atomic_bool *cancelled = nullptr, const DecodeProgress &progress = {});

// The same checks and decode, for a picture that is wanted smaller:
// denominatorFor, told the picture's upright size, gives the reduction (1,
// 2, 4 or 8) a JPEG is decoded at, which its decoder makes as it goes, for a
// fraction of the work. Other formats come whole. promisedSize is then the
// upright size of the whole picture, whatever the reduction.
Result loadReduced(const QString &path, const std::function<int(QSize upright)> &denominatorFor,
                   const std::atomic_bool *cancelled = nullptr);

// What can be shown of a picture before the whole is decoded: the picture's
// size and part of it, or a null image.
struct Look {
    QImage image; // Format_RGB32; the top left, null when only the coarse whole is known
    QSize pictureSize;
    QImage coarse; // the whole at about 1 / 8 of its size, or null
};

// The picture's top-left wanted pixels, decoded without the rest, so that a
// view can show them while the whole is still decoding. Only where the
// decoder can stop after the rows it needs: a plain file holding an upright,
// sequential JPEG, an uncompressed 24- or 32-bit BMP, or a GIF whose first
// frame fills it from the top without transparency, larger than wanted and
// within the size limits. For a HEIF file, the thumbnail it keeps, as the
// coarse whole. Otherwise coarseLook's, or when called off, nothing.
Look firstLook(const QString &path, QSize wanted, const std::atomic_bool *cancelled = nullptr);

// The coarse whole, upright, of a JPEG whose first rows are not its top
// left: of a sequential one stored turned, from a decode at 1 / 8 of the
// size; of a progressive one, from its first scan where it holds the block
// averages of every colour. Nothing for other files, or when called off.
Look coarseLook(const QString &path, const std::atomic_bool *cancelled = nullptr);

// The whole of such a picture at 1 / denominator (2, 4 or 8) of its size,
// which the JPEG decoder scales while decoding; about two thirds the work of
// the whole decode. A null image where firstLook gives none, or when called off.
Look reducedLook(const QString &path, int denominator, const std::atomic_bool *cancelled = nullptr);

} // namespace PictureLoader
