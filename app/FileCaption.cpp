/*
 * Puts the photo's name and size in a menu bar item and shortens the name when the item does not
 * fit. It sets the text first and then measures the item's geometry in the bar.
 */
#include "app/FileCaption.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenuBar>
#include <QStyle>

namespace {

QString escapeMnemonics(QString caption)
{
    // A single & in a menu text marks a shortcut letter: "a&b.jpg" must be set as "a&&b.jpg" to
    // show as typed.
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

bool fitsInBar(QMenuBar *bar, QAction *caption)
{
    const int margin = bar->style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar) +
                       bar->style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, bar);
    const QRect geometry = bar->actionGeometry(caption);
    return geometry.isValid() && geometry.right() < bar->width() - margin;
}

} // namespace

void showFileCaption(QMenuBar *bar, QAction *caption, const QString &fileName, QSize size)
{
    const QString rest = QStringLiteral(" / %1 x %2 pixels").arg(size.width()).arg(size.height());
    caption->setText(escapeMnemonics(fileName + rest));
    if (fitsInBar(bar, caption))
        return;
    // The room the bar leaves after the items before it, less the item's own padding.
    const QFontMetrics metrics(bar->font());
    const int padding = bar->actionGeometry(caption).width() - metrics.horizontalAdvance(fileName + rest);
    const int used = bar->actionGeometry(caption).left() + padding + metrics.horizontalAdvance(rest);
    int room = bar->width() - used;
    // The estimate leaves out the bar's margins; shorten on until the caption fits.
    for (int attempt = 0; attempt < 20 && room > 0; ++attempt, room -= metrics.averageCharWidth()) {
        // Escaping follows the shortening, so a doubled & is never cut in two. If no try fits, the
        // last text stays.
        caption->setText(escapeMnemonics(metrics.elidedText(fileName, Qt::ElideMiddle, room) + rest));
        if (fitsInBar(bar, caption))
            return;
    }
}
