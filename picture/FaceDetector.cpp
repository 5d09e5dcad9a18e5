/*
 * Shrinks a large photo, copies its grey pixels into dlib's own array, and scales the boxes found
 * there back to the photo's pixels. Threads share no detector, so calls may overlap.
 */
#include "picture/FaceDetector.h"

#include <dlib/image_processing/frontal_face_detector.h>

#include <cmath>

namespace FaceDetector {

QList<QRect> facesIn(const QImage &photo)
{
    if (photo.isNull())
        return {};
    const qint64 pixels = qint64(photo.width()) * photo.height();
    // The square root, because both sides shrink: 4000 x 3000 gives about 0.289, so a copy of 1154
    // x 866, just under the limit.
    const double reduction = pixels > MaxPixels ? std::sqrt(double(MaxPixels) / double(pixels)) : 1.0;
    const QSize reduced(std::max(1, int(photo.width() * reduction)), std::max(1, int(photo.height() * reduction)));
    const QImage grey = (reduced == photo.size() ? photo
                                                 : photo.scaled(reduced, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
                            .convertToFormat(QImage::Format_Grayscale8);
    dlib::array2d<unsigned char> rows(grey.height(), grey.width());
    // Row by row, since QImage pads its scan lines to four bytes and dlib's array has no such
    // padding.
    for (int y = 0; y < grey.height(); ++y)
        std::copy_n(grey.constScanLine(y), grey.width(), &rows[y][0]);
    // Made once a thread: the detector is read from data built into dlib.
    thread_local dlib::frontal_face_detector detector = dlib::get_frontal_face_detector();
    const double back = double(photo.width()) / grey.width();
    std::vector<dlib::rect_detection> found;
    detector(rows, found, MinimumConfidence);
    QList<QRect> faces;
    for (const dlib::rect_detection &detection : found) {
        const dlib::rectangle &face = detection.rect;
        const QRect place(QPoint(int(std::lround(face.left() * back)), int(std::lround(face.top() * back))),
                          QSize(int(std::lround(face.width() * back)), int(std::lround(face.height() * back))));
        // A box may reach past the photo's edge, so it is cut to what lies inside.
        faces.append(place.intersected(photo.rect()));
    }
    return faces;
}

} // namespace FaceDetector
