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
    // The C and POSIX locales ask for no language: LANGUAGE is not looked
    // at then, as gettext does, so that a plain C environment (the tests',
    // a service's) always gets the described Dutch texts. Qt itself would
    // take LANGUAGE beside C.UTF-8 as a language.
    QString messages;
    for (const char *variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (messages = qEnvironmentVariable(variable); !messages.isEmpty())
            break;
    const bool plainC = messages.isEmpty() || messages == QLatin1String("C") || messages == QLatin1String("POSIX") ||
                        messages.startsWith(QLatin1String("C."));
    const Choice choice = plainC ? Choice::Dutch : chosen(QLocale::system().uiLanguages());
    install(choice);
    return choice;
}

} // namespace Language
