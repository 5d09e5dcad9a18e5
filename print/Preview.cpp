/*
 * Draws the small picture of each layout for the print window and gives the layout its name.
 * draw() starts from a plain or ready-made background, puts a Printer on it and paints the stamps
 * or the photo at positions of its own, not those of Layouts::stampPositions. The calendar does
 * share centredPart with the page, so that its miniature shows the same middle of the photo.
 */
#include "print/Preview.h"

#include "assets/PrintPictures.h"
#include "platform/Surface.h"

#include "print/Printer.h"

#include <QCoreApplication>

namespace Preview {

QString layoutName(int layout)
{
    switch (layout) {
    case 2: return QCoreApplication::translate("Preview", "Persoonlijk postzegelvel met 10 zegels en tekstregel");
    case 3: return QCoreApplication::translate("Preview", "Postzegelvel met afbeelding en kartelrand");
    case 4: return QCoreApplication::translate("Preview", "Afbeelding in poster formaat.");
    case 5: return QCoreApplication::translate("Preview", "Jaarkalender met ingeladen foto");
    // Layout 1, and the answer for an unknown number.
    default: return QCoreApplication::translate("Preview", "Postzegelvel met afbeelding");
    }
}

QImage draw(int layout, const QImage &working, const QImage &photo, int year)
{
    return draw(layout, Layouts::SheetPictures{working}, photo, year);
}

QImage draw(int layout, const Layouts::SheetPictures &stamps, const QImage &photo, int year)
{
    // Takes n from 1, as the loops below count, so stamp(1) is the first picture; the list repeats
    // when it is shorter than the sheet.
    const auto stamp = [&stamps](int n) { return stamps.value((n - 1) % std::max<qsizetype>(1, stamps.size())); };
    QImage preview = Surface::make(Width, Height, QColor(240, 240, 230));
    // copy() gives the preview pixels of its own, so that drawing on it leaves the source picture
    // as it was.
    if (layout == 1 || layout == 2 || layout == 5)
        preview = PrintPictures::Img(layout == 1 ? 1 : layout == 2 ? 2 : 3).copy();
    if (layout == 5)
        PrintPictures::drawCalendarYear(preview, year);
    // The miniatures go through the same printer layer as the pages: positions
    // in preview pixels, sizes in twips at 15 twips per pixel.
    Printer printer(preview);
    const auto paint = [&](const QImage &picture, double x, double y, double widthTwips, double heightTwips) {
        printer.PaintPicture(picture, Surface::twips(1) * x, Surface::twips(1) * y, widthTwips, heightTwips);
    };
    switch (layout) {
    case 1: {
        int x = 7, y = 7;
        for (int n = 1; n <= 42; ++n) {
            // 240 x 330 twips is 16 x 22 pixels, which leaves gaps of 4 and 2 pixels at steps of
            // 20 and 24.
            paint(stamp(n), x, y, 240, 330);
            x += 20;
            if (n % 6 == 0) {
                x = 7;
                y += 24;
            }
        }
        break;
    }
    case 2: {
        int x = 42, y = 41;
        for (int n = 1; n <= 10; ++n) {
            paint(stamp(n), x, y, 345, 225);
            x += 28;
            // Two columns, at 42 and 70; the next step, 98, starts a new row, so ten stamps take
            // five rows.
            if (x > 70) {
                x = 42;
                y += 22;
            }
        }
        break;
    }
    case 3: {
        const QImage &outline = PrintPictures::Stamp1();
        int x = 6, y = 6;
        for (int n = 1; n <= 42; ++n) {
            // The outline's own 119 x 149 pixels, scaled by 294/1905 across and 400/2445 down.
            paint(outline, x, y, Surface::twips(outline.width()) * 294.0 / 1905.0,
                  Surface::twips(outline.height()) * 400.0 / 2445.0);
            // 12 x 18 pixels, painted after the outline to lie on top of it.
            paint(stamp(n), x + 2, y + 2, 180, 270);
            x += 20;
            if (n % 6 == 0) {
                x = 6;
                y += 24;
            }
        }
        break;
    }
    // 120 x 170 pixels at (5, 5), which leaves a border of 5 pixels all round in 130 x 180.
    case 4: paint(stamp(1), 5, 5, 1800, 2550); break;
    case 5: {
        // What the page prints of the photo, narrowed further to the
        // miniature's own shape: never stretched, and nothing the page leaves out.
        const QSizeF box(1485, 885);
        const QRect printed = Layouts::centredPart(photo.size(), QSizeF(Layouts::CalendarPhoto));
        // The second part is measured from the corner of the first, so it is moved back into photo
        // coordinates. For a 4000 x 3000 photo, printed is 4000 x 2694 from y = 153; shown is 4000
        // x 2384, 155 lower, from y = 308.
        const QRect shown = Layouts::centredPart(printed.size(), box).translated(printed.topLeft());
        printer.PaintPhoto(photo, shown, Surface::twips(1) * 15, Surface::twips(1) * 20, box.width(), box.height());
        break;
    }
    default: break;
    }
    // The document is ended before the finished image is handed out.
    printer.EndDoc();
    return preview;
}

} // namespace Preview
