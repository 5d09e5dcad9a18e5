#pragma once
// What libheif does not tell of a HEIF file: whether its primary picture
// carries a turn or a mirror of its own (irot, imir), read from the file's
// boxes, and the orientation its EXIF data names. A phone that writes both
// means the picture to be turned once, by the boxes; the EXIF orientation
// counts only for a picture without them.
#include <QByteArray>
#include <QSize>

namespace HeifBoxes {

// Whether the file's primary item has an irot or imir property. False for
// a file whose boxes cannot be read.
bool primaryTurnsItself(const QByteArray &file);

// The largest picture the file asks a decoder for, whatever its ispe boxes
// say: the output size of every grid and overlay (the primary picture's and
// its thumbnail's), and the size every HEVC and AV1 stream in it declares in
// its own headers. Invalid when the
// file declares none that can be read. readWhole, if given, tells whether
// every grid and overlay's size could be read: one that cannot may still be
// decoded by libheif, at a size no one knows beforehand.
QSize largestDeclaredSize(const QByteArray &file, bool *readWhole = nullptr);

// The orientation (1 to 8) of EXIF data as a HEIF file keeps it: the
// offset of its TIFF header in four bytes, then the data. 1 where it names
// none or cannot be read.
int exifOrientation(const QByteArray &exif);

} // namespace HeifBoxes
