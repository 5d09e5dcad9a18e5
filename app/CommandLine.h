#pragma once
// The command line: "vellora [--help] [--version] [FOTO ...]".
#include <QString>
#include <QStringList>

namespace CommandLine {

// The photo to open at start-up: the first name given, as a path (a file:
// URL from a file manager is taken as its path); empty when none is given.
// --help, --version and unknown options print their text and end the program,
// as command-line programs do.
QString photoToOpen(const QStringList &arguments);

} // namespace CommandLine
