#include "stamp/SharpStamp.h"

#include "stamp/CellMatch.h"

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

std::optional<double> scale(const StampRecipe &recipe, QSizeF printedInches, int dpi)
{
    if (recipe.selection.isEmpty() || printedInches.isEmpty() || dpi <= 0)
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

namespace {

// Where an extent of length grown starts along one axis of a photo of
// length photo: centred on the selection [from, to], then moved back inside
// the photo as far as it can go while it still holds the whole selection.
// Longer than the photo (and the selection), it is cut to the photo.
std::pair<double, double> placed(double from, double to, double grown, double photo)
{
    if (grown > photo)
        return {std::min(from, 0.0), std::max(to, photo)};
    double start = (from + to - grown) / 2;
    start = std::clamp(start, 0.0, photo - grown);
    start = std::clamp(start, to - grown, from);
    return {start, start + grown};
}

} // namespace

QRectF boxedSelection(const StampRecipe &recipe, QSizeF boxShape, QSize photoSize)
{
    const QRectF &selection = recipe.selection;
    if (boxShape.isEmpty() || selection.isEmpty())
        return selection;
    // In the stamp's own orientation: a turned selection's height is the stamp's width.
    const QSizeF held = upright(selection.size(), recipe.turned);
    const double shape = boxShape.width() / boxShape.height();
    const QSizeF grown = held.width() / held.height() < shape ? QSizeF(held.height() * shape, held.height())
                                                              : QSizeF(held.width(), held.width() / shape);
    const QSizeF inPhoto = upright(grown, recipe.turned);
    const auto [left, right] = placed(selection.left(), selection.right(), inPhoto.width(), photoSize.width());
    const auto [top, bottom] = placed(selection.top(), selection.bottom(), inPhoto.height(), photoSize.height());
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

QRect printedPart(const StampRecipe &recipe, const QList<QSizeF> &boxShapes, QSize photoSize)
{
    // What reaches past the photo's edges shows grey and needs nothing kept.
    QRect part = recipe.selection.toAlignedRect();
    for (QSizeF shape : boxShapes)
        part |= boxedSelection(recipe, shape, photoSize).toAlignedRect();
    return part & QRect(QPoint(0, 0), photoSize);
}

namespace {

// Where the selection lies in a rendition of area (the selection grown to a
// box) that is size pixels with the selection's stamp stampSize pixels,
// turned and flipped as recipe is.
QRect selectionInRendition(const StampRecipe &recipe, const QRectF &area, QSize size, QSize stampSize)
{
    const QRectF &selection = recipe.selection;
    // A quarter turn clockwise puts the photo's bottom at the stamp's left.
    const double left = recipe.turned ? (area.bottom() - selection.bottom()) / area.height()
                                      : (selection.left() - area.left()) / area.width();
    const double top = recipe.turned ? (selection.left() - area.left()) / area.width()
                                     : (selection.top() - area.top()) / area.height();
    QRect part(QPoint(int(std::lround(left * size.width())), int(std::lround(top * size.height()))), stampSize);
    for (const StampStep &step : recipe.steps) {
        if (step.kind == StampStep::FlipHorizontal)
            part.moveLeft(size.width() - part.left() - part.width());
        else if (step.kind == StampStep::FlipVertical)
            part.moveTop(size.height() - part.top() - part.height());
    }
    return part;
}

bool replaysNeighbourhoods(const StampRecipe &recipe)
{
    return std::any_of(recipe.steps.begin(), recipe.steps.end(), [](const StampStep &step) {
        return step.kind == StampStep::Filter && Filters::replayOf(step.filterNumber) == Filters::Replay::Scaled;
    });
}

} // namespace

QImage render(const QImage &photo, const StampRecipe &recipe, double scale, QSizeF boxShape, const QImage &shown)
{
    const QSize stampSize(int(std::lround(WorkingWidth * scale)), int(std::lround(WorkingHeight * scale)));
    const QRectF area = boxShape.isEmpty() ? recipe.selection : boxedSelection(recipe, boxShape, photo.size());
    // As many pixels per photo pixel as the stamp of the selection alone has.
    const QSizeF growth = upright(
        QSizeF(area.width() / recipe.selection.width(), area.height() / recipe.selection.height()), recipe.turned);
    const QSize size(int(std::lround(stampSize.width() * growth.width())),
                     int(std::lround(stampSize.height() * growth.height())));
    QImage stamp =
        AreaResample::average(photo, area, recipe.turned ? size.transposed() : size, ZoomedPicture::ViewGrey);
    if (recipe.turned)
        stamp = SelectionCopy::turnClockwise(stamp);
    const double blockScale = double(stampSize.width()) / WorkingWidth;
    for (const StampStep &step : recipe.steps) {
        switch (step.kind) {
        case StampStep::FlipHorizontal: Filters::FlipHorizontal(stamp); break;
        case StampStep::FlipVertical: Filters::FlipVertical(stamp); break;
        case StampStep::Filter:
            Filters::ReplayFilter(step.filterNumber, step.parameter, step.meanBrightness, step.randomState, blockScale,
                                  stamp);
            break;
        }
    }
    if (!shown.isNull() && replaysNeighbourhoods(recipe))
        CellMatch::toWorking(stamp, selectionInRendition(recipe, area, stamp.size(), stampSize), shown);
    return stamp;
}

int pixelsPerInch(QSizeF selection, bool turned, QSizeF printedInches)
{
    const QSizeF held = upright(selection, turned);
    return int(std::floor(std::min(held.width() / printedInches.width(), held.height() / printedInches.height())));
}

} // namespace SharpStamp
