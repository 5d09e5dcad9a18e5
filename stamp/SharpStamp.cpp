#include "stamp/SharpStamp.h"

#include "filters/Flips.h"
#include "filters/Replay.h"
#include "picture/AreaResample.h"
#include "picture/SelectionCopy.h"
#include "picture/ZoomedPicture.h"

#include <algorithm>
#include <cmath>

namespace SharpStamp {

namespace {

using SelectionCopy::WorkingHeight;
using SelectionCopy::WorkingWidth;

// The selection as it lies in the stamp: turned, its width is the stamp's height.
QSizeF upright(QSizeF selection, bool turned)
{
    return turned ? selection.transposed() : selection;
}

} // namespace

bool replayable(const StampRecipe &recipe)
{
    return std::none_of(recipe.steps.begin(), recipe.steps.end(), [](const StampStep &step) {
        return step.kind == StampStep::Filter && Filters::replayOf(step.filterNumber) == Filters::Replay::Impossible;
    });
}

std::optional<double> scale(const StampRecipe &recipe, QSizeF printedInches, int dpi)
{
    if (!replayable(recipe) || recipe.selection.isEmpty() || printedInches.isEmpty() || dpi <= 0)
        return std::nullopt;
    const double ppi = std::min(dpi, MaxPixelsPerInch);
    const double wanted =
        std::max(printedInches.width() * ppi / WorkingWidth, printedInches.height() * ppi / WorkingHeight);
    const QSizeF held = upright(recipe.selection.size(), recipe.turned);
    const double available = std::min(held.width() / WorkingWidth, held.height() / WorkingHeight);
    const double result = std::min(wanted, available);
    if (result <= 1.0)
        return std::nullopt;
    return result;
}

QImage render(const QImage &photo, const StampRecipe &recipe, double scale)
{
    const QSize size(int(std::lround(WorkingWidth * scale)), int(std::lround(WorkingHeight * scale)));
    QImage stamp = AreaResample::average(photo, recipe.selection, recipe.turned ? size.transposed() : size,
                                         ZoomedPicture::ViewGrey);
    if (recipe.turned)
        stamp = SelectionCopy::turnClockwise(stamp);
    const double blockScale = double(size.width()) / WorkingWidth;
    for (const StampStep &step : recipe.steps) {
        switch (step.kind) {
        case StampStep::FlipHorizontal: Filters::FlipHorizontal(stamp); break;
        case StampStep::FlipVertical: Filters::FlipVertical(stamp); break;
        case StampStep::Filter:
            Filters::ReplayFilter(step.filterNumber, step.parameter, step.meanBrightness, blockScale, stamp);
            break;
        }
    }
    return stamp;
}

int pixelsPerInch(QSizeF selection, bool turned, QSizeF printedInches)
{
    const QSizeF held = upright(selection, turned);
    return int(std::floor(std::min(held.width() / printedInches.width(), held.height() / printedInches.height())));
}

} // namespace SharpStamp
