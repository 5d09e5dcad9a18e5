/*
 * Prints the sheet of scalloped stamps: for each position the outline, then the picture inside it,
 * then face value and country. That order matters, as each covers what was drawn before it.
 */
#include "assets/PrintPictures.h"
#include "print/Layouts.h"
#include "print/Printer.h"

namespace Layouts {

void PrintKartelrandVel(Printer &printer, const SheetPictures &stamps, const QString &country, const QString &faceValue,
                        bool blackText)
{
    const QImage &outline = PrintPictures::Stamp1();
    const QList<QRect> positions = stampPositions(3);
    for (int n = 0; n < positions.size(); ++n) {
        const QRect &box = positions.at(n);
        // stampPositions gives the picture's box, 150 twips inside the outline on every side: 150
        // + 1485 + 150 = 1785 across and 150 + 1935 + 150 = 2235 down.
        const int x = box.x() - 150, y = box.y() - 150; // the outline's corner
        printer.PaintDrawing(outline.size(), x, y, 1785, 2235, PrintPictures::drawStamp1Marks);
        // The max avoids a remainder by zero for an empty list; value() then returns a null image.
        printer.PaintPicture(stamps.value(n % std::max<qsizetype>(1, stamps.size())), box.x(), box.y(), box.width(),
                             box.height());
        printer.setFontName(QStringLiteral("Arial"));
        printer.setFontBold(true);
        printer.setFontSize(10);
        printer.setForeColor(blackText ? 0x000000 : 0xffffff);
        printer.setCurrentX(x + 210);
        printer.setCurrentY(y + 210);
        printer.Print(QStringLiteral("€ ") + faceValue);
        printer.setCurrentX(x + 210);
        printer.setCurrentY(y + 1800);
        printer.Print(country);
    }
}

} // namespace Layouts
