#pragma once
class QApplication;

// The program's name and version, as the settings and --version use them.
void nameApplication();

// What the program sets up before its main window: its name, its fonts,
// and the language of its texts and of Qt's standard dialogs.
void prepareApplication(QApplication &application);
