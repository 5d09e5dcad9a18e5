#pragma once
// The design's tray of kept stamps, each from whichever photo it was cut,
// and which of them each position of the sheets shows.
#include "stamp/KeptStamp.h"
#include "stamp/SheetFill.h"
#include "stamp/StampHistory.h"

#include <QMap>
#include <QObject>

class StampTray : public QObject
{
    Q_OBJECT
public:
    static constexpr int Capacity = 42;

    explicit StampTray(QObject *parent = nullptr);

    const QList<KeptStamp> &stamps() const { return m_stamps; }
    QList<int> ids() const;
    bool isEmpty() const { return m_stamps.isEmpty(); }
    bool isFull() const { return m_stamps.size() >= Capacity; }
    const KeptStamp *find(int id) const;

    // Adds stamp at the end under a new id, which it returns; 0 when the tray is full.
    int keep(KeptStamp stamp);
    // False when no stamp has id.
    bool remove(int id);
    // The stamp of id moved to index (0 first, clamped), the others closing up; false when nothing moved.
    bool move(int id, int index);
    // The stamp of id replaced by stamp, under the same id and in the same
    // place, so that the sheets' positions that show it show the new one.
    bool replaceStamp(int id, KeptStamp stamp);

    // What an undo brings back: the stamps and the choices.
    StampHistory::TrayState state() const { return {m_stamps, m_choices}; }
    void restore(const StampHistory::TrayState &state);

    // The choices made for each layout's positions (see SheetFill).
    const QMap<int, SheetFill::Choice> &choices() const { return m_choices; }
    void setChoice(int layout, const SheetFill::Choice &choice);

    // The stamps not cut from the photo of photoKey (QImage::cacheKey) keep
    // only the parts of their photos they print from.
    void keepOnlyPrintedParts(qint64 photoKey, const QList<QSizeF> &boxShapes);

    // Everything at once, as a design brings it; the ids are kept.
    void replace(QList<KeptStamp> stamps, QMap<int, SheetFill::Choice> choices);

signals:
    void changed();

private:
    QList<KeptStamp> m_stamps;
    QMap<int, SheetFill::Choice> m_choices;
    int m_nextId = 1;
};
