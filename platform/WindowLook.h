#pragma once
// What the windows share in how they look and measure.
#include <QColor>
#include <QPalette>
#include <QSize>

class QWidget;

namespace WindowLook {

// Sets one colour of a widget's palette.
void setColour(QWidget *widget, QPalette::ColorRole role, QColor colour);

// The size to give a window whose outer size, frame and title bar included,
// is given in twips: the window manager adds about 3 pixels of border on
// each side and a title bar of about 19 pixels.
QSize clientSize(int outerWidthTwips, int outerHeightTwips);

} // namespace WindowLook
