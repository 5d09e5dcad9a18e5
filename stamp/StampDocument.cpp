#include "stamp/StampDocument.h"

#include "filters/EditMenu.h"
#include "filters/Filters.h"
#include "filters/Flips.h"
#include "filters/Replay.h"
#include "picture/SelectionCopy.h"
#include "picture/ZoomedPicture.h"

#include <QCoreApplication>

StampDocument::StampDocument(QImage placeholder, QObject *parent)
    : QObject(parent), m_picture(std::move(placeholder)),
      m_history(new StampHistory([this](const StampHistory::State &state) { show(state); }, this))
{
    connect(m_history, &StampHistory::changed, this, &StampDocument::historyChanged);
}

void StampDocument::show(const StampHistory::State &state)
{
    m_picture = state.picture;
    m_recipe = state.recipe;
    emit pictureChanged();
}

void StampDocument::record(const QString &what, StampHistory::State before, std::optional<StampStep> step)
{
    if (m_recipe && step)
        m_recipe->steps.append(*step);
    m_history->record(what, std::move(before), state());
}

void StampDocument::select(const QImage &view, QRect frame, int percent, QPoint scroll, bool turn)
{
    const StampHistory::State before = state();
    m_picture = SelectionCopy::workingPicture(view, frame, turn, ZoomedPicture::ViewGrey);
    emit pictureChanged();
    m_recipe = StampRecipe{ZoomedPicture::pictureArea(frame, percent, scroll), turn, {}};
    m_history->record(QCoreApplication::translate("StampDocument", "Selectie"), before, state());
}

void StampDocument::applyFilter(const Filters::MenuEntry &entry)
{
    // A run on the 127 x 163 picture takes about a millisecond: it ends
    // before the window handles anything else, so nothing can come between
    // its start and its result.
    const StampHistory::State before = state();
    StampStep step{StampStep::Filter, entry.filterNumber, entry.parameter, 0};
    if (entry.filterNumber == Filters::Contrast)
        step.meanBrightness = Filters::MeanBrightness(before.picture);
    Filters::ApplyFilter(entry.filterNumber, m_picture, entry.parameter);
    emit pictureChanged();
    record(QString::fromUtf8(entry.caption), before, step);
}

void StampDocument::flip(bool horizontal)
{
    const StampHistory::State before = state();
    if (horizontal)
        Filters::FlipHorizontal(m_picture);
    else
        Filters::FlipVertical(m_picture);
    emit pictureChanged();
    record(horizontal ? QStringLiteral("Horizontal") : QStringLiteral("Vertical"), before,
               StampStep{horizontal ? StampStep::FlipHorizontal : StampStep::FlipVertical});
}

void StampDocument::take(QImage picture, std::optional<StampRecipe> recipe)
{
    const StampHistory::State before = state();
    show({std::move(picture), std::move(recipe)});
    m_history->record(QCoreApplication::translate("StampDocument", "Zegel uit de bak"), before, state());
}

void StampDocument::undo()
{
    m_history->undo();
}

void StampDocument::redo()
{
    m_history->redo();
}

void StampDocument::startNewHistory()
{
    m_recipe.reset();
    m_history->clear();
}

void StampDocument::restore(QImage picture, std::optional<StampRecipe> recipe)
{
    m_history->clear();
    show({std::move(picture), std::move(recipe)});
}
