#pragma once
// The small chooser the full-page preview opens on a position of a sheet
// filled from the tray: the kept stamps to pick from, and "Rij vullen" /
// "Kolom vullen" to give the pick to the position's whole row or column.
#include "stamp/SheetFill.h"

#include <QFrame>
#include <QImage>

class QToolButton;

class StampChooser : public QFrame
{
    Q_OBJECT
public:
    struct Choice {
        int id;
        QImage picture;
    };
    // current is the id the position shows now.
    StampChooser(const QList<Choice> &stamps, int current, QWidget *parent = nullptr);

signals:
    void chosen(int id, SheetFill::Extent extent);

private:
    QToolButton *m_row;
    QToolButton *m_column;
};
