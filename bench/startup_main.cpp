// The program's own start-up (as in app/main.cpp), ended at the first paint
// of the main window.
#include "FirstPaint.h"
#include "app/Fonts.h"
#include "app/MainWindow.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    Fonts::installSubstitutions();
    QTranslator qtTranslator;
    if (qtTranslator.load(QLocale(QLocale::Dutch), QStringLiteral("qtbase"), QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTranslator);
    MainWindow main;
    QuitAfterFirstPaint quit;
    main.installEventFilter(&quit);
    main.show();
    return application.exec();
}
