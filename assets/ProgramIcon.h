#pragma once
// The program's icon: a small stamp with a perforated edge and a red picture.
// One description serves the window icon, the installed PNG icons and the
// installed scalable (SVG) icon, so that they always look the same.
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QRectF>

namespace ProgramIcon {

struct Shape {
    enum Kind { Rectangle, Ellipse } kind;
    QRectF box; // on a 32 x 32 grid
    QColor colour;
};

QList<Shape> shapes();

// The icon as a size x size picture with a transparent background.
QImage paint(int size);

// The icon as an SVG document.
QByteArray svg();

} // namespace ProgramIcon
