/*
 * Keeps the paths in QSettings and shows them through the menu's own actions. remember() rewrites
 * the stored list, then fill() reads it back into captions, data and visibility; a click sends its
 * action's path out through openAsked. An action's position in the menu is its position in the
 * list, so the menu must hold no other items.
 */
#include "app/RecentDesigns.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QSettings>

namespace {
const QString RecentKey = QStringLiteral("ontwerpen/recent");
constexpr int RecentCount = 8;
} // namespace

RecentDesigns::RecentDesigns(QMenu *menu, QObject *parent) : QObject(parent), m_menu(menu)
{
    // An item is never deleted, not even while its own click opens a design and reorders the list.
    for (int i = 0; i < RecentCount; ++i) {
        QAction *action = menu->addAction(QString());
        action->setObjectName(QStringLiteral("DesignRecentItem"));
        action->setProperty("index", i);
        connect(action, &QAction::triggered, this, [this, action] {
            const QString path = action->data().toString();
            if (!path.isEmpty())
                emit openAsked(path);
        });
    }
    fill();
}

void RecentDesigns::remember(const QString &path, bool found)
{
    QSettings settings;
    QStringList recent = settings.value(RecentKey).toStringList();
    // Taken out before it goes in front, so a path opened again moves up instead of appearing
    // twice.
    recent.removeAll(path);
    if (found)
        recent.prepend(path);
    settings.setValue(RecentKey, recent.mid(0, RecentCount));
    fill();
}

void RecentDesigns::fill()
{
    const QStringList recent = QSettings().value(RecentKey).toStringList().mid(0, RecentCount);
    const QList<QAction *> items = m_menu->actions();
    for (int i = 0; i < items.size(); ++i) {
        QAction *action = items.at(i);
        // Past the end of the list this is empty, which hides the item below.
        const QString path = recent.value(i);
        QString caption = QStringLiteral("%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path));
        // A single & would underline the next letter: "R&D" is set as "R&&D".
        action->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setData(path);
        action->setVisible(!path.isEmpty());
        action->setEnabled(!path.isEmpty());
    }
    m_menu->menuAction()->setEnabled(!recent.isEmpty());
}
