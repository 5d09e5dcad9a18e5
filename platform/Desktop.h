#pragma once
// What every window of the program shares: its name, the title of its
// message boxes, and the hourglass shown during long commands.
#include <QString>

namespace Desktop {

inline const QString ProgramName = QStringLiteral("Vellora");

// Shows the hourglass for as long as it lives.
class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace Desktop
