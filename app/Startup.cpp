#include "app/Startup.h"

#include "platform/Fonts.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <malloc.h>

void prepareApplication(QApplication &application)
{
    // Pictures are decoded on a loading thread and freed on this one. Left
    // to itself, glibc raises its mmap threshold after the first big free and
    // then keeps the next picture's larger copies in the loading thread's
    // heap, where freed memory is not given back. Fixed at 16 MB, the picture
    // and its larger copies go back to the system when they are replaced,
    // while smaller buffers keep being reused without fresh page faults.
    mallopt(M_MMAP_THRESHOLD, 16 * 1024 * 1024);
    QApplication::setApplicationName(QStringLiteral("Vellora"));
    QApplication::setOrganizationName(QStringLiteral("Vellora")); // settings in ~/.config/Vellora/
    QApplication::setApplicationVersion(QStringLiteral(VELLORA_VERSION));
    // Ties the windows to the installed desktop entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("nl.vellora.Vellora"));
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
