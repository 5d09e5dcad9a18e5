#pragma once
// General helpers shared by the windows.
#include "assets/Desktop.h"

class QWidget;

namespace Algemeen {

using Desktop::ProgramName;
using Desktop::WaitCursor;

// Opens an address in the desktop's default browser; a failure is ignored.
void OpenUrl(QWidget *window, const QString &address);

} // namespace Algemeen
