/*
 * Puts together the welcome text that HelpCommands shows in its plain text label, translating it
 * line by line.
 */
#include "app/HelpText.h"

#include <QCoreApplication>
#include <QStringList>

QString HelpText()
{
    // Every line is a message of its own, and its leading spaces belong to the key: changing even
    // one space here loses the translation. The empty strings make blank lines.
    const QStringList lines = {
        QCoreApplication::translate("HelpText", "     Welkom bij Vellora"),
        QStringLiteral("     -------------------------------------------"),
        QCoreApplication::translate("HelpText", "     Met dit programma kunt u eenvoudig uw eigen postzegelvelletjes"),
        QCoreApplication::translate("HelpText", "     ontwerpen voor o.a. reclame doeleinden."),
        QString(),
        QCoreApplication::translate("HelpText", "     De bediening van dit programma is erg gemakkelijk."),
        QString(),
        QCoreApplication::translate("HelpText", "         1. Laad een afbeelding van een postzegel of uw eigen foto"),
        QCoreApplication::translate("HelpText", "         2. Selecteer d.m.v. de muis een willekeurige rechthoek"),
        QCoreApplication::translate("HelpText", "         3. Bewerk eventueel de afbeelding met verschillende filters"),
        QCoreApplication::translate("HelpText", "         4. Print de afbeelding op diverse manieren naar de printer"),
        QCoreApplication::translate("HelpText", "         5. U kunt de afbeelding opslaan naar een Jpg of Bmp plaatje"),
        QString(),
    };
    // With the break in front, the 13 entries give 14 line breaks, and the empty last entry leaves
    // a blank line at the end.
    QString text = QStringLiteral("\n");
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    return text;
}
