/*
 * Holds kept stamps in a list and, per layout, a choice that refers to them by id. Adding,
 * removing, replacing and a changed choice emit changed() after the data is updated; cropping
 * photos does not.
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

const KeptStamp *StampTray::find(int id) const
{
    for (const KeptStamp &stamp : m_stamps)
        if (stamp.id == id)
            return &stamp;
    return nullptr;
}

int StampTray::keep(KeptStamp stamp)
{
    if (isFull())
        return 0;
    // Ids start at 1, which leaves 0 to mean a full tray.
    stamp.id = m_nextId++;
    m_stamps.append(std::move(stamp));
    emit changed();
    return m_stamps.constLast().id;
}

void StampTray::remove(int id)
{
    const auto gone = std::remove_if(m_stamps.begin(), m_stamps.end(), [id](const KeptStamp &s) { return s.id == id; });
    if (gone == m_stamps.end())
        return;
    m_stamps.erase(gone, m_stamps.end());
    // Choices forget the id before changed() goes out, so listeners see stamps and choices in
    // step.
    for (SheetFill::Choice &choice : m_choices)
        choice = SheetFill::forget(choice, id);
    emit changed();
}

void StampTray::setChoice(int layout, const SheetFill::Choice &choice)
{
    // A layout with no entry compares as a default Choice, so setting that stores nothing.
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
    m_nextId = 1;
    // Ids 3 and 7 give 8 as the next, so a later keep() repeats neither.
    for (const KeptStamp &stamp : m_stamps)
        m_nextId = std::max(m_nextId, stamp.id + 1);
    emit changed();
}
