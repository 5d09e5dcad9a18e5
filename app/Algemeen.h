#pragma once
// General helpers shared by the windows.
#include <QString>

class QWidget;

namespace Algemeen {

// The program's name, the title of its message boxes.
inline const QString ProgramName = QStringLiteral("Vellora");

// Opens an address in the desktop's default browser; a failure is ignored.
void OpenUrl(QWidget *window, const QString &address);

// Shows the hourglass for as long as it lives.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace Algemeen
