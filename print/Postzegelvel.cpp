#include "assets/PrintPictures.h"
#include "print/Layouts.h"
#include "print/Printer.h"

namespace Layouts {

void PrintPostzegelvel(Printer &printer, const QImage &working)
{
    const QImage &grid = PrintPictures::Staand();
    printer.PaintDrawing(grid.size(), 30, 90, 11400, 16390, PrintPictures::drawStaandMarks);
    int x = 720, y = 690;
    for (int n = 1; n <= 42; ++n) {
        printer.PaintPicture(working, x, y, PostzegelvelStamp.width(), PostzegelvelStamp.height());
        x += 1725;
        if (x > 10000) {
            x = 720;
            y += 2190;
        }
    }
}

void PrintPoster(Printer &printer, const QImage &working)
{
    printer.PaintPicture(working, 450, 450, PosterPicture.width(), PosterPicture.height());
}

QSize stampBox(int layout)
{
    switch (layout) {
    case 1: return PostzegelvelStamp;
    case 2: return PersoonlijkVelStamp;
    case 3: return KartelrandVelStamp;
    case 4: return PosterPicture;
    default: return QSize();
    }
}

} // namespace Layouts
