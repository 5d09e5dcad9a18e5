/*
 * Sorts the program's arguments into a Request and leaves acting on them to the caller. The
 * options are declared first, then the arguments are parsed against them. An error, a help request
 * or a version request returns early with an exit status and a reply for printReply; otherwise the
 * option values and file names are copied over. Values such as the layout are passed on as typed
 * and are checked where they are used.
 */
#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QUrl>
#include <cstdio>

namespace CommandLine {

namespace {

// The options QGuiApplication and QApplication take out of the arguments
// themselves; the first group takes a value.
const char *const QtValueOptions[] = {"platform",        "platformpluginpath", "platformtheme", "plugin",
                                      "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
                                      "display",         "geometry",           "style",         "stylesheet"};
// Kept apart from the options with a value, because the parser must know whether the next word
// belongs to the option: in "-style fusion a.jpg" the word fusion must not be taken for a file,
// while in "-reverse a.jpg" a.jpg is one.
const char *const QtFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

} // namespace

Request read(const QStringList &arguments)
{
    QCommandLineParser parser;
    // "-platform offscreen", as Qt's own options are written, is one option, not eight.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Ontwerp en druk je eigen postzegels van een foto."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    const QCommandLineOption pdf(
        QStringLiteral("pdf"),
        QCoreApplication::translate("CommandLine",
                                    "Schrijf het vel van het ontwerp als PDF naar <bestand>, zonder venster, en stop."),
        QCoreApplication::translate("CommandLine", "bestand"));
    const QCommandLineOption layout(
        QStringLiteral("layout"),
        QCoreApplication::translate("CommandLine",
                                    "Met --pdf: de lay-out (1 tot en met 5) in plaats van die van het ontwerp."),
        QStringLiteral("N"));
    const QCommandLineOption fill(
        QStringLiteral("fill"),
        QCoreApplication::translate("CommandLine",
                                    "Met --pdf: same (alle zegels gelijk) of tray (zegels uit de bak) in plaats "
                                    "van de keuze van het ontwerp."),
        QStringLiteral("same|tray"));
    const QCommandLineOption design(
        QStringLiteral("design"),
        QCoreApplication::translate("CommandLine", "Met --pdf van foto's: bewaar ook het ontwerp als <bestand>."),
        QCoreApplication::translate("CommandLine", "bestand"));
    parser.addOption(pdf);
    parser.addOption(layout);
    parser.addOption(fill);
    parser.addOption(design);
    // Declared only so that parsing does not stop at them as unknown options; their values are not
    // read here.
    for (const char *name : QtValueOptions) {
        // The value name in the third place is what makes the parser take the following word
        // along; the flags below are built without it.
        QCommandLineOption qtOption(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    for (const char *name : QtFlagOptions) {
        QCommandLineOption qtOption(QString::fromLatin1(name));
        qtOption.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(qtOption);
    }
    parser.addPositionalArgument(
        QCoreApplication::translate("CommandLine", "foto"),
        QCoreApplication::translate(
            "CommandLine",
            "De foto of het ontwerp (.vellora) dat bij het starten geopend wordt; meerdere foto's worden elk een "
            "zegel in de bak."),
        QCoreApplication::translate("CommandLine", "[foto ...]"));

    Request request;
    // parse hands the error back, where QCommandLineParser::process would end the program itself.
    // Status 2 keeps a wrong command line apart from the 1 that BatchPdf::run gives for a failed
    // run.
    if (!parser.parse(arguments)) {
        request.exitStatus = 2;
        request.replyIsError = true;
        request.reply =
            QCoreApplication::translate("CommandLine", "%1\nMeer uitleg: vellora --help\n").arg(parser.errorText());
        return request;
    }
    // addHelpOption also declares --help-all as an option of its own, which testing help alone
    // would miss. Help goes before the version when both are given.
    if (parser.isSet(help) || parser.isSet(QStringLiteral("help-all"))) {
        request.exitStatus = 0;
        request.reply = parser.helpText();
        return request;
    }
    if (parser.isSet(version)) {
        request.exitStatus = 0;
        request.reply =
            QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(), QCoreApplication::applicationVersion());
        return request;
    }
    // value gives an empty string for an option that was not given, so "--layout" left out and
    // "--layout=" look the same to the caller.
    request.pdf = parser.value(pdf);
    request.layout = parser.value(layout);
    request.fill = parser.value(fill);
    request.design = parser.value(design);
    for (QString name : parser.positionalArguments()) {
        if (name.startsWith(QLatin1String("file:"))) {
            const QUrl url(name);
            if (url.isLocalFile())
                name = url.toLocalFile();
        }
        request.files.append(name);
    }
    // constFirst needs a list that is not empty; without names, file stays empty.
    if (!request.files.isEmpty())
        request.file = request.files.constFirst();
    return request;
}

void printReply(const Request &request)
{
    // Converted to the locale's encoding for the terminal, and flushed below because output to a
    // pipe or file is otherwise held back in a buffer.
    const QByteArray text = request.reply.toLocal8Bit();
    std::fputs(text.constData(), request.replyIsError ? stderr : stdout);
    std::fflush(request.replyIsError ? stderr : stdout);
}

} // namespace CommandLine
