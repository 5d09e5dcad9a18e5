#pragma once
#include "app/CommandLine.h"

class QApplication;

// Reads the command line before any window system is started, so that
// --help, --version and a wrong option are answered over a plain terminal,
// in the desktop's language.
CommandLine::Request readCommandLine(int &argc, char *argv[]);

// The program's name and version, as the settings and --version use them.
void nameApplication();

// What the program sets up before its main window: its name, its fonts,
// and the language of its texts and of Qt's standard dialogs.
void prepareApplication(QApplication &application);
