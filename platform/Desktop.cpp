#include "platform/Desktop.h"

#include <QCursor>
#include <QGuiApplication>

namespace Desktop {

WaitCursor::WaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace Desktop
