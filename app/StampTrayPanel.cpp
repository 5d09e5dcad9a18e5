#include "app/StampTrayPanel.h"

#include "stamp/StampTray.h"

#include <QContextMenuEvent>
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
    setGridSize(IconSize + QSize(8, 6));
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

void StampTrayPanel::showTray()
{
    clear();
    int number = 0;
    for (const KeptStamp &stamp : m_tray.stamps()) {
        auto *item = new QListWidgetItem(
            QIcon(QPixmap::fromImage(stamp.picture.scaled(IconSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation))),
            QString(), this);
        item->setData(Qt::UserRole, stamp.id);
        item->setToolTip(tr("Zegel %1").arg(++number));
    }
    setVisible(!m_tray.isEmpty());
}

void StampTrayPanel::contextMenuEvent(QContextMenuEvent *event)
{
    QListWidgetItem *item = itemAt(event->pos());
    if (!item)
        return;
    // Read before the menu's own event loop: the tray may be shown anew
    // while the menu is open (a design's stamps arriving), which deletes the item.
    const int id = item->data(Qt::UserRole).toInt();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("BakMenu"));
    QAction *remove = menu.addAction(QCoreApplication::translate("StampTrayPanel", "Verwijderen"));
    remove->setObjectName(QStringLiteral("BakVerwijderen"));
    if (menu.exec(event->globalPos()) == remove)
        emit removeAsked(id);
}
