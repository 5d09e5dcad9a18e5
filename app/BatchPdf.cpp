#include "app/BatchPdf.h"

#include "picture/PictureLoader.h"
#include "print/PrintedStamp.h"
#include "print/SheetOutput.h"
#include "stamp/DesignFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace BatchPdf {

namespace {

int fail(const QString &reason)
{
    std::fprintf(stderr, "Vellora: %s\n", reason.toLocal8Bit().constData());
    return 1;
}

// The stamp as the window has it after opening the design: made from the
// photo when it is found unchanged, else from the design's own part of it.
PrintedStamp stampOf(const Design &design)
{
    if (design.photo && design.photo->foundUnchanged()) {
        PictureLoader::Result photo = PictureLoader::load(design.photo->path);
        if (photo.status == PictureLoader::Result::Loaded && photo.image.size() == design.photo->pixels)
            return PrintedStamp(design.picture, std::move(photo.image), design.recipe);
    }
    const std::optional<QImage> part = DesignFile::photoPartOf(design);
    if (!part)
        return PrintedStamp(design.picture, QImage(), std::nullopt);
    return PrintedStamp(design.picture, *part, design.recipeOnPart());
}

// The sheet as the print window has it: the stamp, and the tray's stamps
// each from its own part of its photo.
PrintedSheet sheetOf(const Design &design)
{
    return PrintedSheet(stampOf(design), PrintedSheet::keptFrom(DesignFile::keptStampsOf(design.tray)), design.sheet);
}

} // namespace

int run(const CommandLine::Request &request)
{
    if (request.file.isEmpty())
        return fail(
            QCoreApplication::translate("BatchPdf", "Geef het ontwerp (.vellora) op waarvan de PDF gemaakt wordt."));
    const DesignFile::Reading reading = DesignFile::read(request.file);
    if (!reading.design)
        return fail(QCoreApplication::translate("BatchPdf", "Het ontwerp \"%1\" kon niet geopend worden. %2")
                        .arg(QFileInfo(request.file).fileName(), reading.problem));
    const Design &design = *reading.design;
    PrintJob::Settings settings =
        design.printSettings.isEmpty() ? PrintJob::defaults() : PrintJob::fromJson(design.printSettings);
    if (!request.layout.isEmpty()) {
        bool ok = false;
        const int layout = request.layout.toInt(&ok);
        if (!ok || layout < 1 || layout > 5)
            return fail(QCoreApplication::translate("BatchPdf",
                                                    "De lay-out moet een getal van 1 tot en met 5 zijn, niet \"%1\".")
                            .arg(request.layout));
        settings.layout = layout;
    }
    if (request.fill == QLatin1String("same") || request.fill == QLatin1String("tray"))
        settings.fromTray = request.fill == QLatin1String("tray");
    else if (!request.fill.isEmpty())
        return fail(
            QCoreApplication::translate(
                "BatchPdf", "--fill moet same (alle zegels gelijk) of tray (zegels uit de bak) zijn, niet \"%1\".")
                .arg(request.fill));
    settings.sharp = true; // as the print window opens
    const QString failure = SheetOutput::writePdf(request.pdf, settings, sheetOf(design));
    if (!failure.isEmpty())
        return fail(QCoreApplication::translate("BatchPdf", "De PDF \"%1\" kon niet worden opgeslagen. %2")
                        .arg(QFileInfo(request.pdf).fileName(), failure));
    return 0;
}

} // namespace BatchPdf
