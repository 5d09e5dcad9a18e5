// A bare Qt main window with a menu bar, shown until its first paint: the
// yardstick for the program's start-up.
#include "FirstPaint.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    QMainWindow window;
    window.menuBar()->addMenu(QStringLiteral("Bestand"))->addAction(QStringLiteral("Exit"));
    window.resize(693, 461);
    QuitAfterFirstPaint quit;
    window.installEventFilter(&quit);
    window.show();
    return application.exec();
}
