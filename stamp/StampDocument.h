#pragma once
// The stamp picture ("Orgineel") as a document: the 127 x 163 working
// picture, the recipe that made it from the photo, and its history. A
// selection, a filter or a flip is one step that enters the history when it
// took effect. A filter runs to its end before the window handles the next
// command.
#include "stamp/StampHistory.h"

#include <QImage>
#include <QObject>
#include <QRect>
#include <optional>

namespace Filters {
struct MenuEntry;
}

class StampDocument : public QObject
{
    Q_OBJECT
public:
    explicit StampDocument(QImage placeholder, QObject *parent = nullptr);

    const QImage &picture() const { return m_picture; }
    // How the picture was made from the photo loaded now; none for the
    // placeholder and for a picture made from an earlier photo.
    const std::optional<StampRecipe> &recipe() const { return m_recipe; }

    // The frame's pixels of view, shown at percent from scroll, turned a
    // quarter clockwise when asked, stretched to the working picture.
    void select(const QImage &view, QRect frame, int percent, QPoint scroll, bool turn);
    void applyFilter(const Filters::MenuEntry &entry);
    void flip(bool horizontal);

    // A kept stamp as the working picture again: one step in the history.
    // recipe as it applies to the photo loaded now, if at all.
    void take(QImage picture, std::optional<StampRecipe> recipe);

    void undo();
    void redo();
    bool canUndo() const { return m_history->canUndo(); }
    bool canRedo() const { return m_history->canRedo(); }

    // A new photo: the picture stays, but what made it belongs to the photo
    // that is gone, and its history starts empty.
    void startNewHistory();
    // A stamp kept before (a design opened): picture and recipe as they
    // were, with an empty history.
    void restore(QImage picture, std::optional<StampRecipe> recipe);

signals:
    void pictureChanged();
    void historyChanged();

private:
    StampHistory::State state() const { return {m_picture, m_recipe}; }
    void show(const StampHistory::State &state);
    void record(const QString &what, StampHistory::State before, std::optional<StampStep> step);

    QImage m_picture;
    std::optional<StampRecipe> m_recipe;
    StampHistory *m_history;
};
