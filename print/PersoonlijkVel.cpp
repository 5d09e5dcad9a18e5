/*
 * Prints the landscape sheet of ten stamps: first the template, then the pictures over it, and the
 * title last in the space above them.
 */
#include "assets/PrintPictures.h"
#include "print/Layouts.h"
#include "print/Printer.h"

namespace Layouts {

void PrintPersoonlijkVel(Printer &printer, const SheetPictures &stamps, const QString &title)
{
    const QImage &sheet = PrintPictures::SheetTemplate();
    printer.PaintDrawing(sheet.size(), 3300, 2250, 9630, 6900, PrintPictures::drawTemplateMarks);
    // The end point is the template's bottom right corner: 3300 + 9630 = 12930 and 2250 + 6900 =
    // 9150.
    printer.Line(3285, 2250, 12930, 9150, 0x000000, true);
    const QList<QRect> positions = stampPositions(2);
    for (int n = 0; n < positions.size(); ++n) {
        const QRect &box = positions.at(n);
        // With three pictures, positions 0 to 9 show 0, 1, 2, 0, 1, 2 and so on; the max keeps the
        // remainder defined for an empty list.
        printer.PaintPicture(stamps.value(n % std::max<qsizetype>(1, stamps.size())), box.x(), box.y(), box.width(),
                             box.height());
    }
    printer.setFontName(QStringLiteral("Arial"));
    printer.setFontBold(true);
    printer.setFontSize(26);
    printer.setForeColor(0x78a078); // RGB(120, 160, 120)
    printer.setCurrentX(6000);
    printer.setCurrentY(2460);
    printer.Print(title);
}

} // namespace Layouts
