#include "platform/WindowLook.h"

#include "platform/Surface.h"

#include <QWidget>

namespace WindowLook {

void setColour(QWidget *widget, QPalette::ColorRole role, QColor colour)
{
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QSize clientSize(int outerWidthTwips, int outerHeightTwips)
{
    return QSize(Surface::pixels(outerWidthTwips) - 6, Surface::pixels(outerHeightTwips) - 25);
}

} // namespace WindowLook
