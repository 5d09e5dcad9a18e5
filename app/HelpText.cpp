#include "app/HelpText.h"

#include <QStringList>

QString HelpText()
{
    static const QStringList lines = {
        QStringLiteral("     Welkom bij Vellora"),
        QStringLiteral("     -------------------------------------------"),
        QStringLiteral("     Met dit programma kunt u eenvoudig uw eigen postzegelvelletjes"),
        QStringLiteral("     ontwerpen voor o.a. reclame doeleinden."),
        QString(),
        QStringLiteral("     De bediening van dit programma is erg gemakkelijk."),
        QString(),
        QStringLiteral("         1. Laad een afbeelding van een postzegel of uw eigen foto"),
        QStringLiteral("         2. Selecteer d.m.v. de muis een willekeurige rechthoek"),
        QStringLiteral("         3. Bewerk eventueel de afbeelding met verschillende filters"),
        QStringLiteral("         4. Print de afbeelding op diverse manieren naar de printer"),
        QStringLiteral("         5. U kunt de afbeelding opslaan naar een Jpg of Bmp plaatje"),
        QString(),
    };
    QString text = QStringLiteral("\n");
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return text;
}
