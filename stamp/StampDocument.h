#pragma once
// The stamp picture ("Orgineel") as a document: the 127 x 163 working
// picture, what prints it sharp (the recipe and the photo it reads) and its
// history. A selection, a filter or a flip is one step that enters the
// history when it took effect. A filter runs to its end before the window
// handles the next command.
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

    const StampSource &source() const { return m_source; }
    const QImage &picture() const { return m_source.picture; }
    // How the picture was made from its photo; none for the placeholder and
    // for a picture that prints as shown.
    const std::optional<StampRecipe> &recipe() const { return m_source.recipe; }

    // The frame's pixels of view, shown at percent from scroll, turned a
    // quarter clockwise when asked, stretched to the working picture. photo
    // is the photo shown (its picture and recipe are not read).
    void select(const QImage &view, QRect frame, int percent, QPoint scroll, bool turn, const StampSource &photo = {});
    // The part frame of photo (its pixels), turned a quarter clockwise when
    // asked, as the working picture: a frame the program chose, one step in
    // the history. photo is shown as select's.
    void frame(const QImage &photo, QRectF frame, bool turn, const StampSource &shown = {});
    void applyFilter(const Filters::MenuEntry &entry);
    void flip(bool horizontal);

    // A kept stamp as the working picture again, with what prints it: one step in the history.
    void take(const StampSource &kept);

    void undo();
    void redo();
    bool canUndo() const { return m_history->canUndo(); }
    bool canRedo() const { return m_history->canRedo(); }
    bool isClean() const { return m_history->isClean(); }
    void setClean() { m_history->setClean(); }

    // The tray's changes are steps of the same history: showTray puts a
    // tray's state back on undo and redo.
    void setTrayShown(std::function<void(const StampHistory::TrayState &)> showTray)
    {
        m_history->setTrayShown(std::move(showTray));
    }
    void recordTray(const QString &what, StampHistory::TrayState before, StampHistory::TrayState after)
    {
        m_history->recordTray(what, std::move(before), std::move(after));
    }
    void changeEveryTrayState(const std::function<void(StampHistory::TrayState &)> &change)
    {
        m_history->changeEveryTrayState(change);
    }
    // The working stamp and every state of its history that holds it, changed in place.
    void changeEveryState(const std::function<void(StampSource &)> &change);

    // A new photo: the stamp stays with the photo it was cut from, and its
    // history starts empty.
    void startNewHistory();
    // A stamp kept before (a design opened): as it was, with an empty history.
    void restore(StampSource source);
    // The photo source is no longer shown: the stamp and its history keep
    // only the parts of it that print them in boxShapes.
    void keepOnlyPrintedParts(const QImage &photo, const QList<QSizeF> &boxShapes);

signals:
    void pictureChanged();
    void historyChanged();
    void cleanChanged(bool clean);

private:
    void show(const StampHistory::State &state);
    void record(const QString &what, StampHistory::State before, std::optional<StampStep> step);

    StampSource m_source;
    StampHistory *m_history;
};
