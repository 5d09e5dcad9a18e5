#pragma once
class QApplication;

// What the program sets up before its main window: its name, the font
// substitutions, and the Dutch texts of Qt's standard dialogs.
void prepareApplication(QApplication &application);
