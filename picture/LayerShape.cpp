/*
 * Paints a one-pixel outline along the inner edge of the widget, and repaints when the colour is
 * set.
 */
#include "picture/LayerShape.h"

#include <QPainter>

LayerShape::LayerShape(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void LayerShape::setBorderColor(QColor color)
{
    m_color = color;
    update();
}

void LayerShape::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(m_color, 1));
    painter.setBrush(Qt::NoBrush);
    // Qt draws an outline one pixel beyond the rectangle's width and height, which would be cut
    // off.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
