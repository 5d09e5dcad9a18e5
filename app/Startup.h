#pragma once
class QApplication;

// What the program sets up before its main window: its name, its fonts,
// and the Dutch texts of Qt's standard dialogs.
void prepareApplication(QApplication &application);
