/*
 * Puts changes of the working stamp and of the tray on one QUndoStack, so undo and redo walk
 * through both in the order they were made. Each step holds the full state from before and after
 * and hands one of them to a show function; nothing is recomputed. The stack's own signals are
 * passed on as changed and cleanChanged.
 */
#include "stamp/StampHistory.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace {

// A step between two states of one kind, the working stamp's or the tray's.
template <typename State>
class StepCommand : public QUndoCommand
{
public:
    // show is held by reference to a member of StampHistory, not copied, so a function given later
    // to setTrayShown also serves the tray steps already on the stack. A temporary passed here
    // would dangle.
    StepCommand(const QString &what, State before, State after, const std::function<void(const State &)> &show)
        : QUndoCommand(what), m_before(std::move(before)), m_after(std::move(after)), m_show(show)
    {}
    void undo() override { m_show(m_before); }
    void changeStates(const std::function<void(State &)> &change)
    {
        change(m_before);
        change(m_after);
    }
    void redo() override
    {
        // Pushing redoes a command at once; the step is already on the screen then.
        if (m_pushed)
            m_show(m_after);
        m_pushed = true;
    }

private:
    State m_before;
    State m_after;
    const std::function<void(const State &)> &m_show;
    bool m_pushed = false;
};

using StampStepCommand = StepCommand<StampHistory::State>;
using TrayStepCommand = StepCommand<StampHistory::TrayState>;

} // namespace

StampHistory::StampHistory(std::function<void(const State &)> show, QObject *parent)
    : QObject(parent), m_stack(new QUndoStack(this)), m_show(std::move(show))
{
    // QUndoStack takes a limit only while it is empty, so this comes before any push. Past 100
    // steps the oldest is dropped.
    m_stack->setUndoLimit(Steps);
    connect(m_stack, &QUndoStack::indexChanged, this, &StampHistory::changed);
    connect(m_stack, &QUndoStack::cleanChanged, this, &StampHistory::cleanChanged);
}

void StampHistory::record(const QString &what, State before, State after)
{
    // The pictures share their pixels with the window's until it changes
    // its own, which then copies first: consecutive steps share one picture.
    m_stack->push(new StampStepCommand(what, std::move(before), std::move(after), m_show));
}

void StampHistory::setTrayShown(std::function<void(const TrayState &)> showTray)
{
    m_showTray = std::move(showTray);
}

void StampHistory::recordTray(const QString &what, TrayState before, TrayState after)
{
    // Without a showTray the step could not be undone, so the change goes unrecorded.
    if (m_showTray)
        m_stack->push(new TrayStepCommand(what, std::move(before), std::move(after), m_showTray));
}

void StampHistory::clear()
{
    m_stack->clear();
    // An empty stack clears without a signal; this one tells listeners even then.
    emit changed();
}

void StampHistory::undo()
{
    m_stack->undo();
}

void StampHistory::redo()
{
    m_stack->redo();
}

bool StampHistory::canUndo() const
{
    return m_stack->canUndo();
}

bool StampHistory::canRedo() const
{
    return m_stack->canRedo();
}

bool StampHistory::isClean() const
{
    return m_stack->isClean();
}

void StampHistory::setClean()
{
    m_stack->setClean();
}

void StampHistory::changeEveryState(const std::function<void(State &)> &change)
{
    // count() includes undone steps, so redo states change too. The cast picks out the stamp steps
    // and passes over the tray's.
    for (int i = 0; i < m_stack->count(); ++i)
        if (auto *step = dynamic_cast<StampStepCommand *>(const_cast<QUndoCommand *>(m_stack->command(i))))
            step->changeStates(change);
}

void StampHistory::changeEveryTrayState(const std::function<void(TrayState &)> &change)
{
    for (int i = 0; i < m_stack->count(); ++i)
        if (auto *step = dynamic_cast<TrayStepCommand *>(const_cast<QUndoCommand *>(m_stack->command(i))))
            step->changeStates(change);
}
