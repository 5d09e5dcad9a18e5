#pragma once
// The font names the windows and pages ask for (Arial, MS Sans Serif, Comic
// Sans MS) and the installed fonts that stand in for them: Liberation Sans,
// the metric twin of Arial, and the look-alike Comic Neue.
#include <QFont>
#include <QString>

namespace Fonts {

// Lets every QFont that names one of them find its stand-in.
void installSubstitutions();

// The installed family standing in for a design name (the name itself when none does).
QString standIn(const QString &designName);

// A font of a design name that asks for its stand-in first, so that no time
// goes into looking for the missing original.
QFont font(const QString &designName, double pointSize = -1, bool bold = false);

} // namespace Fonts
