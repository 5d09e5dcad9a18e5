/*
 * Picks the largest rectangle of the shape's proportions that fits the photo, then places it.
 * frameFor fixes the size first, gathers the faces into one bounding rectangle, and passes each
 * edge through clamped so that the frame stays inside the photo.
 */
#include "picture/StampFraming.h"

#include <algorithm>
#include <cmath>

namespace StampFraming {

namespace {

int clamped(double start, int length, int room)
{
    return std::clamp(int(std::lround(start)), 0, std::max(0, room - length));
}

} // namespace

QRect frameFor(QSize photo, QSize shape, const QList<QRect> &faces)
{
    if (photo.isEmpty() || shape.isEmpty())
        return {};
    // The tighter side sets the scale: a 1000 x 800 photo and a 127 x 163 shape give min(7.87,
    // 4.91), so the frame is 623 x 800.
    const double scale = std::min(double(photo.width()) / shape.width(), double(photo.height()) / shape.height());
    const QSize size(std::clamp(int(std::lround(shape.width() * scale)), 1, photo.width()),
                     std::clamp(int(std::lround(shape.height() * scale)), 1, photo.height()));
    const QRect inPhoto(QPoint(), photo);
    QRect around;
    int faceHeights = 0, counted = 0;
    for (const QRect &face : faces) {
        // A face wholly outside the photo is skipped; one partly outside counts by its visible
        // part.
        const QRect seen = face.intersected(inPhoto);
        if (seen.isEmpty())
            continue;
        around = around.united(seen);
        faceHeights += seen.height();
        ++counted;
    }
    if (counted == 0)
        return QRect(QPoint(clamped((photo.width() - size.width()) / 2.0, size.width(), photo.width()),
                            clamped((photo.height() - size.height()) / 2.0, size.height(), photo.height())),
                     size);
    // Across: the faces in the middle. Down: room above the highest head;
    // where the frame is taller than the faces need, they stay in its upper part.
    const double centreX = around.left() + around.width() / 2.0;
    // Headroom uses the mean face height: tops at 300 with heights 100 and 200 give 300 - 0.6 *
    // 150 = 210.
    const double top = around.top() - Headroom * faceHeights / counted;
    return QRect(QPoint(clamped(centreX - size.width() / 2.0, size.width(), photo.width()),
                        clamped(top, size.height(), photo.height())),
                 size);
}

} // namespace StampFraming
