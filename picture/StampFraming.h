#pragma once
// Where the stamp's frame goes on a photo when the program chooses it: as
// large as the photo allows in the stamp's proportions, around the faces
// when there are any, as a portrait photographer frames them (room above
// the heads, the faces in the upper part), otherwise around the middle.
// Photo pixels, origin top-left; pure geometry, so that it is tested as data.
#include <QList>
#include <QRect>
#include <QSize>

namespace StampFraming {

// The frame of shape's proportions (127 x 163, or turned) for a photo of
// photo's size showing faces (each a face from brows to chin, as detectors
// find them). Empty for a photo or shape of no size.
QRect frameFor(QSize photo, QSize shape, const QList<QRect> &faces);

// Room left above the highest face, in face heights: the hair and some air.
constexpr double Headroom = 0.6;

} // namespace StampFraming
