#pragma once
// What a sheet prints at its positions: the working picture on every one,
// as the sheets always did, or the tray's kept stamps where the sheet's
// choice puts them (layouts 1, 2 and 3). Each kept stamp prints sharp from
// its own photo through its own recipe, rendered once however often it is
// placed, so that a PDF stores it once.
#include "print/Layouts.h"
#include "print/PrintedStamp.h"
#include "stamp/KeptStamp.h"
#include "stamp/SheetFill.h"

#include <QMap>
#include <QSet>

class PrintedSheet
{
public:
    struct Kept {
        int id;
        PrintedStamp stamp;
    };

    // Every position prints stamp, whatever is asked.
    PrintedSheet(PrintedStamp stamp); // NOLINT: a single stamp is a sheet of it
    PrintedSheet(PrintedStamp working, QList<Kept> tray, QMap<int, SheetFill::Choice> choices);
    // The tray's stamps as a sheet prints them.
    static QList<Kept> keptFrom(const QList<KeptStamp> &stamps);

    const PrintedStamp &working() const { return m_working; }
    const QList<Kept> &tray() const { return m_tray; }
    bool hasTray() const { return !m_tray.isEmpty(); }

    SheetFill::Choice choice(int layout) const { return m_choices.value(layout); }
    void setChoice(int layout, const SheetFill::Choice &choice) { m_choices.insert(layout, choice); }

    // Whether layout prints the tray's stamps when fromTray is asked.
    bool usesTray(int layout, bool fromTray) const;
    // The id of the kept stamp at each position of layout; empty when it does not use the tray.
    QList<int> positionIds(int layout, bool fromTray) const;
    const PrintedStamp *kept(int id) const;

    struct Pictures {
        Layouts::SheetPictures pictures;
        QSet<qint64> photographs; // the cache keys of the sharp renditions among them
    };
    // What the positions of layout print on a device of dpi: the sharp
    // renditions are made on both cores.
    Pictures forLayout(int layout, int dpi, bool sharp, bool fromTray) const;
    // What the miniature shows at each position: the working pictures.
    Layouts::SheetPictures miniatures(int layout, bool fromTray) const;

private:
    PrintedStamp m_working;
    QList<Kept> m_tray;
    QMap<int, SheetFill::Choice> m_choices;
};
