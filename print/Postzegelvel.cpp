/*
 * Prints the plain stamp sheet and the poster, and holds the geometry of the stamp layouts. The
 * sheet printers take their boxes from stampPositions, which takes the size of each from stampBox,
 * so a changed measure moves what is printed. A layout without stamp positions gives an empty list
 * and 0 columns.
 */
#include "assets/PrintPictures.h"
#include "print/Layouts.h"
#include "print/Printer.h"

namespace Layouts {

void PrintPostzegelvel(Printer &printer, const SheetPictures &stamps)
{
    const QImage &grid = PrintPictures::Staand();
    // The grid goes first, so that the stamps are painted over it.
    printer.PaintDrawing(grid.size(), 30, 90, 11400, 16390, PrintPictures::drawStaandMarks);
    const QList<QRect> positions = stampPositions(1);
    for (int n = 0; n < positions.size(); ++n) {
        const QRect &box = positions.at(n);
        printer.PaintPicture(stamps.value(n % std::max<qsizetype>(1, stamps.size())), box.x(), box.y(), box.width(),
                             box.height());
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

// The shape at index i belongs to layout i + 1.
QList<QSizeF> stampBoxShapes()
{
    QList<QSizeF> shapes;
    for (int layout = 1; layout <= 4; ++layout)
        shapes.append(QSizeF(stampBox(layout)));
    return shapes;
}

// Steps through the grid in reading order. For layout 1, x runs from 720 to 9345 in steps of 1725;
// the next, 11070, is past lastX, so the seventh stamp starts at (720, 690 + 2190).
QList<QRect> stampPositions(int layout)
{
    // The sheets' own stepping: across until past the right edge, then down.
    struct Grid {
        // lastX must lie from the last column's left edge up to just before the next step, or the
        // number of columns changes.
        int count, left, top, stepX, stepY, lastX;
    };
    Grid grid;
    switch (layout) {
    case 1: grid = {42, 720, 690, 1725, 2190, 10000}; break;
    case 2: grid = {10, 4200, 3420, 1710, 2310, 12000}; break;
    case 3: grid = {42, 300 + 150, 300 + 150, 1800, 2235, 9990 + 150}; break; // inside each scalloped outline
    default: return {};
    }
    QList<QRect> positions;
    int x = grid.left, y = grid.top;
    for (int n = 1; n <= grid.count; ++n) {
        positions.append(QRect(QPoint(x, y), stampBox(layout)));
        x += grid.stepX;
        if (x > grid.lastX) {
            x = grid.left;
            y += grid.stepY;
        }
    }
    return positions;
}

// Must agree with the wrapping in stampPositions: 42 stamps in 6 columns make 7 rows, 10 in 5 make
// 2.
int sheetColumns(int layout)
{
    switch (layout) {
    case 1: return 6;
    case 2: return 5;
    case 3: return 6;
    default: return 0;
    }
}

} // namespace Layouts
