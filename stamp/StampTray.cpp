/*
 * Keeps the stamps in tray order together with each layout's choices, which refer to stamps by id.
 * Calls that alter the tray end in changed(), except the trimming of photos; calls that find
 * nothing to do return without it. state() and restore() exchange the whole content with the
 * history.
 */
#include "stamp/StampTray.h"

#include <algorithm>

StampTray::StampTray(QObject *parent) : QObject(parent) {}

QList<int> StampTray::ids() const
{
    QList<int> ids;
    for (const KeptStamp &stamp : m_stamps)
        ids.append(stamp.id);
    return ids;
}

// The pointer leads into m_stamps, so it holds only until the list next changes.
const KeptStamp *StampTray::find(int id) const
{
    for (const KeptStamp &stamp : m_stamps)
        if (stamp.id == id)
            return &stamp;
    return nullptr;
}

int StampTray::keep(KeptStamp stamp)
{
    // Ids start at 1, which leaves 0 free to mean full.
    if (isFull())
        return 0;
    stamp.id = m_nextId++;
    m_stamps.append(std::move(stamp));
    emit changed();
    return m_stamps.constLast().id;
}

bool StampTray::remove(int id)
{
    const auto gone = std::remove_if(m_stamps.begin(), m_stamps.end(), [id](const KeptStamp &s) { return s.id == id; });
    if (gone == m_stamps.end())
        return false;
    m_stamps.erase(gone, m_stamps.end());
    for (SheetFill::Choice &choice : m_choices)
        choice = SheetFill::forget(choice, id);
    emit changed();
    return true;
}

bool StampTray::move(int id, int index)
{
    const auto at = std::find_if(m_stamps.begin(), m_stamps.end(), [id](const KeptStamp &s) { return s.id == id; });
    if (at == m_stamps.end())
        return false;
    const int from = int(at - m_stamps.begin());
    // With 5 stamps, index 9 becomes 4 and -1 becomes 0. The list has a stamp by now, so the upper
    // bound is never negative.
    const int to = std::clamp(index, 0, int(m_stamps.size()) - 1);
    if (from == to)
        return false;
    m_stamps.move(from, to);
    emit changed();
    return true;
}

bool StampTray::replaceStamp(int id, KeptStamp stamp)
{
    for (KeptStamp &kept : m_stamps) {
        if (kept.id != id)
            continue;
        stamp.id = id;
        stamp.fileForm = std::make_shared<KeptStamp::FileForm>(); // written anew: it is another stamp
        kept = std::move(stamp);
        emit changed();
        return true;
    }
    return false;
}

void StampTray::restore(const StampHistory::TrayState &state)
{
    m_stamps = state.stamps;
    m_choices = state.choices;
    // Ids are never given twice, so that a position never names a stamp it did not choose.
    for (const KeptStamp &stamp : m_stamps)
        m_nextId = std::max(m_nextId, stamp.id + 1);
    emit changed();
}

void StampTray::setChoice(int layout, const SheetFill::Choice &choice)
{
    // A layout without an entry counts as a default Choice, so setting that stores nothing.
    if (m_choices.value(layout) == choice)
        return;
    m_choices.insert(layout, choice);
    emit changed();
}

void StampTray::keepOnlyPrintedParts(qint64 photoKey, const QList<QSizeF> &boxShapes)
{
    for (KeptStamp &stamp : m_stamps)
        if (stamp.photo.cacheKey() != photoKey)
            stamp.keepOnlyPrintedPart(boxShapes);
}

void StampTray::replace(QList<KeptStamp> stamps, QMap<int, SheetFill::Choice> choices)
{
    m_stamps = std::move(stamps);
    m_choices = std::move(choices);
    // Unlike restore, numbering starts over: ids 2 and 7 make the next one 8, an empty list makes
    // it 1.
    m_nextId = 1;
    for (const KeptStamp &stamp : m_stamps)
        m_nextId = std::max(m_nextId, stamp.id + 1);
    emit changed();
}
