// Edge strengthens every difference between a pixel and its eight
// neighbours, in place; Contour turns flat areas into the base colour and
// edges into dark lines, from the unchanged source.
#include "filters/Arithmetic.h"
#include "filters/Filters.h"
#include "filters/NeighbourhoodPass.h"

namespace Filters {

void FilterEdge(const FilterRun &run, int strength)
{
    const ClampedQuotients edged(-8 * 255, (strength + 9) * 255, strength + 1);
    inPlaceWeighedPass(run, strength + 9, -1, edged);
}

void FilterContour(const FilterRun &run, quint32 baseColour)
{
    int red, green, blue;
    SplitRgb(baseColour, red, green, blue);
    const int base[3] = {blue, green, red};
    const PixelBuffer &s = run.source;
    const int t = run.reach();
    innerPass(run, [&](int c, int x, int y) {
        return Clamp255(8 * s.pixel(x, y)[c] - neighbourSum(s, c, x, y, t) + base[c]);
    });
}

} // namespace Filters
