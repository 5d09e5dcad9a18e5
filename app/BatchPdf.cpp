/*
 * Makes a PDF from a design without showing a window. run() opens the design, waits for its photo,
 * takes the design's print settings, lets the command line override layout and fill, and passes
 * settings and sheet to SheetOutput. Each failure goes through fail(), which prints the reason and
 * gives the exit status 1.
 */
#include "app/BatchPdf.h"

#include "picture/PhotoDocument.h"
#include "print/Layouts.h"
#include "print/PrintedStamp.h"
#include "print/SheetOutput.h"
#include "stamp/DesignDocument.h"
#include "stamp/StampTray.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <cstdio>

namespace BatchPdf {

namespace {

int fail(const QString &reason)
{
    std::fprintf(stderr, "Vellora: %s\n", reason.toLocal8Bit().constData());
    return 1;
}

// The design as the window opens it, with its photo loaded when it is found.
QString openDesign(DesignDocument &document, const QString &path)
{
    const QString problem = document.openNow(path);
    if (!problem.isEmpty())
        return problem;
    QEventLoop waiting;
    // Tied to the loop object as context, the connection ends with it; the lambda holds a
    // reference to that loop.
    QObject::connect(&document.photo(), &PhotoDocument::phaseChanged, &waiting, [&] {
        if (!document.photo().isLoading())
            waiting.quit();
    });
    // Wait only while a load is running: without a further phase change nothing would end the
    // loop.
    if (document.photo().isLoading())
        waiting.exec();
    return {};
}

// The sheet as the print window has it: the stamp, and the tray's stamps
// each from its own part of its photo.
PrintedSheet sheetOf(const DesignDocument &document)
{
    const StampSource &stamp = document.stampSource();
    return PrintedSheet(PrintedStamp(stamp.picture, stamp.photo, stamp.recipe),
                        PrintedSheet::keptFrom(document.tray().stamps()), document.tray().choices());
}

} // namespace

int run(const CommandLine::Request &request)
{
    if (request.file.isEmpty())
        return fail(
            QCoreApplication::translate("BatchPdf", "Geef het ontwerp (.vellora) op waarvan de PDF gemaakt wordt."));
    DesignDocument document(QSize(1, 1), QImage(), Layouts::stampBoxShapes(), std::nullopt);
    // One arg() call with both values fills %1 and %2 in a single pass, so a file name that
    // contains "%2" is not filled in again.
    if (const QString problem = openDesign(document, request.file); !problem.isEmpty())
        return fail(QCoreApplication::translate("BatchPdf", "Het ontwerp \"%1\" kon niet geopend worden. %2")
                        .arg(QFileInfo(request.file).fileName(), problem));
    PrintJob::Settings settings =
        document.printSettings().isEmpty() ? PrintJob::defaults() : PrintJob::fromJson(document.printSettings());
    if (!request.layout.isEmpty()) {
        bool ok = false;
        // "two" fails the conversion and "6" fails the range, and both end the run; an option not
        // given keeps the design's layout.
        const int layout = request.layout.toInt(&ok);
        if (!ok || layout < 1 || layout > 5)
            return fail(QCoreApplication::translate("BatchPdf",
                                                    "De lay-out moet een getal van 1 tot en met 5 zijn, niet \"%1\".")
                            .arg(request.layout));
        settings.layout = layout;
    }
    // An empty fill matches neither branch and leaves the design's choice.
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
