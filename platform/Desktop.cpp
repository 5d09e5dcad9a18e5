/*
 * Pushes an override cursor on construction and pops it on destruction, so nested objects unwind
 * in order.
 */
#include "platform/Desktop.h"

#include <QCursor>
#include <QGuiApplication>

namespace Desktop {

WaitCursor::WaitCursor(Qt::CursorShape shape)
{
    QGuiApplication::setOverrideCursor(QCursor(shape));
}

WaitCursor::~WaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

} // namespace Desktop
