#pragma once
// The five page layouts, drawn through Printer in twips. The print job has
// set copies and orientation before and ends the document afterwards.
#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QSizeF>
#include <QString>

class Printer;

namespace Layouts {

// The size, in twips, each layout prints the working picture at: one stamp,
// or the poster. The calendar prints the photo instead.
constexpr QSize PostzegelvelStamp{1560, 2040};
constexpr QSize PersoonlijkVelStamp{1290, 1890};
constexpr QSize KartelrandVelStamp{1485, 1935};
constexpr QSize PosterPicture{10590, 15390};
// The one of layout 1..5; empty for the calendar.
QSize stampBox(int layout);
// The shapes of the boxes layouts 1 to 4 print a stamp in: what a stamp keeps of its photo prints in each.
QList<QSizeF> stampBoxShapes();

// Where layouts 1, 2 and 3 print the stamp of each position, in twips, in
// reading order; empty for the others. A sheet is sheetColumns across.
QList<QRect> stampPositions(int layout);
int sheetColumns(int layout);

// What the positions of a sheet print: position n (from 0, in reading
// order) the picture at n modulo their number. One picture fills the sheet.
using SheetPictures = QList<QImage>;

// 1: 42 stamps, 6 across and 7 down, over the perforation grid (portrait).
void PrintPostzegelvel(Printer &printer, const SheetPictures &stamps);
// 2: the ten-stamp template with the title line (landscape).
void PrintPersoonlijkVel(Printer &printer, const SheetPictures &stamps, const QString &title);
// 3: 42 stamps with scalloped edges, face value and country (portrait).
void PrintKartelrandVel(Printer &printer, const SheetPictures &stamps, const QString &country, const QString &faceValue,
                        bool blackText);

inline void PrintPostzegelvel(Printer &printer, const QImage &working)
{
    PrintPostzegelvel(printer, SheetPictures{working});
}
inline void PrintPersoonlijkVel(Printer &printer, const QImage &working, const QString &title)
{
    PrintPersoonlijkVel(printer, SheetPictures{working}, title);
}
inline void PrintKartelrandVel(Printer &printer, const QImage &working, const QString &country,
                               const QString &faceValue, bool blackText)
{
    PrintKartelrandVel(printer, SheetPictures{working}, country, faceValue, blackText);
}
// 4: the working picture as a poster (portrait).
void PrintPoster(Printer &printer, const QImage &working);
// 5: a year calendar with the loaded photo (portrait). The year must have a
// calendar (Calendar::yearInfo). The photo fills its frame unstretched: the
// largest centred part of it with the frame's shape is printed.
constexpr QSize CalendarPhoto{9800, 6600};
void PrintJaarkalender(Printer &printer, const QImage &photo, int year);
// The largest part of a picture of pictureSize with the shape of frame,
// centred: what fills the frame without stretching. Empty for an empty picture.
QRect centredPart(QSize pictureSize, QSizeF frame);

// The outline of a rectangle as four black lines: top, right, bottom, left.
void DrawBox(Printer &printer, double x1, double y1, double x2, double y2);

} // namespace Layouts
