#pragma once
// A cheap look at a picture file's structure before it is decoded: the size
// its header claims, how much memory decoding will take, whether the file
// ends where its format says it ends, and the known decoder bombs (a chunk
// larger than the file, a JPEG of thousands of scans).
#include <QByteArray>
#include <QIODevice>
#include <QSize>
#include <QString>

namespace PictureFileCheck {

// Progressive JPEGs have about ten scans; each scan is a pass over the picture.
constexpr int MaxJpegScans = 200;

struct Inspection {
    QByteArray format; // "jpeg", "png", "gif", "bmp", "webp", "tiff", "heif";
                       // empty when not one of these
    QSize claimedSize; // invalid when the header does not tell
    int decodedBytesPerPixel = 4;
    bool incomplete = false; // the file stops before its format's end marker
    QString refusal;         // why the file must not be decoded; empty when it may
};

Inspection inspect(const QByteArray &bytes);

// Whether a file that begins with head can be inspected where it lies, by
// reading its header and the heads of its blocks only (a BMP, a PNG, a TIFF
// whose tags say where its strips lie), so that
// it need not be read whole into memory before it is decoded.
constexpr int HeaderBytes = 64;
bool inspectableInPlace(const QByteArray &head);
// The same inspection as inspect(), of an open file; leaves it at its start.
Inspection inspectInPlace(QIODevice &file);

// Whether the JPEG that head begins is sequential (baseline or extended),
// judged from its frame header: the decoder can then give its first rows
// without reading the rest. False for progressive and other JPEGs, and when
// head ends before the frame header.
bool sequentialJpeg(const QByteArray &head);

} // namespace PictureFileCheck
