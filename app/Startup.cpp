#include "app/Startup.h"

#include "app/Fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void prepareApplication(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("Vellora"));
    Fonts::installSubstitutions();
    // The standard dialogs speak Dutch, like the rest of the program.
    auto *qtTranslator = new QTranslator(&application);
    if (qtTranslator->load(QLocale(QLocale::Dutch), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTranslator);
}
