#pragma once
// The designs opened or saved last, in the Bestand menu's "Recente
// ontwerpen": eight items made once and shown as needed, remembered between
// runs.
#include <QObject>

class QMenu;

class RecentDesigns : public QObject
{
    Q_OBJECT
public:
    RecentDesigns(QMenu *menu, QObject *parent);

    // path first in the list; a design no longer found leaves it.
    void remember(const QString &path, bool found = true);

signals:
    void openAsked(const QString &path);

private:
    void fill();

    QMenu *m_menu;
};
