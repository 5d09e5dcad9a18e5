/*
 * Carries a print job from settings to drawn pages. Settings start from defaults(), are read from
 * a design by fromJson or from typed text by readCopies and readYear, and both ways pass the same
 * range checks. For printing, setUp gives the printer its copies and orientation, then printLayout
 * has PrintedSheet supply the pictures and draws each page with the chosen layout. The caller ends
 * the document.
 */
#include "print/PrintJob.h"

#include "print/Calendar.h"
#include "print/Layouts.h"
#include "print/PrintedSheet.h"
#include "print/Printer.h"

#include <QCoreApplication>
#include <QDate>
#include <QPrinter>
#include <QPrinterInfo>

namespace PrintJob {

namespace {

// Spaces around the number are allowed: " 12 " gives 12. Empty text, "2.5" and a number too large
// for int give nullopt.
std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

// Layout, copies and text colour keep the values set in Settings; the year there is replaced by
// the one Calendar proposes for today.
Settings defaults()
{
    Settings settings;
    settings.country = QStringLiteral("Nederland");
    settings.faceValue = QStringLiteral("0.39");
    settings.title = QStringLiteral("Titeltekst");
    settings.year = Calendar::yearChoice(QDate::currentDate()).proposed;
    return settings;
}

// The keys and the words "tray" and "same" must match what fromJson reads. sharp is not stored, so
// it is false again after reading.
QJsonObject toJson(const Settings &settings)
{
    return {{QStringLiteral("layout"), settings.layout},
            {QStringLiteral("copies"), settings.copies},
            {QStringLiteral("year"), settings.year},
            {QStringLiteral("country"), settings.country},
            {QStringLiteral("faceValue"), settings.faceValue},
            {QStringLiteral("title"), settings.title},
            {QStringLiteral("blackText"), settings.blackText},
            {QStringLiteral("fill"), settings.fromTray ? QStringLiteral("tray") : QStringLiteral("same")}};
}

// Starts from the defaults and overwrites only what passes its check, so one wrong value does not
// spoil the others.
Settings fromJson(const QJsonObject &json)
{
    Settings settings = defaults();
    // A line edit holds at most 32767 characters; more is not a setting.
    const auto text = [&json](const char *key, QString &into) {
        const QJsonValue value = json.value(QLatin1String(key));
        // An empty text is accepted and kept; only a value that is no string, or is too long,
        // leaves the default.
        if (value.isString() && value.toString().size() <= 32767)
            into = value.toString();
    };
    // toInt gives 0 for a missing value, a text or a fraction such as 2.5, and 0 is outside 1 to
    // 5.
    if (const int layout = json.value(QStringLiteral("layout")).toInt(0); layout >= 1 && layout <= 5)
        settings.layout = layout;
    // Goes through text to use the same limits as typed input: a missing number becomes "0", which
    // readCopies refuses.
    if (const Reading copies = readCopies(QString::number(json.value(QStringLiteral("copies")).toInt(0))); copies.ok)
        settings.copies = copies.value;
    if (const Reading year = readYear(QString::number(json.value(QStringLiteral("year")).toInt(0))); year.ok)
        settings.year = year.value;
    text("country", settings.country);
    text("faceValue", settings.faceValue);
    text("title", settings.title);
    settings.blackText = json.value(QStringLiteral("blackText")).toBool(settings.blackText);
    // Anything but "tray", a missing value included, puts the working picture on every position.
    settings.fromTray = json.value(QStringLiteral("fill")).toString() == QLatin1String("tray");
    return settings;
}

// Accepts 1 to 99. On failure value is 0 and message holds the text to show, so ok has to be
// looked at first.
Reading readCopies(const QString &text)
{
    const std::optional<int> copies = wholeNumber(text);
    if (!copies || *copies < 1 || *copies > MaxCopies)
        return {false, 0,
                QCoreApplication::translate("PrintJob",
                                            "Het aantal afdrukken moet een heel getal van 1 tot en met %1 zijn.")
                    .arg(MaxCopies)};
    return {true, *copies, {}};
}

// A year is accepted only if Calendar::yearInfo knows it, the same condition under which
// PrintJaarkalender draws its page.
Reading readYear(const QString &text)
{
    const std::optional<int> year = wholeNumber(text);
    if (!year || !Calendar::yearInfo(*year))
        return {
            false, 0,
            QCoreApplication::translate("PrintJob", "Het jaartal voor de kalender moet een heel getal vanaf %1 zijn.")
                .arg(Calendar::FirstGregorianYear)};
    return {true, *year, {}};
}

// Only the calendar has a setting in its name, so that different years get different files; layout
// 1 takes the default.
QString pdfFileName(const Settings &settings)
{
    switch (settings.layout) {
    case 2: return QCoreApplication::translate("PrintJob", "Persoonlijk postzegelvel.pdf");
    case 3: return QCoreApplication::translate("PrintJob", "Postzegelvel met kartelrand.pdf");
    case 4: return QCoreApplication::translate("PrintJob", "Poster.pdf");
    case 5: return QCoreApplication::translate("PrintJob", "Jaarkalender %1.pdf").arg(settings.year);
    default: return QCoreApplication::translate("PrintJob", "Postzegelvel.pdf");
    }
}

// PDF output needs just a file name. A real printer needs a name that the system still knows, as a
// chosen one may have been removed since.
QString printerProblem(const QPrinter &printer)
{
    // Without any printer Qt falls back to PDF output, which needs a file chosen.
    const bool usable =
        printer.outputFormat() == QPrinter::PdfFormat
            ? !printer.outputFileName().isEmpty()
            : !printer.printerName().isEmpty() && !QPrinterInfo::printerInfo(printer.printerName()).isNull();
    return usable ? QString()
                  : QCoreApplication::translate("PrintJob",
                                                "Er is geen printer beschikbaar. Kies een printer of een PDF-bestand "
                                                "met Bestand / Setup Printer, of maak een PDF met de knop PDF.");
}

// Call this before printLayout, whose number of pages depends on the copies set here.
void setUp(Printer &printer, const Settings &settings)
{
    printer.setCopies(settings.copies);
    printer.setOrientation(settings.layout == 2 ? Printer::Landscape : Printer::Portrait);
}

namespace {

void printPage(Printer &printer, const Settings &settings, const Layouts::SheetPictures &stamps, const QImage &photo)
{
    switch (settings.layout) {
    case 1: Layouts::PrintPostzegelvel(printer, stamps); break;
    case 2: Layouts::PrintPersoonlijkVel(printer, stamps, settings.title); break;
    case 3:
        Layouts::PrintKartelrandVel(printer, stamps, settings.country, settings.faceValue, settings.blackText);
        break;
    // constFirst needs a list that is not empty. The poster has no stamp positions, so
    // PrintedSheet::forLayout gives exactly one picture for it.
    case 4: Layouts::PrintPoster(printer, stamps.constFirst()); break;
    case 5: Layouts::PrintJaarkalender(printer, photo, settings.year); break;
    default: break;
    }
}

} // namespace

void printLayout(Printer &printer, const Settings &settings, const PrintedSheet &sheet)
{
    // The pictures are made once, for the printer's resolution, and used again on every page.
    const PrintedSheet::Pictures stamps =
        sheet.forLayout(settings.layout, printer.dotsPerInch(), settings.sharp, settings.fromTray);
    // The printer is told which pictures are photographs before the first one is painted; the keys
    // are QImage cache keys.
    for (qint64 key : stamps.photographs)
        printer.treatAsPhotograph(key);
    for (int page = 1; page <= printer.pagesToDraw(); ++page) {
        // The first page needs no NewPage, so three pages take two calls and no blank page follows
        // the last.
        if (page > 1)
            printer.NewPage();
        printPage(printer, settings, stamps.pictures, sheet.working().photo());
    }
}

} // namespace PrintJob
