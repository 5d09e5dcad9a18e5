#include "assets/PrintPictures.h"

#include "platform/Fonts.h"
#include "platform/Surface.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace PrintPictures {

namespace {

// The colour swatches of the personal sheet and of its miniature.
const QColor Swatches[7] = {Qt::red, QColor(255, 160, 0), Qt::yellow, Qt::green, Qt::cyan, Qt::blue, Qt::magenta};

// Dotted lines: one dot on every other pixel along each line, across the
// whole picture or, for vertical lines, between top and bottom.
struct DottedLines {
    QSize size;
    QList<double> xs, ys;
    QRgb colour;
    int top = 0, bottom = -1; // the rows the vertical lines run over; -1 for the last
    int lastRow() const { return bottom < 0 ? size.height() - 1 : bottom; }
};

const DottedLines StaandLines{{902, 1602},
                              {47, 183.5, 319.5, 456, 592.5, 729, 866},
                              {52, 266, 479.5, 693.5, 907.5, 1122, 1336, 1550},
                              qRgb(60, 60, 60)};

// The template: the frames' dotted lines (the vertical ones run between the
// first and the last horizontal one), its paper, its texts and swatches.
const QList<double> TemplateColumns = {49.5, 209.5, 369.5, 529.5, 688.5, 848.5};
const QList<double> TemplateRows = {102, 315.5, 529};
const DottedLines TemplateLines{{900, 638}, TemplateColumns, TemplateRows, qRgb(90, 90, 90), 102, 529};
const QColor TemplatePaper(252, 250, 240);

void paintDots(QImage &image, const DottedLines &lines)
{
    for (double x : lines.xs) {
        const int column = int(std::floor(x));
        for (int y = lines.top; y <= lines.lastRow(); ++y)
            if (y % 2 == 0)
                image.setPixel(column, y, lines.colour);
    }
    for (double y : lines.ys) {
        const int row = int(std::floor(y));
        for (int x = 0; x < image.width(); x += 2)
            image.setPixel(x, row, lines.colour);
    }
}

// The same dots as dashes one pixel long and one apart, on the pixels' centres.
void drawDots(QPainter &painter, const DottedLines &lines)
{
    QPen pen(QColor(lines.colour), 1, Qt::CustomDashLine, Qt::FlatCap);
    pen.setDashPattern({1, 1});
    painter.save();
    painter.setPen(pen);
    for (double x : lines.xs) {
        const double centre = std::floor(x) + 0.5;
        const int first = lines.top + lines.top % 2; // dots on even rows
        painter.drawLine(QLineF(centre, first, centre, lines.lastRow() + 1));
    }
    for (double y : lines.ys) {
        const double centre = std::floor(y) + 0.5;
        painter.drawLine(QLineF(0, centre, lines.size.width(), centre));
    }
    painter.restore();
}

QFont arial(double pixels, bool bold = false)
{
    QFont font = Fonts::font(QStringLiteral("Arial"));
    font.setPixelSize(int(pixels));
    font.setBold(bold);
    return font;
}

// The template's face values, country names, swatches and footer.
void drawTemplateTexts(QPainter &painter)
{
    painter.setFont(arial(13, true));
    painter.setPen(QColor(240, 180, 120));
    const QStringList values = {"0,39", "0,44", "0,65", "0,78", "0,92"};
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 5; ++column) {
            const QRectF frame(QPointF(TemplateColumns[column], TemplateRows[row]),
                               QPointF(TemplateColumns[column + 1], TemplateRows[row + 1]));
            // Face value upwards along the left side, country along the bottom.
            painter.save();
            painter.translate(frame.left() + 16, frame.bottom() - 24);
            painter.rotate(-90);
            painter.drawText(QPointF(0, 0), values[column]);
            painter.restore();
            painter.drawText(QPointF(frame.left() + 22, frame.bottom() - 6), QStringLiteral("NEDERLAND"));
        }
}

void drawTemplateBand(QPainter &painter)
{
    for (int i = 0; i < 7; ++i)
        painter.fillRect(QRectF(60 + i * 30, 555, 22, 22), Swatches[i]);
    painter.setFont(arial(11));
    painter.setPen(QColor(120, 120, 120));
    painter.drawText(QPointF(60, 600), QStringLiteral("Persoonlijke postzegels - ontworpen met Vellora"));
}

// The stamp outline: the edge to cut along, the perforation holes, the inner frame.
const QColor CutEdge(150, 150, 150);
const QColor InnerFrame(80, 80, 80);

// The teeth: half circles of radius 3 bitten out of every edge, the
// perforation holes, centred every 8 pixels from 5 on.
constexpr double ToothRadius = 3;
constexpr int ToothPitch = 8;

void drawTeeth(QPainter &painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(CutEdge);
    for (int x = 3; x < 119; x += ToothPitch) {
        painter.drawEllipse(QPointF(x + 2, 0), ToothRadius, ToothRadius);
        painter.drawEllipse(QPointF(x + 2, 149), ToothRadius, ToothRadius);
    }
    for (int y = 3; y < 149; y += ToothPitch) {
        painter.drawEllipse(QPointF(0, y + 2), ToothRadius, ToothRadius);
        painter.drawEllipse(QPointF(119, y + 2), ToothRadius, ToothRadius);
    }
    painter.restore();
}

// The same circles as the round ends of dashes too short to see, one line
// per edge: a few bytes on a page instead of a path for every tooth.
void drawTeethAsDots(QPainter &painter)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QPen pen(CutEdge, 2 * ToothRadius, Qt::CustomDashLine, Qt::RoundCap);
    constexpr double Dot = 0.001; // in pen widths
    pen.setDashPattern({Dot, ToothPitch / (2 * ToothRadius) - Dot});
    painter.setPen(pen);
    const int lastAcross = 3 + (119 - 1 - 3) / ToothPitch * ToothPitch + 2; // 117
    const int lastDown = 3 + (149 - 1 - 3) / ToothPitch * ToothPitch + 2;   // 147
    painter.drawLine(QLineF(5, 0, lastAcross + 1, 0));
    painter.drawLine(QLineF(5, 149, lastAcross + 1, 149));
    painter.drawLine(QLineF(0, 5, 0, lastDown + 1));
    painter.drawLine(QLineF(119, 5, 119, lastDown + 1));
    painter.restore();
}

QImage paintStaand()
{
    QImage image = Surface::make(StaandLines.size.width(), StaandLines.size.height(), Qt::white);
    paintDots(image, StaandLines);
    return image;
}

QImage paintTemplate()
{
    QImage image = Surface::make(900, 638, TemplatePaper);
    {
        QPainter painter(&image);
        drawTemplateTexts(painter);
    }
    paintDots(image, TemplateLines);
    // The band below the frames, painted after the lines so that nothing is cut out of it.
    QPainter painter(&image);
    drawTemplateBand(painter);
    painter.end();
    return image;
}

QImage paintStamp()
{
    QImage image = Surface::make(119, 149, Qt::white);
    QPainter painter(&image);
    // The edge to cut along, in a grey that shows on paper.
    painter.setPen(CutEdge);
    painter.drawRect(0, 0, 118, 148);
    drawTeeth(painter);
    painter.setPen(InnerFrame);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(9, 9, 100, 130); // lines at x = 9, 109 and y = 9, 139
    return image;
}

QImage paintGridMiniature()
{
    QImage image = Surface::make(130, 180, QColor(240, 240, 230));
    QPainter painter(&image);
    painter.setPen(QColor(200, 200, 200));
    for (int x : {6, 26, 46, 65, 85, 105, 125})
        painter.drawLine(x, 0, x, 179);
    for (int y : {5, 30, 54, 78, 102, 126, 150, 174})
        painter.drawLine(0, y, 129, y);
    return image;
}

QImage paintSheetMiniature()
{
    QImage image = Surface::make(130, 180, QColor(240, 240, 230));
    QPainter painter(&image);
    painter.fillRect(QRect(30, 12, 72, 156), QColor(252, 250, 240));
    painter.setPen(QColor(160, 160, 160));
    painter.drawRect(QRect(30, 12, 72, 156));
    for (int row = 0; row < 5; ++row)
        for (int column = 0; column < 2; ++column)
            painter.drawRect(QRect(40 + 28 * column, 39 + 22 * row, 26, 18));
    for (int i = 0; i < 7; ++i)
        painter.fillRect(QRect(33, 40 + i * 15, 5, 10), Swatches[i]);
    return image;
}

QImage paintCalendarMiniature()
{
    QImage image = Surface::make(130, 180, QColor(240, 240, 230));
    QPainter painter(&image);
    painter.setPen(Qt::black);
    painter.drawRect(QRect(14, 19, 100, 60)); // the photo frame around (15, 20) 99 x 59
    painter.setPen(QColor(120, 120, 120));
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 4; ++column) {
            const QRect box(14 + 25 * column, 88 + 28 * row, 22, 24);
            painter.drawRect(box);
            for (int line = 1; line < 6; ++line)
                painter.drawLine(box.left(), box.top() + 4 * line, box.right(), box.top() + 4 * line);
        }
    return image;
}

} // namespace

void drawCalendarYear(QImage &miniature, int year)
{
    QPainter painter(&miniature);
    painter.setPen(Qt::black);
    painter.setFont(arial(8, true));
    painter.drawText(QRect(0, 4, 130, 12), Qt::AlignCenter, QString::number(year));
}

namespace {

QImage paintButton(QColor face, const QString &caption)
{
    QImage image = Surface::make(40, 30, QColor(212, 208, 200));
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(face.darker(160), 1));
    painter.setBrush(face);
    painter.drawRoundedRect(QRectF(1.5, 1.5, 37, 27), 6, 6);
    painter.setPen(Qt::white);
    painter.setFont(arial(12, true));
    painter.drawText(QRectF(0, 0, 40, 30), Qt::AlignCenter, caption);
    return image;
}

} // namespace

void drawStaandMarks(QPainter &painter)
{
    drawDots(painter, StaandLines);
}

void drawTemplateMarks(QPainter &painter)
{
    painter.fillRect(QRectF(QPointF(0, 0), QSizeF(TemplateLines.size)), TemplatePaper);
    drawTemplateTexts(painter);
    drawDots(painter, TemplateLines);
    drawTemplateBand(painter);
}

void drawStamp1Marks(QPainter &painter)
{
    painter.save();
    painter.fillRect(QRectF(0, 0, 119, 149), Qt::white);
    painter.setBrush(Qt::NoBrush);
    // One pixel wide, on the pixels the picture's lines cover.
    painter.setPen(QPen(CutEdge, 1));
    painter.drawRect(QRectF(0.5, 0.5, 118, 148));
    drawTeethAsDots(painter);
    painter.setPen(QPen(InnerFrame, 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(9.5, 9.5, 100, 130));
    painter.restore();
}

const QImage &Staand()
{
    static const QImage image = paintStaand();
    return image;
}

const QImage &SheetTemplate()
{
    static const QImage image = paintTemplate();
    return image;
}

const QImage &Stamp1()
{
    static const QImage image = paintStamp();
    return image;
}

const QImage &Img(int index)
{
    static const QImage grid = paintGridMiniature();
    static const QImage sheet = paintSheetMiniature();
    static const QImage calendar = paintCalendarMiniature();
    return index == 2 ? sheet : index == 3 ? calendar : grid;
}

const QImage &OkButton()
{
    static const QImage image = paintButton(QColor(40, 80, 200), QStringLiteral("Ok"));
    return image;
}

const QImage &PdfButton()
{
    static const QImage image = paintButton(QColor(128, 128, 128), QStringLiteral("PDF"));
    return image;
}

const QImage &ExitButton()
{
    static const QImage image = paintButton(QColor(200, 30, 30), QStringLiteral("Exit"));
    return image;
}

} // namespace PrintPictures
