// Loading, zooming and scrolling a 6000 x 4000 camera photo in the main window.
// Prints: load time against a bare decode, repaint times per zoom, memory.
#include "BenchPhoto.h"
#include "app/MainWindow.h"
#include "app/Startup.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QScrollBar>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <unistd.h>
#include <vector>

namespace {

// The second field of statm counts resident pages, so it is multiplied by the page size to get
// bytes. If the file can't be opened, or has too few fields, the result is 0.
double residentMegabytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.value(1).toDouble() * sysconf(_SC_PAGESIZE) / (1024.0 * 1024.0);
}

// The JPEG lives inside the temporary directory, so dir has to outlive every use of the returned
// path.
QString makePhoto(const QTemporaryDir &dir)
{
    const QImage photo = benchPhoto(6000, 4000);
    const QString path = dir.filePath(QStringLiteral("camera.jpg"));
    photo.save(path, "JPG", 90);
    return path;
}

double msSince(const QElapsedTimer &clock)
{
    return clock.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    // Qt picks its platform plugin while QApplication is constructed, so this must come first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    prepareApplication(application);
    QTemporaryDir dir;
    const QString photo = makePhoto(dir);

    MainWindow main;
    main.show();
    QCoreApplication::processEvents();
    // Taken once the window is up, so that the growth printed later leaves out the window's own
    // memory.
    const double idle = residentMegabytes();

    // Load through the program, then a bare decode; alternately, best of five each.
    double load = 1e9, decode = 1e9;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer clock;
        clock.start();
        {
            // The inner block frees the reader and its decoded image before the program's load
            // starts. The time is read before that, so freeing them doesn't count as decoding.
            QImageReader reader(photo);
            reader.setAllocationLimit(1024);
            const QImage image = reader.read();
            decode = std::min(decode, msSince(clock));
        }
        clock.restart();
        main.loadFile(photo);
        // Loading ends through events, so they must be run here; waiting for more of them sleeps
        // between events instead of spinning.
        while (main.isLoading())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        load = std::min(load, msSince(clock));
    }
    // The halved copies for the zoom steps follow the load on its thread.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const double loaded = residentMegabytes();
    // Four bytes a pixel: 96,000,000 bytes, about 91.6 MB, so the goal of 1.5 allows a growth of
    // some 137 MB.
    const double decodedMb = 6000.0 * 4000 * 4 / (1024 * 1024);
    std::printf("load 6000 x 4000 JPEG: decode alone %.1f ms, program load %.1f ms, ratio %.2f (goal <= 1.3)\n", decode,
                load, load / decode);
    std::printf("memory: idle %.1f MB, after load %.1f MB, growth %.1f MB = %.2f x the decoded %.1f MB (goal <= 1.5)\n",
                idle, loaded, loaded - idle, (loaded - idle) / decodedMb, decodedMb);

    auto *hScroll = main.findChild<QScrollBar *>(QStringLiteral("HScroll1"));
    auto *vScroll = main.findChild<QScrollBar *>(QStringLiteral("VScroll1"));
    double worstZoom = 0, worstScroll = 0, worstMedian = 0;
    for (int index : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 15, 20}) {
        QAction *item = nullptr;
        // The zoom actions share one object name; their index property tells them apart, and index
        // 15 is printed as 150 %.
        for (QAction *a : main.findChildren<QAction *>(QStringLiteral("SizeProcent")))
            if (a->property("index").toInt() == index)
                item = a;
        QElapsedTimer clock;
        clock.start();
        // This loop runs no events itself, so each time covers just the work done before the call
        // returns.
        item->trigger();
        const double zoom = msSince(clock);
        std::vector<double> steps;
        const int count = 60;
        for (int s = 1; s <= count; ++s) {
            clock.restart();
            // Multiplying before dividing keeps the steps even and ends exactly on the maximum:
            // with a maximum of 5000, step 1 goes to 83 and step 60 to 5000.
            hScroll->setValue(hScroll->maximum() * s / count);
            steps.push_back(msSince(clock));
            clock.restart();
            vScroll->setValue(vScroll->maximum() * s / count);
            steps.push_back(msSince(clock));
        }
        // Once sorted, the last entry is the slowest and the middle one, index 60 of 120, serves
        // as median.
        std::sort(steps.begin(), steps.end());
        // Page steps: a click in the bar's trough moves a whole view, all of it new.
        std::vector<double> pages;
        for (int p = 0; p < 30; ++p) {
            QScrollBar *bar = p % 2 ? vScroll : hScroll;
            clock.restart();
            // The small steps left both bars at their maximum, so each bar's first page step jumps
            // back to 0. Later ones advance a page, clamped by the bar at its maximum, then wrap
            // again.
            bar->setValue(bar->value() >= bar->maximum() ? 0 : bar->value() + bar->pageStep());
            pages.push_back(msSince(clock));
        }
        std::sort(pages.begin(), pages.end());
        worstZoom = std::max(worstZoom, zoom);
        worstScroll = std::max({worstScroll, steps.back(), pages.back()});
        worstMedian = std::max({worstMedian, steps[steps.size() / 2], pages[pages.size() / 2]});
        std::printf("zoom %3d%%: zoom change %.2f ms; small scroll step median %.2f ms, slowest %.2f ms; "
                    "page step median %.2f ms, slowest %.2f ms\n",
                    index * 10, zoom, steps[steps.size() / 2], steps.back(), pages[pages.size() / 2], pages.back());
    }
    std::printf("slowest zoom change %.2f ms (goal <= 16); scroll steps: worst median %.2f ms, slowest single "
                "step %.2f ms (goal <= 2)\n",
                worstZoom, worstMedian, worstScroll);
    // The goals are only printed; missing one doesn't change the exit status.
    return 0;
}
