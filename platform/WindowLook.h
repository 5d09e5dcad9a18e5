#pragma once
// What the windows share in how they look and measure.
#include <QColor>
#include <QPalette>
#include <QSize>

class QLabel;
class QRect;
class QWidget;

namespace WindowLook {

// Sets one colour of a widget's palette.
void setColour(QWidget *widget, QPalette::ColorRole role, QColor colour);

// A label used as a frame behind other controls: a single plain border,
// filled with background when it is given.
QLabel *frameLabel(QWidget *parent, const char *name, QRect geometry, QColor background = QColor());

// The size to give a window whose outer size, frame and title bar included,
// is given in twips: the window manager adds about 3 pixels of border on
// each side and a title bar of about 19 pixels.
QSize clientSize(int outerWidthTwips, int outerHeightTwips);

} // namespace WindowLook
