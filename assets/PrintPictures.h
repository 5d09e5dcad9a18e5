#pragma once
// The stock pictures of the print window and the page layouts, painted in
// code on first use, with their lines and frames where the layouts rely on them.
#include <QImage>

class QPainter;

namespace PrintPictures {

// The perforation grid of the 42-stamp sheet, 902 x 1602: dotted lines at
// x = 47, 183.5, 319.5, 456, 592.5, 729, 866 and
// y = 52, 266, 479.5, 693.5, 907.5, 1122, 1336, 1550.
const QImage &Staand();
// The personal sheet template, 900 x 638: two rows of five frames between
// dotted lines, face values and country names, swatches, an empty title band.
const QImage &SheetTemplate();
// One stamp outline with a scalloped edge, 119 x 149, inner frame at x = 9
// and 109, y = 9 and 139.
const QImage &Stamp1();
// The three preview backgrounds, 130 x 180: grid (1), sheet (2), calendar (3).
// The calendar's year is left out: drawCalendarYear writes it in.
const QImage &Img(int index);
void drawCalendarYear(QImage &miniature, int year);
// The marks of Staand, SheetTemplate and Stamp1 for a printed page: the same
// geometry as the pictures, in their pixel coordinates, drawn as lines,
// shapes and text that stay sharp at any resolution. The caller's painter
// maps the picture's pixels onto the page.
void drawStaandMarks(QPainter &painter);
void drawTemplateMarks(QPainter &painter);
void drawStamp1Marks(QPainter &painter);

// The print window's buttons, 40 x 30.
const QImage &OkButton();
const QImage &ExitButton();
const QImage &PdfButton();

} // namespace PrintPictures
