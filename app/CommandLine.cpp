#include "app/CommandLine.h"

#include <QCommandLineParser>
#include <QUrl>

namespace CommandLine {

QString photoToOpen(const QStringList &arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Ontwerp en druk je eigen postzegels van een foto."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("foto"),
                                 QStringLiteral("De foto die bij het starten geopend wordt; van meerdere de eerste."),
                                 QStringLiteral("[foto ...]"));
    parser.process(arguments);
    const QStringList names = parser.positionalArguments();
    if (names.isEmpty())
        return {};
    const QString &name = names.constFirst();
    if (name.startsWith(QLatin1String("file:"))) {
        const QUrl url(name);
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return name;
}

} // namespace CommandLine
