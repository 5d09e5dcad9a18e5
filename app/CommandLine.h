#pragma once
// The command line: "vellora [--help] [--version] [FOTO ... | ONTWERP]",
// "vellora --pdf UIT.pdf [--layout N] [--fill same|tray] ONTWERP" and
// "vellora --pdf UIT.pdf [--layout 1-3] [--design UIT.vellora] FOTO ...".
#include <QString>
#include <QStringList>
#include <optional>

namespace CommandLine {

struct Request {
    // The photo or design to open at start-up: the first name given, as a
    // path (a file: URL from a file manager is taken as its path); empty when none.
    QString file;
    QStringList files; // every name given, in order, taken as file is
    QString pdf;    // --pdf: the PDF to write from the design or the photos, without a window
    QString design; // --design: with --pdf of photos, the design to save alongside
    QString layout; // --layout, as typed; empty when not given
    QString fill;   // --fill, as typed; empty when not given

    // Set when the command line is answered by itself (--help, --version, an
    // unknown option): the program prints reply and ends with this status.
    std::optional<int> exitStatus;
    QString reply;
    bool replyIsError = false;
};

// Reads the arguments, program name first. Needs no window system, so that
// --help and --version answer over a plain terminal; the texts follow the
// translators installed. Options of Qt's own (-platform, -style, ...) are
// accepted and left to the application object.
Request read(const QStringList &arguments);

// Prints a request's reply on standard output, or on standard error when it is one.
void printReply(const Request &request);

} // namespace CommandLine
