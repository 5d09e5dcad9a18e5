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

// A name far longer than any bar shows (a damaged or hostile design may
// name a photo of megabytes) is cut in its middle first, so that laying it
// out costs nothing.
QString boundedName(const QString &fileName)
{
    constexpr qsizetype Kept = 256;
    if (fileName.size() <= 2 * Kept)
        return fileName;
    return fileName.left(Kept) + QChar(0x2026) + fileName.right(Kept);
}

bool fitsInBar(QMenuBar *bar, QAction *caption)
{
    const int margin = bar->style()->pixelMetric(QStyle::PM_MenuBarHMargin, nullptr, bar) +
                       bar->style()->pixelMetric(QStyle::PM_MenuBarPanelWidth, nullptr, bar);
    const QRect geometry = bar->actionGeometry(caption);
    return geometry.isValid() && geometry.right() < bar->width() - margin;
}

} // namespace

void showFileCaption(QMenuBar *bar, QAction *caption, const QString &fullName, QSize size)
{
    const QString fileName = boundedName(fullName);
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
        caption->setText(escapeMnemonics(metrics.elidedText(fileName, Qt::ElideMiddle, room) + rest));
        if (fitsInBar(bar, caption))
            return;
    }
}
