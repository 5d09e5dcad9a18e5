/*
 * Cuts a frame out of a view, turns it a quarter clockwise when asked and stretches it to the
 * fixed working size. The turn comes before the stretch, so the result has that size either way.
 */
#include "picture/SelectionCopy.h"

#include "picture/BoxResample.h"
#include "platform/Surface.h"

#include <QPainter>

namespace SelectionCopy {

QImage copyFromView(const QImage &view, QRect frame, QRgb outside)
{
    QImage copy = Surface::make(frame.width(), frame.height(), QColor(outside));
    const QRect inside = frame.intersected(view.rect());
    if (!inside.isEmpty()) {
        QPainter painter(&copy);
        // A frame that starts 10 pixels left of the view gets the view's pixels from column 10 on;
        // the rest keeps the outside colour.
        painter.drawImage(inside.topLeft() - frame.topLeft(), view, inside);
    }
    return copy;
}

QImage turnClockwise(const QImage &picture)
{
    const int width = picture.width();
    const int height = picture.height();
    QImage turned = Surface::make(height, width);
    for (int y = 0; y < height; ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(picture.constScanLine(y));
        // The top row becomes the last column: in a 3 x 2 picture, row 0 goes to column 1.
        const int column = height - 1 - y;
        for (int x = 0; x < width; ++x)
            reinterpret_cast<QRgb *>(turned.scanLine(x))[column] = row[x];
    }
    return turned;
}

QImage workingPicture(const QImage &view, QRect frame, bool turn, QRgb outside)
{
    QImage selection = copyFromView(view, frame, outside);
    if (turn)
        selection = turnClockwise(selection);
    return BoxResample::stretch(selection, WorkingWidth, WorkingHeight);
}

} // namespace SelectionCopy
