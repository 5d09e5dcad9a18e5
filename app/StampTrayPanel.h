#pragma once
// The tray of kept stamps beside the working picture: a strip of small
// pictures, hidden while the tray is empty. A click on one asks for it as
// the working picture; its context menu removes it.
#include <QListWidget>

class StampTray;

class StampTrayPanel : public QListWidget
{
    Q_OBJECT
public:
    StampTrayPanel(const StampTray &tray, QWidget *parent);

signals:
    void stampClicked(int id);
    void removeAsked(int id);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void showTray();

    const StampTray &m_tray;
};
