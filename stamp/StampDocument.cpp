/*
 * Holds the stamp being worked on in m_source and turns every edit of it into a step of m_history.
 * An edit copies m_source first, changes it, emits pictureChanged and then records the copy
 * together with the result. Undo and redo go to the history, which puts a state back through show.
 * Beside the picture, a state carries a recipe of the selection and the steps since, from which
 * SharpStamp can render it again.
 */
#include "stamp/StampDocument.h"

#include "filters/EditMenu.h"
#include "filters/Filters.h"
#include "filters/Flips.h"
#include "filters/Random.h"
#include "filters/Replay.h"
#include "picture/SelectionCopy.h"
#include "picture/ZoomedPicture.h"
#include "stamp/SharpStamp.h"

#include <QCoreApplication>

StampDocument::StampDocument(QImage placeholder, QObject *parent)
    : QObject(parent), m_history(new StampHistory([this](const StampHistory::State &state) { show(state); }, this))
{
    m_source.picture = std::move(placeholder);
    connect(m_history, &StampHistory::changed, this, &StampDocument::historyChanged);
    connect(m_history, &StampHistory::cleanChanged, this, &StampDocument::cleanChanged);
}

void StampDocument::show(const StampHistory::State &state)
{
    m_source = state;
    emit pictureChanged();
}

void StampDocument::record(const QString &what, StampHistory::State before, std::optional<StampStep> step)
{
    // A state without a recipe changes its picture only: there is no selection to replay the step
    // on. The step is added before recording, so the state after holds it and before does not.
    if (m_source.recipe && step)
        m_source.recipe->steps.append(*step);
    m_history->record(what, std::move(before), m_source);
}

void StampDocument::select(const QImage &view, QRect frame, int percent, QPoint scroll, bool turn,
                           const StampSource &photo)
{
    const StampHistory::State before = m_source;
    // The whole source goes in first; the picture and the recipe set below would otherwise be
    // overwritten by the photo's own.
    m_source = photo;
    m_source.picture = SelectionCopy::workingPicture(view, frame, turn, ZoomedPicture::ViewGrey);
    m_source.recipe = StampRecipe{ZoomedPicture::pictureArea(frame, percent, scroll), turn, {}};
    emit pictureChanged();
    m_history->record(QCoreApplication::translate("StampDocument", "Selectie"), before, m_source);
}

void StampDocument::frame(const QImage &photo, QRectF frame, bool turn, const StampSource &shown)
{
    const StampHistory::State before = m_source;
    m_source = shown;
    m_source.recipe = StampRecipe{frame, turn, {}};
    // At scale 1.0 and with no steps yet, this is the bare selection at 127 x 163 pixels.
    m_source.picture = SharpStamp::render(photo, *m_source.recipe, 1.0);
    emit pictureChanged();
    m_history->record(QCoreApplication::translate("StampDocument", "Kader kiezen"), before, m_source);
}

void StampDocument::applyFilter(const Filters::MenuEntry &entry)
{
    // A run on the 127 x 163 picture takes about a millisecond: it ends
    // before the window handles anything else, so nothing can come between
    // its start and its result.
    const StampHistory::State before = m_source;
    StampStep step{StampStep::Filter, entry.filterNumber, entry.parameter, 0};
    if (entry.filterNumber == Filters::Contrast)
        step.meanBrightness = Filters::MeanBrightness(before.picture);
    // Read before the filter runs, as its draws move the generator on and a replay must start from
    // the same state.
    if (Filters::drawsRandom(entry.filterNumber))
        step.randomState = Filters::Rnd().state();
    Filters::ApplyFilter(entry.filterNumber, m_source.picture, entry.parameter);
    emit pictureChanged();
    record(QString::fromUtf8(entry.caption), before, step);
}

void StampDocument::flip(bool horizontal)
{
    const StampHistory::State before = m_source;
    if (horizontal)
        Filters::FlipHorizontal(m_source.picture);
    else
        Filters::FlipVertical(m_source.picture);
    emit pictureChanged();
    record(horizontal ? QStringLiteral("Horizontal") : QStringLiteral("Vertical"), before,
           StampStep{horizontal ? StampStep::FlipHorizontal : StampStep::FlipVertical});
}

void StampDocument::take(const StampSource &kept)
{
    const StampHistory::State before = m_source;
    show(kept);
    m_history->record(QCoreApplication::translate("StampDocument", "Zegel uit de bak"), before, m_source);
}

void StampDocument::undo()
{
    m_history->undo();
}

void StampDocument::redo()
{
    m_history->redo();
}

void StampDocument::changeEveryState(const std::function<void(StampSource &)> &change)
{
    // The history holds its own copies of the states, so the current one is changed separately.
    change(m_source);
    m_history->changeEveryState(change);
    emit pictureChanged();
}

void StampDocument::startNewHistory()
{
    m_history->clear();
}

void StampDocument::restore(StampSource source)
{
    m_history->clear();
    show(source);
}

void StampDocument::keepOnlyPrintedParts(const QImage &photo, const QList<QSizeF> &boxShapes)
{
    if (photo.isNull())
        return;
    // One part for every state cut from that photo, the union of what each
    // prints: the states keep sharing one picture, and their recipes move
    // onto it together.
    QRect part;
    const auto printedOf = [&](const StampSource &state) {
        // Copies of a QImage share a cache key until one is altered, so this finds the states of
        // the same photo without comparing pixels.
        if (state.recipe && state.photo.cacheKey() == photo.cacheKey())
            part |= SharpStamp::printedPart(*state.recipe, boxShapes, photo.size());
    };
    printedOf(m_source);
    m_history->changeEveryState([&](StampSource &state) { printedOf(state); });
    if (part.isEmpty() || part == photo.rect())
        return;
    const QImage kept = photo.copy(part);
    const auto moveOnto = [&](StampSource &state) {
        if (state.photo.cacheKey() != photo.cacheKey())
            return;
        state.photo = kept;
        state.photoOrigin += part.topLeft();
        // Origin and selection shift by opposite amounts: with part starting at (200, 100), a
        // selection at (250, 180) moves to (50, 80) while the origin grows by (200, 100), so their
        // sum still names the same place.
        if (state.recipe)
            state.recipe->selection.translate(-QPointF(part.topLeft()));
    };
    moveOnto(m_source);
    m_history->changeEveryState(moveOnto);
}
