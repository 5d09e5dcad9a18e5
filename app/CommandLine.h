#pragma once
// The command line: "vellora [--help] [--version] [FOTO | ONTWERP ...]" and
// "vellora --pdf UIT.pdf [--layout N] [--fill same|tray] ONTWERP".
#include <QString>
#include <QStringList>

namespace CommandLine {

struct Request {
    // The photo or design to open at start-up: the first name given, as a
    // path (a file: URL from a file manager is taken as its path); empty when none.
    QString file;
    QString pdf;    // --pdf: the PDF to write from the design, without a window
    QString layout; // --layout, as typed; empty when not given
    QString fill;   // --fill, as typed; empty when not given
};

// Whether the arguments ask for a PDF without a window, looked at before
// anything of the window system starts.
bool asksForPdf(int argc, char *argv[]);

// --help, --version and unknown options print their text and end the program,
// as command-line programs do.
Request read(const QStringList &arguments);

} // namespace CommandLine
