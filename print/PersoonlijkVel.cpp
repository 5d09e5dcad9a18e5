#include "assets/PrintPictures.h"
#include "print/Layouts.h"
#include "print/Printer.h"

namespace Layouts {

void PrintPersoonlijkVel(Printer &printer, const QImage &working, const QString &title)
{
    const QImage &sheet = PrintPictures::SheetTemplate();
    printer.PaintDrawing(sheet.size(), 3300, 2250, 9630, 6900, PrintPictures::drawTemplateMarks);
    printer.Line(3285, 2250, 12930, 9150, 0x000000, true);
    int x = 4200, y = 3420;
    for (int n = 1; n <= 10; ++n) {
        printer.PaintPicture(working, x, y, PersoonlijkVelStamp.width(), PersoonlijkVelStamp.height());
        x += 1710;
        if (x > 12000) {
            x = 4200;
            y += 2310;
        }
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
