#pragma once
// The working picture's history: every selection, filter and flip is one
// step that can be undone and redone. A step keeps the picture and its
// recipe from before and after, so an undo gives the picture back bit for
// bit, and a redo of a random filter gives the same picture as the first time.
#include "stamp/KeptStamp.h"
#include "stamp/SheetFill.h"
#include "stamp/StampSource.h"

#include <QMap>

#include <QImage>
#include <QObject>
#include <functional>
#include <optional>

class QUndoStack;

class StampHistory : public QObject
{
    Q_OBJECT
public:
    // The stamp with the photo its recipe reads: an undo brings back what it printed from too.
    using State = StampSource;
    // The tray's stamps and the sheets' choices: a step of the tray keeps
    // both, sharing the stamps' pictures with the tray.
    struct TrayState {
        QList<KeptStamp> stamps;
        QMap<int, SheetFill::Choice> choices;
    };
    static constexpr int Steps = 100; // 2 x 83 KB each

    // show puts a state on the screen: the working picture and its recipe.
    explicit StampHistory(std::function<void(const State &)> show, QObject *parent = nullptr);
    // showTray puts a tray's state in place; tray steps are recorded once it is given.
    void setTrayShown(std::function<void(const TrayState &)> showTray);

    // A step already shown: record what was before it and what is now.
    void record(const QString &what, State before, State after);
    // The same for a change of the tray.
    void recordTray(const QString &what, TrayState before, TrayState after);
    void clear();
    void undo();
    void redo();
    bool canUndo() const;
    bool canRedo() const;
    // At the step saved last: undoing or redoing back to it makes the stamp as saved again.
    bool isClean() const;
    void setClean();
    // Every state the history holds, changed in place (parts of photos that have gone).
    void changeEveryState(const std::function<void(State &)> &change);
    // Every tray state the history holds, changed in place.
    void changeEveryTrayState(const std::function<void(TrayState &)> &change);

signals:
    void changed();
    void cleanChanged(bool clean);

private:
    QUndoStack *m_stack;
    std::function<void(const State &)> m_show;
    std::function<void(const TrayState &)> m_showTray;
};
