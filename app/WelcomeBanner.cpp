#include "app/WelcomeBanner.h"

#include "platform/Fonts.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

// Prints text with its top-left corner at the drawing position, without
// filling the background, as text is printed on a picture surface.
void printAt(QPainter &painter, QPoint position, QColor color, const QString &text)
{
    painter.setPen(color);
    const QFontMetrics metrics(painter.font());
    painter.drawText(position + QPoint(0, metrics.ascent()), text);
}

} // namespace

void WelcomeBanner(QImage &view)
{
    QPainter painter(&view);
    for (int i = 0; i <= 360; i += 2) {
        painter.setPen(QColor(i / 2, 0, 0));
        painter.drawLine(0, i, 7200, i);
        painter.drawLine(0, i + 1, 7200, i + 1);
    }

    QFont font = Fonts::font(QStringLiteral("Comic Sans MS"), 26.25, true);
    painter.setFont(font);
    printAt(painter, {120, 100}, QColor(130, 130, 130), QStringLiteral("Vellora"));
    // After the line break the text goes on at x = 0 on the next text line.
    printAt(painter, {0, 100 + QFontMetrics(font).height()}, QColor(130, 130, 130),
            QStringLiteral("               by"));
    printAt(painter, {122, 102}, QColor(0, 240, 240), QStringLiteral("Vellora"));

    font.setPointSizeF(22);
    painter.setFont(font);
    printAt(painter, {78, 200}, QColor(130, 130, 130), QStringLiteral("Varnhout Software"));
    printAt(painter, {80, 202}, QColor(240, 240, 0), QStringLiteral("Varnhout Software "));

    font.setPointSizeF(12);
    font.setBold(false);
    painter.setFont(font);
    printAt(painter, {225, 250}, QColor(0, 0, 0), QStringLiteral("2009"));
}
