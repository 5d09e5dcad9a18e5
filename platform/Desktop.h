#pragma once
// What every window of the program shares: its name, the title of its
// message boxes, and the hourglass shown during long commands.
#include <QString>
#include <Qt>

namespace Desktop {

inline const QString ProgramName = QStringLiteral("Vellora");

// Shows the hourglass for as long as it lives.
class WaitCursor
{
public:
    // Qt::BusyCursor says that work goes on while the window answers.
    explicit WaitCursor(Qt::CursorShape shape = Qt::WaitCursor);
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;
};

} // namespace Desktop
