#include "app/Algemeen.h"

#include <QDesktopServices>
#include <QCursor>
#include <QGuiApplication>
#include <QUrl>

namespace Algemeen {

void OpenUrl(QWidget *, const QString &address)
{
    QDesktopServices::openUrl(QUrl(address));
}

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace Algemeen
