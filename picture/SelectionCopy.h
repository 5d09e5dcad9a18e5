#pragma once
// Turns the framed part of the view into the working picture.
#include <QImage>
#include <QRect>

namespace SelectionCopy {

constexpr int WorkingWidth = 127;
constexpr int WorkingHeight = 163;

// The frame's pixels copied 1:1 from the view; where the frame reaches past
// the view, the view's grey.
QImage copyFromView(const QImage &view, QRect frame, QRgb outside);
// A quarter turn clockwise: the top row becomes the right column.
QImage turnClockwise(const QImage &picture);
// The working picture made from a frame over the view: copied, turned when
// asked, and stretched to 127 x 163 (averaging when shrunk, blocks when enlarged).
QImage workingPicture(const QImage &view, QRect frame, bool turn, QRgb outside);

} // namespace SelectionCopy
