#pragma once
// The faces a photo shows, for framing a stamp around them: dlib's frontal
// face detector (HOG features) run on a reduced grey copy of at most about
// a megapixel, which finds faces down to about a twelfth of the copy's
// shorter side in some 60 ms on one core.
#include <QImage>
#include <QList>
#include <QRect>

namespace FaceDetector {

// The copy's most pixels: detection time grows with them.
constexpr qint64 MaxPixels = 1'000'000;
// Above dlib's own threshold of 0: at 0, the badge on a space suit's
// sleeve counts as a face; real faces score well above.
constexpr double MinimumConfidence = 0.3;

// Each face found, brows to chin, in the photo's own pixels.
QList<QRect> facesIn(const QImage &photo);

} // namespace FaceDetector
