#pragma once
// The top-left part of an uncompressed 24- or 32-bit BMP, read straight from
// the rows of the file that hold it, before the whole is decoded.
#include <QIODevice>
#include <QImage>

namespace BmpLook {

// The picture's top-left wanted pixels (Format_RGB32) and the picture's size
// in size; a null image for any other BMP, one smaller than wanted, or a
// file too short for its rows.
QImage topLeft(QIODevice &file, QSize wanted, QSize &size);

} // namespace BmpLook
