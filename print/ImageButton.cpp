/*
 * Makes a picture label pressable: mouse and keyboard both end in clicked(), and keys it does not
 * use go on to QLabel.
 */
#include "print/ImageButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ImageButton::ImageButton(const QImage &picture, QWidget *parent) : QLabel(parent)
{
    setPixmap(QPixmap::fromImage(picture));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
}

void ImageButton::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space)
        emit clicked();
    else
        QLabel::keyPressEvent(event);
}

void ImageButton::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);
    if (hasFocus()) { // where the keyboard is
        QPainter painter(this);
        painter.setPen(QPen(palette().color(QPalette::Highlight), 1, Qt::DotLine));
        // The outline is drawn one pixel beyond the rectangle's size, so without the -1 its right
        // and bottom edges would be clipped.
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }
}

void ImageButton::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside still arrives here after a press inside, so the rectangle test lets the
    // person drag off to cancel.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
