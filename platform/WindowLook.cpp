/*
 * Small helpers with which windows set colours, measure themselves and draw frames.
 */
#include "platform/WindowLook.h"

#include "platform/Surface.h"

#include <QLabel>
#include <QWidget>

namespace WindowLook {

void setColour(QWidget *widget, QPalette::ColorRole role, QColor colour)
{
    // Changed in a copy and set back, so the other roles keep their colours.
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QSize clientSize(int outerWidthTwips, int outerHeightTwips)
{
    // Example: 6315 x 4020 twips is 421 x 268 pixels outside, so 415 x 243 inside.
    return QSize(Surface::pixels(outerWidthTwips) - 6, Surface::pixels(outerHeightTwips) - 25);
}

QLabel *frameLabel(QWidget *parent, const char *name, QRect geometry, QColor background)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(geometry);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    // The default QColor() is invalid and leaves the label unfilled, showing the parent through
    // it.
    if (background.isValid()) {
        label->setAutoFillBackground(true);
        setColour(label, QPalette::Window, background);
    }
    return label;
}

} // namespace WindowLook
