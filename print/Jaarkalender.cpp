/*
 * Draws the year calendar page: the year, the photo in its frame, then twelve month blocks, four
 * across and three down. The drawing calls share the printer's current position, font and colour,
 * so these are set before each Print. Everything about dates comes from Calendar; the code here
 * only turns cells into positions in twips. centredPart also serves the calendar miniature.
 */
#include "print/Calendar.h"
#include "print/Layouts.h"
#include "print/Printer.h"

namespace Layouts {

void DrawBox(Printer &printer, double x1, double y1, double x2, double y2)
{
    printer.Line(x1, y1, x2, y1, 0x000000);
    printer.Line(x2, y1, x2, y2, 0x000000);
    printer.Line(x2, y2, x1, y2, 0x000000);
    printer.Line(x1, y2, x1, y1, 0x000000);
}

// Compares the shapes and cuts only the side that is too long. A 4000 x 3000 picture in a 9800 x
// 6600 frame (shape 1.485) keeps its width and gets height 4000 / 1.485 = 2694, starting at (0,
// 153). qBound keeps a very thin part at least one pixel wide or high and within the picture.
QRect centredPart(QSize pictureSize, QSizeF frame)
{
    if (pictureSize.isEmpty() || frame.isEmpty())
        return {};
    const double frameShape = frame.width() / frame.height();
    QSize part = pictureSize;
    if (pictureSize.width() > pictureSize.height() * frameShape)
        part.setWidth(qBound(1, qRound(pictureSize.height() * frameShape), pictureSize.width()));
    else
        part.setHeight(qBound(1, qRound(pictureSize.width() / frameShape), pictureSize.height()));
    return QRect(QPoint((pictureSize.width() - part.width()) / 2, (pictureSize.height() - part.height()) / 2), part);
}

void PrintJaarkalender(Printer &printer, const QImage &photo, int year)
{
    const std::optional<Calendar::Year> info = Calendar::yearInfo(year);
    // Without a calendar for the year nothing at all is drawn.
    if (!info)
        return;
    const auto offsets = Calendar::monthOffsets(*info);
    const auto lengths = Calendar::monthLengths(*info);

    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontBold(true);
    printer.setFontSize(20);
    printer.setForeColor(0x000000);
    printer.setCurrentX(5220);
    printer.setCurrentY(450);
    printer.Print(year);

    printer.PaintPhoto(photo, centredPart(photo.size(), QSizeF(CalendarPhoto)), 900, 1050, CalendarPhoto.width(),
                       CalendarPhoto.height());
    // The frame lies 30 twips outside the photo on every side: 900 - 30 = 870 and 900 + 9800 + 30
    // = 10730.
    DrawBox(printer, 870, 1020, 10730, 7680);

    int x = 870, y = 8220;
    // x takes 870, 3375, 5880 and 8385; the next, 10890, is past 10000 and starts a new row.
    for (int m = 0; m < 12; ++m) {
        DrawBox(printer, x, y, x + 2310, y + 2400);
        printer.setCurrentX(x + 630);
        printer.setCurrentY(y + 30);
        printer.setFontSize(10);
        printer.setForeColor(0x202020);
        printer.Print(Calendar::MonthNames()[m]);
        printer.Line(x, y + 300, x + 2100, y + 300, 0x000000);
        for (int c = 0; c < 7; ++c) {
            DrawBox(printer, x + 330 * c, y + 300, x + 330 * c + 330, y + 600);
            printer.setCurrentX(x + 330 * c + 60);
            printer.setCurrentY(y + 360);
            printer.setFontSize(8);
            printer.setForeColor(0xc80000); // RGB(0, 0, 200)
            printer.Print(Calendar::WeekdayNames()[c]);
        }
        // Six rows of seven cells of 330 x 300, which end exactly at the block's edges: 7 * 330 =
        // 2310 and 600 + 6 * 300 = 2400.
        for (int j = 1; j <= 42; ++j) {
            const int c = (j - 1) % 7, r = (j - 1) / 7;
            DrawBox(printer, x + 330 * c, y + 600 + 300 * r, x + 330 * c + 330, y + 900 + 300 * r);
        }
        for (int j = 1; j <= 42; ++j) {
            const int c = (j - 1) % 7, r = (j - 1) / 7;
            // Sundays and Saturdays red, the other days grey.
            printer.setForeColor(j % 7 == 0 || j % 7 == 1 ? 0x0000be : 0x646464);
            printer.setCurrentX(x + 330 * c + 30);
            printer.setCurrentY(y + 645 + 300 * r);
            // A day of 0 marks a cell outside the month, which stays blank.
            if (const int day = Calendar::dayInCell(j, offsets[m], lengths[m]))
                printer.Print(day);
        }
        x += 2505;
        if (x > 10000) {
            y += 2580;
            x = 870;
        }
    }
}

} // namespace Layouts
