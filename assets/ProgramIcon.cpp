/*
 * Describes the icon as a list of coloured shapes on a 32 x 32 grid and renders that list either
 * as pixels or as SVG text. Both renderers walk the list from its start, so its order is the
 * stacking order: a later shape covers an earlier one. No state is kept, and each call builds the
 * list afresh.
 */
#include "assets/ProgramIcon.h"

#include <QPainter>

namespace ProgramIcon {

QList<Shape> shapes()
{
    QList<Shape> result = {
        {Shape::Rectangle, QRectF(4, 2, 24, 28), QColor(255, 255, 255)},
        {Shape::Rectangle, QRectF(8, 6, 16, 20), QColor(128, 0, 0)},
        {Shape::Ellipse, QRectF(12, 10, 8, 8), QColor(0, 240, 240)},
    };
    // The perforation: half holes along the left and right edges.
    for (int i = 0; i < 6; ++i)
        for (qreal x : {4.0, 28.0})
            result.append({Shape::Ellipse, QRectF(x - 1.2, 5 + 4.5 * i - 1.2, 2.4, 2.4), QColor(64, 64, 64)});
    return result;
}

QImage paint(int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so the clearing must come before the first shape.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    // Maps the grid onto the picture: size 16 scales by 0.5 and size 256 by 8, so the shapes are
    // drawn at the final resolution.
    painter.scale(size / 32.0, size / 32.0);
    for (const Shape &shape : shapes()) {
        painter.setBrush(shape.colour);
        if (shape.kind == Shape::Rectangle)
            painter.drawRect(shape.box);
        else
            painter.drawEllipse(shape.box);
    }
    return image;
}

QByteArray svg()
{
    // Six significant digits keep binary rounding noise out of the text, and the decimal sign is a
    // point in any locale.
    const auto number = [](qreal value) { return QByteArray::number(value, 'g', 6); };
    QByteArray document = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                          "viewBox=\"0 0 32 32\">\n";
    for (const Shape &shape : shapes()) {
        // Written as #rrggbb, which drops alpha; the shapes are all opaque.
        const QByteArray fill = shape.colour.name().toLatin1();
        const QRectF &b = shape.box;
        if (shape.kind == Shape::Rectangle)
            document += "  <rect x=\"" + number(b.x()) + "\" y=\"" + number(b.y()) + "\" width=\"" + number(b.width()) +
                        "\" height=\"" + number(b.height()) + "\" fill=\"" + fill + "\" stroke=\"none\"/>\n";
        else
            document += "  <ellipse cx=\"" + number(b.center().x()) + "\" cy=\"" + number(b.center().y()) + "\" rx=\"" +
                        number(b.width() / 2) + "\" ry=\"" + number(b.height() / 2) + "\" fill=\"" + fill +
                        "\" stroke=\"none\"/>\n";
    }
    return document + "</svg>\n";
}

} // namespace ProgramIcon
