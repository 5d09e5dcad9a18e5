#include "assets/PrintPictures.h"
#include "print/Layouts.h"
#include "print/Printer.h"

namespace Layouts {

void PrintKartelrandVel(Printer &printer, const QImage &working, const QString &country, const QString &faceValue,
                        bool blackText)
{
    const QImage &outline = PrintPictures::Stamp1();
    int x = 300, y = 300;
    for (int n = 1; n <= 42; ++n) {
        printer.PaintDrawing(outline.size(), x, y, 1785, 2235, PrintPictures::drawStamp1Marks);
        printer.PaintPicture(working, x + 150, y + 150, KartelrandVelStamp.width(), KartelrandVelStamp.height());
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
        x += 1800;
        if (x > 9990) {
            x = 300;
            y += 2235;
        }
    }
}

} // namespace Layouts
