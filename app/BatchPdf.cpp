/*
 * Turns a parsed command line into a PDF sheet and yields the program's exit status. The first
 * name given decides the path: a design is opened into a fresh document, while photos are made
 * into stamps that fill a fresh document's tray. Both paths settle the print settings, with
 * command-line options going before stored or default ones, and end in the same PDF writer.
 * Loading runs through signals, so each path waits in a local event loop, which needs an
 * application object to exist.
 */
#include "app/BatchPdf.h"

#include "picture/PhotoDocument.h"
#include "print/Layouts.h"
#include "print/PrintedStamp.h"
#include "print/SheetOutput.h"
#include "print/TraySheets.h"
#include "stamp/DesignDocument.h"
#include "stamp/PhotoBatch.h"
#include "stamp/StampDocument.h"
#include "stamp/StampTray.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <cstdio>

namespace BatchPdf {

namespace {

// Gives back 1, so that a caller can report and end in a single return statement.
int fail(const QString &reason)
{
    std::fprintf(stderr, "Vellora: %s\n", reason.toLocal8Bit().constData());
    return 1;
}

// The design as the window opens it, with its photo loaded when it is found.
QString openDesign(DesignDocument &document, const QString &path)
{
    // The problem text doubles as the result: empty means the design was opened. Its photo may
    // still be loading at that moment, hence the wait below.
    const QString problem = document.openNow(path);
    if (!problem.isEmpty())
        return problem;
    QEventLoop waiting;
    // Connected before the loading state is tested, so that no change of phase falls between the
    // two. Phases in which the photo is still loading leave the loop running.
    QObject::connect(&document.photo(), &PhotoDocument::phaseChanged, &waiting, [&] {
        if (!document.photo().isLoading())
            waiting.quit();
    });
    // Entered only while the photo loads: a design whose photo has already settled might send no
    // further change, and the loop would then wait for good.
    if (document.photo().isLoading())
        waiting.exec();
    return {};
}

// The sheet as the print window has it: the stamp, and the tray's stamps
// each from its own part of its photo.
PrintedSheet sheetOf(const DesignDocument &document)
{
    // Takes the document as it stands, so the photo must have settled and the tray must be filled
    // before this is called.
    const StampSource &stamp = document.stampSource();
    return PrintedSheet(PrintedStamp(stamp.picture, stamp.photo, stamp.recipe),
                        PrintedSheet::keptFrom(document.tray().stamps()), document.tray().choices());
}

// The stamps of photos, each framed for it, made on both threads as the
// window makes them; a photo that cannot be read is named and passed over.
PhotoBatch::Outcome fillTray(DesignDocument &document, const QStringList &photos)
{
    // The batch works on the caller's document: the stamps it keeps are afterwards read from that
    // document's tray.
    PhotoBatch batch(document, TraySheets::sheets());
    PhotoBatch::Outcome outcome;
    QEventLoop waiting;
    // The outcome is copied, because the signal's reference need not outlast the call.
    QObject::connect(&batch, &PhotoBatch::finished, &waiting, [&](const PhotoBatch::Outcome &ended) {
        outcome = ended;
        waiting.quit();
    });
    batch.start(photos, false);
    // A quit that comes before exec is lost, so the loop is entered only if the batch is still
    // running after start.
    if (batch.isRunning())
        waiting.exec();
    // A skipped photo does not fail the run; it only gets a line on standard error. The two-string
    // form of arg fills both markers in one pass, so a path that itself holds "%2" cannot take the
    // reason's place.
    for (const PhotoBatch::Unreadable &photo : outcome.unreadable)
        std::fprintf(stderr, "Vellora: %s\n",
                     QCoreApplication::translate("BatchPdf", "De foto \"%1\" is overgeslagen. %2")
                         .arg(photo.path, photo.reason)
                         .toLocal8Bit()
                         .constData());
    if (outcome.leftOut > 0)
        std::fprintf(stderr, "Vellora: %s\n",
                     QCoreApplication::translate("BatchPdf", "%1 foto's zijn overgeslagen: er passen %2 zegels in de bak.")
                         .arg(outcome.leftOut)
                         .arg(StampTray::Capacity)
                         .toLocal8Bit()
                         .constData());
    return outcome;
}

// "vellora --pdf UIT.pdf [--layout 1-3] [--design UIT.vellora] FOTO ...":
// a sheet of the photos in the tray's order, repeated to fill it.
int runPhotos(const CommandLine::Request &request)
{
    // Photos bring no print settings of their own, so the defaults are the base, with layout 1
    // unless the option names another.
    PrintJob::Settings settings = PrintJob::defaults();
    settings.layout = 1;
    if (!request.layout.isEmpty()) {
        // Text that is no number leaves ok false. "3" is taken; "4" is refused here, although run
        // accepts it for a design.
        bool ok = false;
        settings.layout = request.layout.toInt(&ok);
        if (!ok || settings.layout < 1 || settings.layout > 3)
            return fail(QCoreApplication::translate(
                            "BatchPdf", "Een vel van foto's heeft lay-out 1, 2 of 3 (een vel zegels), niet \"%1\".")
                            .arg(request.layout));
    }
    // Checked before any photo is read, so a mistyped value ends the run at once. Past this test
    // only "same", "tray" or nothing remains, and the last two both fill from the tray.
    if (!request.fill.isEmpty() && request.fill != QLatin1String("same") && request.fill != QLatin1String("tray"))
        return fail(
            QCoreApplication::translate(
                "BatchPdf", "--fill moet same (alle zegels gelijk) of tray (zegels uit de bak) zijn, niet \"%1\".")
                .arg(request.fill));
    settings.fromTray = request.fill != QLatin1String("same");
    settings.sharp = true;
    DesignDocument document(QSize(1, 1), QImage(), Layouts::stampBoxShapes(), std::nullopt);
    const PhotoBatch::Outcome outcome = fillTray(document, request.files);
    // Also guards the constFirst below, which needs a tray with at least one stamp.
    if (outcome.kept == 0)
        return fail(QCoreApplication::translate("BatchPdf", "Geen van de foto's kon gelezen worden."));
    // The first photo's stamp is the design's own, which "same" fills the sheet with.
    document.stamp().restore(document.tray().stamps().constFirst());
    // Stored in the document before saveNow, so that a design saved alongside carries the same
    // layout and filling as the PDF.
    document.setPrintSettings(PrintJob::toJson(settings));
    const QString failure = SheetOutput::writePdf(request.pdf, settings, sheetOf(document));
    if (!failure.isEmpty())
        return fail(QCoreApplication::translate("BatchPdf", "De PDF \"%1\" kon niet worden opgeslagen. %2")
                        .arg(QFileInfo(request.pdf).fileName(), failure));
    // Comes after the PDF: when the PDF fails no design is written, and when only the design fails
    // the PDF stays in place though the status is 1.
    if (!request.design.isEmpty())
        if (const QString problem = document.saveNow(request.design); !problem.isEmpty())
            return fail(QCoreApplication::translate("BatchPdf", "Het ontwerp \"%1\" kon niet worden opgeslagen. %2")
                            .arg(QFileInfo(request.design).fileName(), problem));
    return 0;
}

} // namespace

int run(const CommandLine::Request &request)
{
    // Only the first name is judged. With "a.jpg b.jpg" the photos path runs; with "x.vellora
    // b.jpg" the design is printed and b.jpg is not used. With no names at all the checks below
    // give the message.
    if (!request.files.isEmpty() && !DesignFile::hasDesignName(request.files.constFirst()))
        return runPhotos(request);
    if (!request.design.isEmpty())
        return fail(QCoreApplication::translate("BatchPdf", "--design hoort bij een PDF van foto's."));
    if (request.file.isEmpty())
        return fail(
            QCoreApplication::translate("BatchPdf", "Geef het ontwerp (.vellora) op waarvan de PDF gemaakt wordt."));
    DesignDocument document(QSize(1, 1), QImage(), Layouts::stampBoxShapes(), std::nullopt);
    if (const QString problem = openDesign(document, request.file); !problem.isEmpty())
        return fail(QCoreApplication::translate("BatchPdf", "Het ontwerp \"%1\" kon niet geopend worden. %2")
                        .arg(QFileInfo(request.file).fileName(), problem));
    // A copy: the options below change this run's settings, and the design file itself is not
    // written back.
    PrintJob::Settings settings =
        document.printSettings().isEmpty() ? PrintJob::defaults() : PrintJob::fromJson(document.printSettings());
    // Without the option the design's own layout stays. The number is checked in a local variable
    // first, and all five layouts are open to a design.
    if (!request.layout.isEmpty()) {
        bool ok = false;
        const int layout = request.layout.toInt(&ok);
        if (!ok || layout < 1 || layout > 5)
            return fail(QCoreApplication::translate("BatchPdf",
                                                    "De lay-out moet een getal van 1 tot en met 5 zijn, niet \"%1\".")
                            .arg(request.layout));
        settings.layout = layout;
    }
    // Three cases: "same" and "tray" override the design's choice, an empty value keeps it, and
    // anything else ends the run.
    if (request.fill == QLatin1String("same") || request.fill == QLatin1String("tray"))
        settings.fromTray = request.fill == QLatin1String("tray");
    else if (!request.fill.isEmpty())
        return fail(
            QCoreApplication::translate(
                "BatchPdf", "--fill moet same (alle zegels gelijk) of tray (zegels uit de bak) zijn, niet \"%1\".")
                .arg(request.fill));
    settings.sharp = true; // as the print window opens
    const QString failure = SheetOutput::writePdf(request.pdf, settings, sheetOf(document));
    if (!failure.isEmpty())
        return fail(QCoreApplication::translate("BatchPdf", "De PDF \"%1\" kon niet worden opgeslagen. %2")
                        .arg(QFileInfo(request.pdf).fileName(), failure));
    return 0;
}

} // namespace BatchPdf
