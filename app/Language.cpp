#include "app/Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace Language {

namespace {

QPointer<QTranslator> &programTranslator()
{
    static QPointer<QTranslator> translator;
    return translator;
}

QPointer<QTranslator> &qtTranslator()
{
    static QPointer<QTranslator> translator;
    return translator;
}

void replace(QPointer<QTranslator> &slot, QTranslator *next)
{
    if (slot) {
        QCoreApplication::removeTranslator(slot);
        delete slot;
    }
    slot = next;
    if (next)
        QCoreApplication::installTranslator(next);
}

// A translator loaded from file, owned by the application; none when the file is missing.
QTranslator *loaded(const QString &file, const QString &folder)
{
    auto *translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(file, folder))
        return translator;
    delete translator;
    return nullptr;
}

} // namespace

Choice chosen(const QStringList &uiLanguages)
{
    for (const QString &language : uiLanguages) {
        const QString code = language.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (code == QLatin1String("nl"))
            return Choice::Dutch;
        if (code == QLatin1String("en"))
            return Choice::English;
    }
    return Choice::Dutch;
}

void install(Choice choice)
{
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (choice == Choice::English) {
        replace(programTranslator(), loaded(QStringLiteral("vellora_en"), QStringLiteral(":/i18n")));
        replace(qtTranslator(), loaded(QStringLiteral("qtbase_en"), qtFolder));
    } else {
        replace(programTranslator(), nullptr);
        replace(qtTranslator(), loaded(QStringLiteral("qtbase_nl"), qtFolder));
    }
}

Choice installForDesktop()
{
    // The C and POSIX locales ask for no language: uiLanguages() then names
    // Qt's own default, English, which is not what the person chose.
    const QLocale desktop = QLocale::system();
    const Choice choice = desktop.language() == QLocale::C ? Choice::Dutch : chosen(desktop.uiLanguages());
    install(choice);
    return choice;
}

} // namespace Language
