#include "print/ImageButton.h"

#include <QMouseEvent>

ImageButton::ImageButton(const QImage &picture, QWidget *parent) : QLabel(parent)
{
    setPixmap(QPixmap::fromImage(picture));
    setCursor(Qt::PointingHandCursor);
}

void ImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
