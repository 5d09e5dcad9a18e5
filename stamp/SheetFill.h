#pragma once
// Which kept stamp each position of a sheet shows. Without a choice the
// positions take the tray's stamps in reading order, the list repeated
// where it is shorter than the sheet; a position can be given a stamp of
// its own, or a whole row or column at once.
#include <QList>

namespace SheetFill {

// Per position, the id of the stamp chosen there; 0 (or an id no longer in
// the tray) where the reading order decides. May be shorter than the sheet.
using Choice = QList<int>;

// The id each of positions positions shows; empty when the tray is empty.
QList<int> resolve(const QList<int> &trayIds, const Choice &choice, int positions);

// choice with id at position, or at every position of its row or column
// on a sheet columns wide.
enum class Extent { Position, Row, Column };
Choice choose(Choice choice, int positions, int columns, int position, int id, Extent extent);

// choice without a stamp that has left the tray: its positions follow the reading order again.
Choice forget(Choice choice, int id);

} // namespace SheetFill
