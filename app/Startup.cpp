#include "app/Startup.h"

#include "assets/Fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void prepareApplication(QApplication &application)
{
    QApplication::setApplicationName(QStringLiteral("Vellora"));
    Fonts::installSubstitutions();
    // Menus, labels and dialogs share the classic dialog font, as on the
    // original desktop, so that start-up loads one face less.
    QApplication::setFont(Fonts::font(QStringLiteral("MS Sans Serif"), 8));
    // The standard dialogs speak Dutch, like the rest of the program.
    auto *qtTranslator = new QTranslator(&application);
    if (qtTranslator->load(QLocale(QLocale::Dutch), QStringLiteral("qtbase"), QStringLiteral("_"),
                           QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(qtTranslator);
}
