#pragma once
// The coarse whole a progressive JPEG's first scan holds: the average of
// every 8 x 8 block, read straight from that scan's coded data without the
// full decoder, which would first set up its store of every coefficient of
// the picture. Only for the common layout: 8-bit Huffman-coded, grey or
// YCbCr, the first scan holding the block averages of every colour.
#include <QByteArray>
#include <QImage>
#include <atomic>

namespace JpegFirstScan {

// The picture at 1 / 8 of its size (rounded up), as stored, Format_RGB32;
// a null image for any other file, one whose first scan is damaged or cut
// short, or when called off.
QImage blockAverages(const QByteArray &file, const std::atomic_bool *cancelled = nullptr);

} // namespace JpegFirstScan
