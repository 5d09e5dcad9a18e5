#include "assets/PrintPictures.h"
#include "print/Layouts.h"
#include "print/Printer.h"

namespace Layouts {

void PrintPostzegelvel(Printer &printer, const QImage &working)
{
    printer.PaintPicture(PrintPictures::Staand(), 30, 90, 11400, 16390);
    int x = 720, y = 690;
    for (int n = 1; n <= 42; ++n) {
        printer.PaintPicture(working, x, y, 1560, 2040);
        x += 1725;
        if (x > 10000) {
            x = 720;
            y += 2190;
        }
    }
}

void PrintPoster(Printer &printer, const QImage &working)
{
    printer.PaintPicture(working, 450, 450, 10590, 15390);
}

} // namespace Layouts
