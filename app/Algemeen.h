#pragma once
// General helpers shared by the windows.
#include <QString>

class QWidget;

namespace Algemeen {

// Opens an address in the desktop's default browser; a failure is ignored.
void OpenUrl(QWidget *window, const QString &address);

} // namespace Algemeen
