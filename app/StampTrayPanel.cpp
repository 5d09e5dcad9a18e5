/*
 * Shows the kept stamps as a grid of icons and turns clicks, drags and the context menu into
 * signals that carry stamp ids. It never changes the tray itself: whoever receives the signals
 * does, and the tray's changed signal makes the panel rebuild all its items. A press remembers a
 * stamp, enough movement turns it into a drag, and the release then asks for a move instead of
 * giving a click.
 */
#include "app/StampTrayPanel.h"

#include "stamp/StampTray.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMouseEvent>
#include <QCoreApplication>
#include <QMenu>

namespace {

const QSize IconSize(32, 41); // the working picture at a quarter

} // namespace

StampTrayPanel::StampTrayPanel(const StampTray &tray, QWidget *parent) : QListWidget(parent), m_tray(tray)
{
    setObjectName(QStringLiteral("Bak"));
    setViewMode(QListView::IconMode);
    setIconSize(IconSize);
    // Each cell is 40 by 47 pixels: the icon and a small margin.
    setGridSize(IconSize + QSize(8, 6));
    // The view moves no items on its own; a new order comes only from the tray.
    setMovement(QListView::Static);
    setResizeMode(QListView::Adjust);
    setWrapping(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setToolTip(QCoreApplication::translate("StampTrayPanel",
                                           "De bewaarde zegels: klik op een zegel om ermee verder te werken"));
    connect(this, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { emit stampClicked(item->data(Qt::UserRole).toInt()); });
    connect(&tray, &StampTray::changed, this, &StampTrayPanel::showTray);
    showTray();
}

// Rebuilding deletes every item, so nothing may hold an item pointer across a change of the tray;
// the ids are kept instead.
void StampTrayPanel::showTray()
{
    endDrag(); // the stamp carried may have gone
    clear();
    int number = 0;
    for (const KeptStamp &stamp : m_tray.stamps()) {
        auto *item = new QListWidgetItem(
            QIcon(QPixmap::fromImage(stamp.picture.scaled(IconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))),
            QString(), this);
        item->setData(Qt::UserRole, stamp.id);
        item->setToolTip(tr("Zegel %1").arg(++number));
    }
    // An empty tray takes the panel off the window.
    setVisible(!m_tray.isEmpty());
}

// Switching editing off blocks dragging and the removal menu and drops a drag under way without a
// move; clicks still choose a stamp.
void StampTrayPanel::setEditable(bool editable)
{
    m_editable = editable;
    if (!editable)
        endDrag();
}

void StampTrayPanel::mousePressEvent(QMouseEvent *event)
{
    const QListWidgetItem *item = itemAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton && item) {
        m_pressedId = item->data(Qt::UserRole).toInt();
        m_pressedAt = event->position().toPoint();
    }
    QListWidget::mousePressEvent(event);
}

void StampTrayPanel::mouseMoveEvent(QMouseEvent *event)
{
    // Id 0 means no stamp is pressed. The distance is the sum of both directions: with a start
    // distance of 10, going 6 right and 4 down begins the drag.
    if (m_pressedId && m_editable && !m_dragging &&
        (event->position().toPoint() - m_pressedAt).manhattanLength() >= QApplication::startDragDistance()) {
        m_dragging = true;
        setCursor(Qt::ClosedHandCursor);
    }
    if (!m_dragging)
        QListWidget::mouseMoveEvent(event);
}

void StampTrayPanel::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_dragging || event->button() != Qt::LeftButton) {
        m_pressedId = 0;
        QListWidget::mouseReleaseEvent(event);
        return;
    }
    // No click: the stamp was carried, not chosen.
    const int id = m_pressedId;
    const QListWidgetItem *onto = itemAt(event->position().toPoint());
    // This clears the pressed id, which is why it was copied first.
    endDrag();
    // Let go over no stamp, the carried one goes to the end: row 4 of five.
    emit moveAsked(id, onto ? row(onto) : count() - 1);
}

void StampTrayPanel::endDrag()
{
    m_pressedId = 0;
    if (std::exchange(m_dragging, false))
        unsetCursor();
}

void StampTrayPanel::contextMenuEvent(QContextMenuEvent *event)
{
    QListWidgetItem *item = itemAt(event->pos());
    if (!item || !m_editable)
        return;
    // Read before the menu's own event loop: the tray may be shown anew
    // while the menu is open (a design's stamps arriving), which deletes the item.
    const int id = item->data(Qt::UserRole).toInt();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("BakMenu"));
    QAction *remove = menu.addAction(QCoreApplication::translate("StampTrayPanel", "Verwijderen"));
    remove->setObjectName(QStringLiteral("BakVerwijderen"));
    // A menu closed without a choice returns null, so nothing is removed.
    if (menu.exec(event->globalPos()) == remove)
        emit removeAsked(id);
}
