// A layout-1 sheet of 42 different sharp stamps, 21 from each of two
// 6000 x 4000 photos, written to a PDF at the printer's 1200 dpi: how long
// it takes (the renditions included) and how large the file is; and how
// long the full-page preview takes to show the sheet again after one
// position was given another stamp.
#include "BenchPhoto.h"
#include "Median.h"
#include "WatchedApplication.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "filters/EditMenu.h"
#include "filters/Filters.h"
#include "filters/Replay.h"
#include "picture/AreaResample.h"
#include "picture/PictureBox.h"
#include "picture/SelectionCopy.h"
#include "print/FullPreview.h"
#include "print/PrintJob.h"
#include "print/PrintedSheet.h"
#include "print/Printer.h"
#include "print/SheetOutput.h"
#include "stamp/DesignFile.h"
#include "stamp/StampTray.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGraphicsView>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdio>

namespace {

// 42 stamps cut as a person cuts them at 10 %: 127 x 163 view pixels, so
// 1270 x 1630 of the photo each, spread over both photos.
QList<PrintedSheet::Kept> fortyTwoStamps(const QImage &first, const QImage &second, QList<StampStep> steps = {})
{
    QList<PrintedSheet::Kept> tray;
    for (int n = 0; n < 42; ++n) {
        const QImage &photo = n % 2 ? second : first;
        const int place = n / 2;
        const QRectF selection((place % 7) * 640, (place / 7) * 780, 1270, 1630);
        // Averaged as the view shows the photo at 10 %; every fifth stamp turned.
        const bool turned = n % 5 == 0;
        QImage working = turned
                             ? SelectionCopy::turnClockwise(AreaResample::average(photo, selection, QSize(163, 127), 0))
                             : AreaResample::average(photo, selection, QSize(127, 163), 0);
        // The working picture as the Edit menu leaves it: what the print's cells are tied to.
        for (const StampStep &step : steps)
            Filters::ReplayFilter(step.filterNumber, step.parameter, step.meanBrightness, step.randomState, 1.0,
                                  working);
        tray.append({n + 1, PrintedStamp(working, photo, StampRecipe{selection, turned, steps})});
    }
    return tray;
}

// Sharpen, Blur and Edge as the Edit menu runs them: neighbourhood filters replayed at the printer's size.
QList<StampStep> threeNeighbourhoodFilters()
{
    QList<StampStep> steps;
    for (const int filter : {Filters::Sharpen, Filters::Blur, Filters::Edge})
        for (const Filters::MenuEntry &entry : Filters::EditMenu())
            if (entry.filterNumber == filter) {
                steps.append(StampStep{StampStep::Filter, filter, entry.parameter, 0});
                break;
            }
    return steps;
}

PrintJob::Settings trayFilledSheet()
{
    PrintJob::Settings settings = PrintJob::defaults();
    settings.layout = 1;
    settings.sharp = true;
    settings.fromTray = true;
    return settings;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    WatchedApplication application(argc, argv);
    prepareApplication(application);
    QTemporaryDir dir;
    const PrintJob::Settings settings = trayFilledSheet();
    // Camera-like photos for the goal; the busy photo of the other
    // benchmarks, noisier than any camera's, shows the worst case.
    for (const bool camera : {true, false}) {
        const QImage first = camera ? cameraPhoto(6000, 4000, 1) : benchPhoto(6000, 4000);
        const QImage second =
            camera ? cameraPhoto(6000, 4000, 2).mirrored(true, false) : benchPhoto(6000, 4000).mirrored(true, false);

        std::vector<double> times;
        qint64 bytes = 0;
        for (int run = 0; run < 3; ++run) {
            const PrintedSheet sheet(PrintedStamp(QImage(127, 163, QImage::Format_RGB32), QImage(), std::nullopt),
                                     fortyTwoStamps(first, second), {});
            const QString pdf = dir.filePath(QStringLiteral("vel-%1.pdf").arg(run));
            QElapsedTimer clock;
            clock.start();
            const QString failure = SheetOutput::writePdf(pdf, settings, sheet);
            times.push_back(clock.nsecsElapsed() / 1e6);
            if (!failure.isEmpty()) {
                std::printf("PDF failed: %s\n", qPrintable(failure));
                return 1;
            }
            bytes = QFileInfo(pdf).size();
        }
        {
            const PrintedSheet sheet(PrintedStamp(QImage(127, 163, QImage::Format_RGB32), QImage(), std::nullopt),
                                     fortyTwoStamps(first, second), {});
            QElapsedTimer clock;
            clock.start();
            sheet.forLayout(1, 1200, true, true);
            std::printf("  of which the 42 renditions: %.0f ms\n", clock.nsecsElapsed() / 1e6);
        }
        std::printf("%s: 42 different sharp stamps, layout 1, 1200 dpi PDF: %.0f ms (median of 3, fresh renditions), "
                    "%.2f MB (goals: 1000 ms, 10 MB)\n",
                    camera ? "camera-like photos" : "busy photos", median(times), bytes / 1e6);
    }
    const QImage first = cameraPhoto(6000, 4000, 1), second = cameraPhoto(6000, 4000, 2).mirrored(true, false);
    {
        std::vector<double> times;
        // Five runs: this machine's timings wander by a quarter from run to run.
        for (int run = 0; run < 5; ++run) {
            const PrintedSheet sheet(PrintedStamp(QImage(127, 163, QImage::Format_RGB32), QImage(), std::nullopt),
                                     fortyTwoStamps(first, second, threeNeighbourhoodFilters()), {});
            QElapsedTimer clock;
            clock.start();
            const QString failure = SheetOutput::writePdf(dir.filePath("gefilterd.pdf"), settings, sheet);
            times.push_back(clock.nsecsElapsed() / 1e6);
            if (!failure.isEmpty())
                std::printf("PDF failed: %s\n", qPrintable(failure));
        }
        std::printf("camera-like photos, each stamp with Sharpen, Blur and Edge: 42 sharp stamps, layout 1, 1200 dpi "
                    "PDF: %.0f ms (median of 5, fastest %.0f; goal 1000 ms), %.2f MB\n",
                    median(times), *std::min_element(times.begin(), times.end()),
                    QFileInfo(dir.filePath("gefilterd.pdf")).size() / 1e6);
        const PrintedSheet sheet(PrintedStamp(QImage(127, 163, QImage::Format_RGB32), QImage(), std::nullopt),
                                 fortyTwoStamps(first, second, threeNeighbourhoodFilters()), {});
        QElapsedTimer clock;
        clock.start();
        sheet.forLayout(1, 1200, true, true);
        std::printf("  of which the 42 filtered renditions: %.0f ms\n", clock.nsecsElapsed() / 1e6);
    }

    // The design with the 42 stamps in its tray, as a save or the recovery
    // copy writes it: the first time every part is encoded, later only the file.
    {
        DesignFile::Source source;
        source.stamp.picture = QImage(127, 163, QImage::Format_RGB32);
        source.stamp.picture.fill(Qt::gray);
        for (int layout = 1; layout <= 4; ++layout)
            source.boxShapes.append(QSizeF(Layouts::stampBox(layout)));
        int id = 0;
        for (const PrintedSheet::Kept &kept : fortyTwoStamps(first, second)) {
            KeptStamp stamp;
            stamp.id = ++id;
            stamp.picture = kept.stamp.working();
            stamp.photo = kept.stamp.photo();
            stamp.recipe = StampRecipe{
                QRectF(((id - 1) / 2 % 7) * 640, ((id - 1) / 2 / 7) * 780, 1270, 1630), (id - 1) % 5 == 0, {}};
            source.tray.append(stamp);
        }
        for (const char *which : {"first save", "next save"}) {
            QElapsedTimer clock;
            clock.start();
            const QString problem = DesignFile::write(dir.filePath("bak.vellora"), DesignFile::assemble(source));
            std::printf("design with 42 kept stamps, %s (off the interface thread): %.0f ms, %.1f MB%s\n", which,
                        clock.nsecsElapsed() / 1e6, QFileInfo(dir.filePath("bak.vellora")).size() / 1e6,
                        problem.isEmpty() ? "" : qPrintable(QStringLiteral(" (failed: ") + problem + ")"));
        }
        QElapsedTimer clock;
        clock.start();
        const DesignFile::Reading reading = DesignFile::read(dir.filePath("bak.vellora"));
        const double read = clock.nsecsElapsed() / 1e6;
        const QList<KeptStamp> kept =
            reading.design ? DesignFile::keptStampsOf(reading.design->tray) : QList<KeptStamp>();
        std::printf("reading it: read %.0f ms, its %lld kept stamps decoded %.0f ms (on one thread and both cores)\n",
                    read, qlonglong(kept.size()), clock.nsecsElapsed() / 1e6 - read);

        // Opened in the window: the longest event the interface thread
        // handled meanwhile (the longest the window could not answer), the
        // longest gap between the turns of a timer that asks for every
        // millisecond (the same, with the system's scheduling on top; the
        // idle window's own gap is printed beside it), and when the stamp
        // shows in the window.
        WatchedApplication &watched = application;
        std::vector<double> longestEvent, longestGap, idleGap, shows, whole;
        for (int run = 0; run < 5; ++run) {
            MainWindow main;
            main.show();
            QCoreApplication::processEvents();
            const auto *orgineel = main.findChild<PictureBox *>(QStringLiteral("Orgineel"));
            QElapsedTimer opening, sinceTurn;
            double gap = 0, shown = -1;
            QTimer turns;
            QObject::connect(&turns, &QTimer::timeout, [&] {
                gap = std::max(gap, sinceTurn.nsecsElapsed() / 1e6);
                sinceTurn.start();
                if (shown < 0 && orgineel->image().pixel(0, 0) == QColor(Qt::gray).rgb())
                    shown = opening.nsecsElapsed() / 1e6;
            });
            // Waited for as the program's own loop waits (QTest's waits sleep 10 ms at a time).
            const auto runLoop = [](const std::function<bool()> &until, int ms) {
                const QDeadlineTimer deadline(ms);
                while (!until() && !deadline.hasExpired())
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
            };
            turns.start(1);
            sinceTurn.start();
            runLoop([] { return false; }, 1000);
            idleGap.push_back(std::exchange(gap, 0.0));
            watched.takeLongest();
            opening.start();
            sinceTurn.start();
            main.openDesign(dir.filePath("bak.vellora"));
            runLoop([&] { return !main.isLoading(); }, 60000);
            if (main.isLoading())
                std::printf("  the design did not open within a minute!\n");
            whole.push_back(opening.nsecsElapsed() / 1e6);
            longestEvent.push_back(watched.takeLongest());
            longestGap.push_back(std::max(gap, sinceTurn.nsecsElapsed() / 1e6));
            shows.push_back(shown);
            if (main.tray().stamps().size() != 42)
                std::printf("  the tray did not come!\n");
        }
        std::printf("opening it in the window (median of 5): the stamp shows after %.1f ms (goal <= 100), the tray "
                    "after %.0f ms; the longest event on the interface thread %.1f ms (goal <= 16), the longest "
                    "turn of a 1 ms timer %.1f ms (%.1f ms in the idle window)\n",
                    median(shows), median(whole), median(longestEvent), median(longestGap), median(idleGap));
    }

    // The full-page preview, as the print window shows it, on its printer.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath("voorbeeld.pdf"));
    printer.setPageSize(QPageSize(QPageSize::A4));
    PrintedSheet sheet(PrintedStamp(QImage(127, 163, QImage::Format_RGB32), QImage(), std::nullopt),
                       fortyTwoStamps(first, second), {});
    FullPreview preview(
        printer,
        [&](QPrinter &target) {
            Printer page(target);
            PrintJob::setUp(page, settings);
            PrintJob::printLayout(page, settings, sheet);
            page.EndDoc();
        },
        nullptr);
    preview.show();
    if (!QTest::qWaitForWindowExposed(&preview))
        return 1;
    QTest::qWait(200);
    auto *view = preview.findChild<QPrintPreviewWidget *>()->findChild<QGraphicsView *>();
    std::vector<double> redraws;
    for (int change = 0; change < 20; ++change) {
        SheetFill::Choice choice = sheet.choice(1);
        choice.resize(42);
        choice[change % 42] = 42 - change;
        sheet.setChoice(1, choice);
        QElapsedTimer clock;
        clock.start();
        preview.refresh();
        view->viewport()->repaint();
        redraws.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::printf("full-page preview after one position changed: %.1f ms to draw the page again (median of 20, "
                "worst %.1f; goal 16 ms)\n",
                median(redraws), *std::max_element(redraws.begin(), redraws.end()));
    return 0;
}
