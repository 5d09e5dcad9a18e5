/*
 * Turns the address into a QUrl and hands it to QDesktopServices.
 */
#include "app/Algemeen.h"

#include <QDesktopServices>
#include <QUrl>

namespace Algemeen {

void OpenUrl(QWidget *, const QString &address)
{
    QDesktopServices::openUrl(QUrl(address));
}

} // namespace Algemeen
