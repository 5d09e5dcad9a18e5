/*
 * Paints a stored image unscaled from the widget's top-left corner and passes mouse events on as
 * signals.
 */
#include "picture/PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QColor background, QWidget *parent) : QWidget(parent), m_background(background)
{
    // Qt then no longer clears the area before painting, so paintEvent has to cover all of it, as
    // its fillRect does even where the image is null or too small.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PictureBox::setImage(QImage image)
{
    m_image = std::move(image);
    update();
}

void PictureBox::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QRect area = event->rect();
    painter.fillRect(area, m_background);
    if (!m_image.isNull())
        painter.drawImage(area.topLeft(), m_image, area);
}

void PictureBox::mousePressEvent(QMouseEvent *event)
{
    emit mousePressed(event->button(), event->position());
}

void PictureBox::mouseMoveEvent(QMouseEvent *event)
{
    emit mouseMoved(event->buttons(), event->position(), event->modifiers());
}

void PictureBox::mouseReleaseEvent(QMouseEvent *event)
{
    emit mouseReleased(event->button(), event->position());
}
