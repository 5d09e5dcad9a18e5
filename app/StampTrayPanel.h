#pragma once
// The tray of kept stamps beside the working picture: a strip of small
// pictures, hidden while the tray is empty. A click on one asks for it as
// the working picture; its context menu removes it; dragging it to another
// place in the strip asks for it to be moved there.
#include <QListWidget>

class StampTray;

class StampTrayPanel : public QListWidget
{
    Q_OBJECT
public:
    StampTrayPanel(const StampTray &tray, QWidget *parent);

    // Whether stamps may be removed and moved; clicks are always taken.
    void setEditable(bool editable);

signals:
    void stampClicked(int id);
    void removeAsked(int id);
    // The stamp dragged onto the place of the one at index (from 0), or past the last.
    void moveAsked(int id, int index);

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void showTray();
    void endDrag();

    const StampTray &m_tray;
    bool m_editable = true;
    int m_pressedId = 0; // the stamp under the left button, while it is down
    QPoint m_pressedAt;
    bool m_dragging = false;
};
