#pragma once
// Resampling by boxes: a destination pixel that covers several source pixels
// takes the rounded average of what it covers, partly covered pixels by their
// covered share; one that covers less than a source pixel repeats it, so
// enlarging gives blocks and shrinking never drops a line or aliases.
#include <QImage>
#include <vector>

namespace BoxResample {

// The source pixels [begin, end) behind one destination pixel along one axis,
// with their weights: the first and the last may be covered only in part, the
// ones between fully. A span with begin >= the source size lies outside the source.
struct Span {
    int begin;
    int end;
    int firstWeight;
    int middleWeight;
    int lastWeight;
    int total;
    int weight(int s) const { return s == begin ? firstWeight : s == end - 1 ? lastWeight : middleWeight; }
};

// Spans for destination pixels first .. first + count - 1 when source and
// destination relate as sourcePerDest = num / den. When shrinking, destination
// pixel d covers the source interval [d * num / den, (d + 1) * num / den);
// when enlarging it takes the one source pixel under its left (top) edge.
// Spans are cut off at sourceSize.
std::vector<Span> spans(qint64 first, int count, qint64 num, qint64 den, int sourceSize);

// Fills the xs.size() x ys.size() pixels of target from (left, top) with the
// averages of the spanned source pixels; pixels whose span lies outside the
// source get the outside colour. Both images are Format_RGB32.
void resample(const QImage &source, const std::vector<Span> &xs, const std::vector<Span> &ys, QImage &target, int left,
              int top, QRgb outside);

// The whole source stretched to width x height, independently along each axis.
QImage stretch(const QImage &source, int width, int height);

// Half the size, each pixel the average of a 2 x 2 block (of what exists at
// an odd edge); big pictures on both cores. A null image when out of memory.
QImage halve(const QImage &source);

// factor times smaller (rounded up), each pixel the average of a factor x
// factor block; one pass over the source, both cores for big pictures.
QImage shrinkBy(const QImage &source, int factor);

// One pixel of every step x step block, the one offset into it (or the
// block's last within the picture): a quick stand-in at 1 / step of the
// size, rounded up. Format_RGB32 in and out.
QImage sampled(const QImage &source, int step, int offset);

} // namespace BoxResample
