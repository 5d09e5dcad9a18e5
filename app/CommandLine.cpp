#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QUrl>
#include <cstring>

namespace CommandLine {

bool asksForPdf(int argc, char *argv[])
{
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--") == 0)
            return false;
        if (std::strcmp(argv[i], "--pdf") == 0 || std::strncmp(argv[i], "--pdf=", 6) == 0)
            return true;
    }
    return false;
}

Request read(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Ontwerp en druk je eigen postzegels van een foto."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption pdf(
        QStringLiteral("pdf"),
        QStringLiteral("Schrijf het vel van het ontwerp als PDF naar <bestand>, zonder venster, en stop."),
        QStringLiteral("bestand"));
    const QCommandLineOption layout(QStringLiteral("layout"),
                                    QStringLiteral("Met --pdf: de lay-out (1 tot en met 5) in plaats van die van "
                                                   "het ontwerp."),
                                    QStringLiteral("N"));
    const QCommandLineOption fill(QStringLiteral("fill"),
                                  QStringLiteral("Met --pdf: same (alle zegels gelijk) of tray (zegels uit de bak) "
                                                 "in plaats van de keuze van het ontwerp."),
                                  QStringLiteral("same|tray"));
    parser.addOption(pdf);
    parser.addOption(layout);
    parser.addOption(fill);
    parser.addPositionalArgument(
        QStringLiteral("foto"),
        QStringLiteral("De foto of het ontwerp (.vellora) dat bij het starten geopend wordt; van meerdere de eerste."),
        QStringLiteral("[foto ...]"));
    parser.process(arguments);
    Request request;
    request.pdf = parser.value(pdf);
    request.layout = parser.value(layout);
    request.fill = parser.value(fill);
    const QStringList names = parser.positionalArguments();
    if (names.isEmpty())
        return request;
    request.file = names.constFirst();
    if (request.file.startsWith(QLatin1String("file:"))) {
        const QUrl url(request.file);
        if (url.isLocalFile())
            request.file = url.toLocalFile();
    }
    return request;
}

} // namespace CommandLine
