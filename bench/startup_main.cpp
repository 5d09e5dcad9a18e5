// The program's own start-up (as in app/main.cpp), ended at the first paint
// of the main window.
#include "FirstPaint.h"
#include "app/MainWindow.h"
#include "app/Startup.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    readCommandLine(argc, argv);
    QApplication application(argc, argv);
    prepareApplication(application);
    MainWindow main;
    QuitAfterFirstPaint quit;
    main.installEventFilter(&quit);
    main.show();
    return application.exec();
}
