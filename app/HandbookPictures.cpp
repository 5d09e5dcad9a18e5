/*
 * Draws illustrations in memory from one painted landscape. samplePhoto() paints it, stampOf()
 * cuts the stamp from SampleFrame, and the picture functions combine photo, stamp, filters and
 * Preview sheets on a white canvas with arrows and frames. Stamps, filters and sheets come from
 * the program's own functions, so a change there shows in the pictures too. The layouts count on a
 * stamp of 127 x 163 pixels, and each call draws its picture anew.
 */
#include "app/HandbookPictures.h"

#include "filters/Filters.h"
#include "filters/Flips.h"
#include "picture/SelectionCopy.h"
#include "picture/ZoomedPicture.h"
#include "print/Preview.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace HandbookPictures {

namespace {

const QColor Paper(255, 255, 255);
// Integer division rounds down: 127 * 6 / 5 is 152 and 163 * 6 / 5 is 195, so the frame is about a
// fifth larger than the stamp.
const QRect SampleFrame(180, 70, 127 * 6 / 5, 163 * 6 / 5); // the stamp's proportions

QImage canvas(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    // A new QImage has undefined contents, so it is filled before anything is drawn.
    picture.fill(Paper);
    return picture;
}

// An arrow from one point to another, for "this becomes that".
void arrow(QPainter &painter, QPointF from, QPointF to)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(60, 60, 60), 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(from, to);
    // This line runs from the tip back to the start, so both wings begin at the tip. For an arrow
    // to the right its angle is 180, and the wings point to 210 and 150 degrees.
    const QLineF back(to, from);
    QLineF wing = back;
    wing.setLength(12);
    for (const double angle : {30.0, -30.0}) {
        QLineF side = wing;
        side.setAngle(back.angle() + angle);
        painter.drawLine(side);
    }
    painter.restore();
}

// The frame as the view draws a selection: dashes that show on light and dark.
void selectionFrame(QPainter &painter, QRect frame)
{
    painter.save();
    // The solid white line goes first; the black dashes drawn over it leave white in their gaps.
    painter.setPen(QPen(Qt::white, 1));
    painter.drawRect(frame);
    painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
    painter.drawRect(frame);
    painter.restore();
}

void mousePointer(QPainter &painter, QPointF tip)
{
    QPainterPath pointer;
    // The outline starts at its tip in (0, 0), so the translation below puts the tip exactly on
    // the given point.
    pointer.moveTo(0, 0);
    pointer.lineTo(0, 17);
    pointer.lineTo(4.5, 13);
    pointer.lineTo(8, 20);
    pointer.lineTo(10.5, 19);
    pointer.lineTo(7, 12);
    pointer.lineTo(12, 12);
    pointer.closeSubpath();
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.translate(tip);
    painter.setPen(QPen(Qt::black, 1));
    painter.setBrush(Qt::white);
    painter.drawPath(pointer);
    painter.restore();
}

// The stamp the program cuts from the sample photo's frame.
QImage stampOf(const QImage &photo)
{
    return SelectionCopy::workingPicture(photo, SampleFrame, false, ZoomedPicture::ViewGrey);
}

// The stamp through one of the Bewerken menu's filters.
QImage filtered(QImage picture, int filterNumber, int parameter)
{
    // The filter works in place on the by-value copy, so the caller's stamp stays unchanged for
    // the next filter.
    Filters::ApplyFilter(filterNumber, picture, parameter);
    return picture;
}

void framedPicture(QPainter &painter, QPoint at, const QImage &picture)
{
    painter.drawImage(at, picture);
    painter.setPen(QColor(120, 120, 120));
    // The outline lies one pixel outside the picture on each side, so callers must leave that
    // pixel free on their canvas.
    painter.drawRect(QRect(at, picture.size()).adjusted(-1, -1, 0, 0));
}

} // namespace

// Paints from back to front: sky, sun, hills, mill and tulips. Later shapes cover earlier ones, so
// the order matters.
QImage samplePhoto()
{
    QImage photo(480, 360, QImage::Format_RGB32);
    QPainter painter(&photo);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 220);
    sky.setColorAt(0, QColor(70, 130, 210));
    sky.setColorAt(1, QColor(190, 220, 245));
    painter.fillRect(photo.rect(), sky);
    QRadialGradient sun(QPointF(360, 80), 46);
    sun.setColorAt(0, QColor(255, 240, 150));
    sun.setColorAt(0.6, QColor(255, 205, 60));
    // The same colour with zero alpha lets the sun's edge fade into the sky.
    sun.setColorAt(1, QColor(255, 205, 60, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sun);
    painter.drawEllipse(QPointF(360, 80), 46, 46);
    QPainterPath farHills;
    farHills.moveTo(0, 220);
    farHills.cubicTo(120, 150, 220, 170, 300, 205);
    farHills.cubicTo(370, 235, 430, 160, 480, 180);
    farHills.lineTo(480, 360);
    farHills.lineTo(0, 360);
    painter.setBrush(QColor(90, 150, 90));
    painter.drawPath(farHills);
    QPainterPath nearHills;
    nearHills.moveTo(0, 290);
    nearHills.cubicTo(150, 230, 300, 300, 480, 250);
    nearHills.lineTo(480, 360);
    nearHills.lineTo(0, 360);
    painter.setBrush(QColor(60, 120, 50));
    painter.drawPath(nearHills);
    // A windmill on the far hill.
    painter.setBrush(QColor(120, 80, 50));
    painter.drawPolygon(QPolygonF({QPointF(228, 250), QPointF(262, 250), QPointF(254, 170), QPointF(236, 170)}));
    painter.setBrush(QColor(90, 60, 40));
    painter.drawEllipse(QPointF(245, 165), 9, 9);
    painter.setPen(QPen(QColor(245, 245, 235), 7, Qt::SolidLine, Qt::FlatCap));
    for (const double angle : {20.0, 110.0, 200.0, 290.0}) {
        QLineF sail(QPointF(245, 165), QPointF(245, 100));
        // setAngle() keeps the hub and the length of 65, so the four sails differ only by quarter
        // turns.
        sail.setAngle(angle);
        painter.drawLine(sail);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(230, 60, 60));
    // The centres run from x = 40 to 40 + 13 * 31 = 443, in three rows at y = 318, 327 and 336.
    for (int i = 0; i < 14; ++i) // tulips
        painter.drawEllipse(QPointF(40 + i * 31, 318 + (i % 3) * 9), 6, 8);
    return photo;
}

QImage selecting()
{
    // Photo, a gap of 60 for the arrow, the stamp and a margin of 20 make 687 pixels. The stamp
    // starts at x = 540 and y = 180 - 81 = 99.
    QImage picture = canvas(480 + 60 + 127 + 20, 360);
    QPainter painter(&picture);
    const QImage photo = samplePhoto();
    painter.drawImage(0, 0, photo);
    selectionFrame(painter, SampleFrame);
    mousePointer(painter, SampleFrame.bottomRight());
    arrow(painter, QPointF(492, 180), QPointF(532, 180));
    framedPicture(painter, QPoint(480 + 60, 180 - 163 / 2), stampOf(photo));
    return picture;
}

QImage editing()
{
    const QImage stamp = stampOf(samplePhoto());
    QImage flipped = stamp;
    Filters::FlipHorizontal(flipped);
    const QImage steps[] = {stamp, filtered(stamp, Filters::Grayscale, 0), filtered(stamp, Filters::Relief, 0),
                            filtered(stamp, Filters::Aquarel, 0), flipped};
    const int gap = 24;
    // The extra 2 pixels hold the outer frame lines. The width is 635 + 96 + 2 = 733; the last
    // stamp starts at 605 and its frame ends on pixel 732.
    QImage picture = canvas(5 * 127 + 4 * gap + 2, 163 + 2);
    QPainter painter(&picture);
    for (int i = 0; i < 5; ++i)
        framedPicture(painter, QPoint(1 + i * (127 + gap), 1), steps[i]);
    return picture;
}

QImage layouts()
{
    const int gap = 14;
    QImage picture = canvas(5 * Preview::Width + 4 * gap, Preview::Height);
    QPainter painter(&picture);
    const QImage photo = samplePhoto();
    const QImage stamp = stampOf(photo);
    for (int layout = 1; layout <= 5; ++layout)
        painter.drawImage((layout - 1) * (Preview::Width + gap), 0, Preview::draw(layout, stamp, photo));
    return picture;
}

QImage tray()
{
    const QImage photo = samplePhoto();
    const QImage stamp = stampOf(photo);
    QImage mirrored = stamp;
    Filters::FlipVertical(mirrored);
    // Four different stamps, so the sheet on the right visibly takes its pictures from the row on
    // the left.
    const Layouts::SheetPictures kept = {stamp, filtered(stamp, Filters::Grayscale, 0),
                                         filtered(stamp, Filters::SwapColors, 1), mirrored};
    // The height follows the stamp's proportions: 48 * 163 / 127 gives 61 after rounding down.
    const int small = 48, smallHeight = small * 163 / 127;
    QImage picture = canvas(4 * (small + 6) + 60 + Preview::Width, Preview::Height);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const int top = (Preview::Height - smallHeight) / 2;
    for (int i = 0; i < kept.size(); ++i)
        framedPicture(painter, QPoint(1 + i * (small + 6), top),
                      kept[i].scaled(small, smallHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    // Four places of 54 and a gap of 60 put the sheet at 276; the arrow runs from 226 to 266. This
    // must match the canvas width above.
    const int sheetLeft = 4 * (small + 6) + 60;
    arrow(painter, QPointF(sheetLeft - 50, Preview::Height / 2), QPointF(sheetLeft - 10, Preview::Height / 2));
    painter.drawImage(sheetLeft, 0, Preview::draw(1, kept, photo));
    return picture;
}

QImage fitting()
{
    // A photo twice the view's size, as the view shows it at 100 % and at
    // the zoom that fits; both views drawn at half size.
    const QImage big = samplePhoto().scaled(480 * 2, 360 * 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    const QSize view(480, 360), shownView = view / 2;
    // At 100 % the view shows only the top left 480 x 360 of the 960 x 720 photo.
    const QImage corner = big.copy(QRect(QPoint(0, 0), view));
    const int fit = ZoomedPicture::fittingPercent(big.size(), view);
    QImage whole(view, QImage::Format_RGB32);
    whole.fill(ZoomedPicture::ViewGrey);
    // The temporary painter ends with this statement, so the image is finished before it is scaled
    // below. value_or() falls back to the view's size when zoomedSize() gives none.
    QPainter(&whole).drawImage(0, 0,
                               big.scaled(ZoomedPicture::zoomedSize(big.size(), fit).value_or(view),
                                          Qt::KeepAspectRatio, Qt::SmoothTransformation));
    QImage picture = canvas(2 * shownView.width() + 60, shownView.height() + 2);
    QPainter painter(&picture);
    framedPicture(painter, QPoint(1, 1), corner.scaled(shownView, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    arrow(painter, QPointF(shownView.width() + 12, shownView.height() / 2),
          QPointF(shownView.width() + 48, shownView.height() / 2));
    // The left edge is 240 + 59 = 299, so the picture ends at 538 and its frame on pixel 539, the
    // last column of the 540 wide canvas.
    framedPicture(painter, QPoint(shownView.width() + 59, 1),
                  whole.scaled(shownView, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    return picture;
}

} // namespace HandbookPictures
