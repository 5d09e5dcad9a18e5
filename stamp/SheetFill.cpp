/*
 * Works out which stamp each position shows, with 0 in a choice meaning that the tray's order
 * decides.
 */
#include "stamp/SheetFill.h"

namespace SheetFill {

QList<int> resolve(const QList<int> &trayIds, const Choice &choice, int positions)
{
    QList<int> ids;
    if (trayIds.isEmpty())
        return ids;
    ids.reserve(positions);
    for (int position = 0; position < positions; ++position) {
        // value() gives 0 past the end of a short choice. A chosen stamp does not shift the rest:
        // tray 7, 9 with choice 0, 7 over four positions gives 7, 7, 7, 9.
        const int chosen = choice.value(position);
        ids.append(chosen != 0 && trayIds.contains(chosen) ? chosen : trayIds.at(position % trayIds.size()));
    }
    return ids;
}

Choice choose(Choice choice, int positions, int columns, int position, int id, Extent extent)
{
    if (position < 0 || position >= positions || columns <= 0)
        return choice;
    choice.resize(positions, 0);
    for (int other = 0; other < positions; ++other) {
        // Of nine positions in 3 columns, position 4 hits 3, 4, 5 as a row and 1, 4, 7 as a
        // column.
        const bool hit = extent == Extent::Row      ? other / columns == position / columns
                         : extent == Extent::Column ? other % columns == position % columns
                                                    : other == position;
        if (hit)
            choice[other] = id;
    }
    return choice;
}

Choice forget(Choice choice, int id)
{
    for (int &chosen : choice)
        if (chosen == id)
            chosen = 0;
    return choice;
}

} // namespace SheetFill
