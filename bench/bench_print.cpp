// Each page layout rendered to a PDF at the printer's high resolution, how
// often the PDF of layout 1 stores the working picture, and how long the print
// window takes to redraw its preview for each layout.
#include "BenchPhoto.h"
#include "Median.h"
#include "PrintFixtures.h"
#include "app/Startup.h"
#include "assets/StockPictures.h"
#include "print/Afdrukken.h"
#include "print/PrintJob.h"
#include "print/PrintedStamp.h"
#include "print/Printer.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMap>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

double renderMs(const QString &path, int layout, const PrintedStamp &stamp, bool sharp = false)
{
    QElapsedTimer clock;
    clock.start();
    QPrinter qprinter(QPrinter::HighResolution);
    qprinter.setOutputFormat(QPrinter::PdfFormat);
    qprinter.setOutputFileName(path);
    qprinter.setPageSize(QPageSize(QPageSize::A4));
    Printer printer(qprinter);
    PrintJob::Settings settings;
    settings.layout = layout;
    settings.country = QStringLiteral("Nederland");
    settings.faceValue = QStringLiteral("0.39");
    settings.title = QStringLiteral("Titeltekst");
    settings.sharp = sharp;
    PrintJob::setUp(printer, settings);
    PrintJob::printLayout(printer, settings, stamp);
    printer.EndDoc();
    return clock.nsecsElapsed() / 1e6;
}

// What resolution each thing on the page prints at: the marks drawn as
// lines and text print at the device's ("device"), each picture at its own
// pixels per inch as placed.
QString resolutions(const QString &pdf, int layout)
{
    const char *marks[] = {"", "grid", "template, texts", "outlines, texts", "", "calendar grid, texts"};
    QStringList parts;
    if (*marks[layout])
        parts << QStringLiteral("%1: device").arg(QLatin1String(marks[layout]));
    QMap<int, QString> pictures; // one line per stored picture, however often placed
    for (const PrintFixtures::PdfImage &image : PrintFixtures::pdfImageList(pdf))
        pictures.insert(image.object, QStringLiteral("%1 x %2 picture (%3): %4 x %5 ppi")
                                          .arg(image.width)
                                          .arg(image.height)
                                          .arg(image.encoding)
                                          .arg(image.xPpi)
                                          .arg(image.yPpi));
    parts << pictures.values();
    return parts.join(QStringLiteral("; "));
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    prepareApplication(application);
    QTemporaryDir dir;
    const QImage working = StockPictures::placeholder();

    for (const QSize photoSize : {QSize(640, 480), QSize(6000, 4000)}) {
        const QImage photo = benchPhoto(photoSize.width(), photoSize.height());
        std::printf("PDF at 1200 dpi, loaded photo %d x %d:\n", photoSize.width(), photoSize.height());
        for (int layout = 1; layout <= 5; ++layout) {
            const QString pdf = dir.filePath(QStringLiteral("l%1.pdf").arg(layout));
            std::vector<double> times;
            for (int i = 0; i < 5; ++i)
                times.push_back(renderMs(pdf, layout, PrintedStamp(working, photo, std::nullopt)));
            std::printf("  layout %d: %.1f ms (goal <= 100), PDF %.0f KB (goal < 2048); %s\n", layout, median(times),
                        QFileInfo(pdf).size() / 1024.0, qPrintable(resolutions(pdf, layout)));
        }
    }
    std::printf("layout 1 PDF stores %d pictures: the working picture once, the grid drawn as lines (goal: 1)\n",
                PrintFixtures::pdfStoredImages(dir.filePath(QStringLiteral("l1.pdf"))));

    const QImage bigPhoto = benchPhoto(6000, 4000);
    // A stamp selected at 10 % zoom (1270 x 1630 photo pixels) and made grey:
    // printed sharp, rendered afresh from the photo for every job.
    const StampRecipe recipe{QRectF(2000, 1000, 1270, 1630), false, {StampStep{StampStep::Filter, 12, 0, 0}}};
    for (int layout : {1, 4}) {
        const QString pdf = dir.filePath(QStringLiteral("sharp%1.pdf").arg(layout));
        std::vector<double> times;
        for (int i = 0; i < 7; ++i)
            times.push_back(renderMs(pdf, layout, PrintedStamp(working, bigPhoto, recipe), true));
        // The stamp is the last picture drawn; the sheet's grid comes first.
        const PrintFixtures::PdfImage stamp = PrintFixtures::pdfImageList(pdf).last();
        const int ppi = std::min(stamp.xPpi, stamp.yPpi), stampWidth = stamp.width;
        std::printf("layout %d sharp from a 6000 x 4000 photo: %.1f ms (goal <= 150), PDF %.0f KB, stamp %d pixels "
                    "wide at %d ppi (goal >= 300) as %s, %d pictures stored in all\n",
                    layout, median(times), QFileInfo(pdf).size() / 1024.0, stampWidth, ppi, qPrintable(stamp.encoding),
                    PrintFixtures::pdfStoredImages(pdf));
    }
    QPrinter printer;
    Afdrukken window(working, bigPhoto, printer);
    window.show();
    QCoreApplication::processEvents();
    auto *chooser = window.findChild<QScrollBar *>(QStringLiteral("ScrollBalk"));
    double worst = 0;
    for (int round = 0; round < 5; ++round)
        for (int layout : {2, 3, 4, 5, 1}) {
            QElapsedTimer clock;
            clock.start();
            chooser->setValue(layout);
            worst = std::max(worst, clock.nsecsElapsed() / 1e6);
        }
    std::printf("slowest change of layout in the print window, miniature and sharpness line (photo 6000 x 4000): "
                "%.2f ms (goal <= 16)\n",
                worst);
    return 0;
}
