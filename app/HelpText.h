#pragma once
#include <QString>

// The short Dutch user guide shown over the view: a line break first, then
// every line followed by a line break.
QString HelpText();
