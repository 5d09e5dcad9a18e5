// One load in a fresh process, for bench_load.
//   load_child program PATH: the main window loads PATH; prints the time to
//     the first painted view of the photo, to the whole photo painted, the
//     longest the interface thread went without a timer tick meanwhile, and
//     the peak memory (VmHWM) before and after, in kB.
//   load_child second PATH: the same, for a second load of PATH while the
//     first is shown; the peak then counts from the program holding the
//     first, and the idle program's peak follows as a sixth figure.
//   load_child zoomed PATH: the same, with a step to 10 % as soon as the
//     first look shows; a sixth figure is the time to the whole view painted
//     at 10 % before the whole picture is in place (-1 if it never was).
//   load_child escape PATH [MS]: with the window showing a first load of
//     PATH, loads it again and presses Escape a third of the way into the
//     decode (MS milliseconds in, where given: for a format Qt cannot read);
//     prints the milliseconds until the memory the load took is given back
//     (resident memory within 8 MB of what it was before the load).
//   load_child quit PATH [MS]: starts loading PATH and closes the window a
//     third of the way into the decode (or MS milliseconds in), as Ctrl+Q does; prints the moment it did on
//     the monotonic clock in nanoseconds, for the caller to compare with the
//     moment the process ended.
//   load_child bare PATH: a bare QImageReader decode; prints its time.
#include "ProcessMemory.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "picture/PictureBox.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QTimer>
#include <cstdio>
#include <ctime>
#include <functional>

namespace {

// Notes when the view is painted showing the first look, and showing the whole photo.
class PaintWatch : public QObject
{
public:
    PaintWatch(const MainWindow &main, const QElapsedTimer &clock) : m_main(main), m_clock(clock) {}
    double firstLook = -1, whole = -1, zoomedOut = -1;
    std::function<void()> onFirstLook;
    bool zoomStarted = false;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && m_clock.isValid()) {
            const double now = m_clock.nsecsElapsed() / 1e6;
            if (m_main.showingFirstLook() && firstLook < 0) {
                firstLook = now;
                if (onFirstLook)
                    QTimer::singleShot(0, [this] {
                        zoomStarted = true;
                        onFirstLook();
                    });
            }
            // At 10 % the first look fills only the view's top left; the far
            // corner shows once the reduced whole is there.
            const QImage &view = static_cast<PictureBox *>(watched)->image();
            if (zoomStarted && m_main.showingFirstLook() && zoomedOut < 0 &&
                view.pixel(view.width() - 10, view.height() - 10) != qRgb(128, 128, 128))
                zoomedOut = now;
            if (!m_main.isLoading() && m_main.pictureLoaded() && whole < 0)
                whole = now;
        }
        return false;
    }

private:
    const MainWindow &m_main;
    const QElapsedTimer &m_clock;
};

} // namespace

// Runs the event loop for ms milliseconds.
void settleFor(int ms)
{
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
}

// How long a bare decode of path takes, in milliseconds.
double bareDecode(const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    QImageReader reader(path);
    reader.setAllocationLimit(2048);
    const QImage image = reader.read();
    return image.isNull() ? -1 : clock.nsecsElapsed() / 1e6;
}

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

int escapeLoad(MainWindow &main, const QString &path, double third)
{
    main.loadFile(path);
    while (main.isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    settleFor(1500); // the halved copies follow
    const long before = residentKilobytes();
    main.loadFile(path);
    QElapsedTimer clock;
    clock.start();
    while (clock.nsecsElapsed() / 1e6 < third)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    clock.restart();
    main.abandonLoad();
    double freed = -1;
    while (clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (residentKilobytes() <= before + 8 * 1024) {
            freed = clock.nsecsElapsed() / 1e6;
            break;
        }
    }
    std::printf("%.2f\n", freed);
    return freed < 0 ? 1 : 0;
}

int main(int argc, char *argv[])
{
    if (argc != 3 && argc != 4)
        return 2;
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString path = QString::fromLocal8Bit(argv[2]);
    // A third of a bare decode into the load, the decoder is well under way.
    const auto third = [&] { return argc == 4 ? QByteArray(argv[3]).toDouble() : bareDecode(path) / 3; };
    if (mode == QLatin1String("bare")) {
        const double took = bareDecode(path);
        std::printf("%.2f\n", took);
        return took < 0 ? 1 : 0;
    }

    QApplication application(argc, argv);
    prepareApplication(application);
    if (mode == QLatin1String("quit")) {
        const double inTo = third();
        // As in the program: the window lives until the event loop ends.
        MainWindow main;
        main.show();
        settleFor(300);
        main.loadFile(path);
        QTimer::singleShot(int(inTo), &main, [&main] {
            std::printf("%lld\n", monotonicNanoseconds());
            std::fflush(stdout);
            main.close();
        });
        return application.exec();
    }
    MainWindow main;
    main.show();
    settleFor(300);
    if (mode == QLatin1String("escape"))
        return escapeLoad(main, path, third());
    long idlePeak = peakKilobytes();
    const long withoutPhoto = idlePeak;
    if (mode == QLatin1String("second")) {
        main.loadFile(path);
        while (main.isLoading())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The halved copies follow the picture; a person looks at it a while.
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 1500)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        // The peak starts again from what the program holds with the first photo shown.
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (reset.open(QIODevice::WriteOnly))
            reset.write("5");
        reset.close();
        idlePeak = residentKilobytes();
    }

    QElapsedTimer clock;
    PaintWatch watch(main, clock);
    main.findChild<PictureBox *>(QStringLiteral("Pic"))->installEventFilter(&watch);
    if (mode == QLatin1String("zoomed"))
        watch.onFirstLook = [&main] {
            for (QAction *zoom : main.findChildren<QAction *>(QStringLiteral("SizeProcent")))
                if (zoom->property("index").toInt() == 1)
                    zoom->trigger();
        };
    // The interface thread's longest stretch without a tick while the photo loads.
    QElapsedTimer tick;
    double longestGap = 0;
    QTimer ticker;
    ticker.setInterval(1);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        longestGap = std::max(longestGap, tick.nsecsElapsed() / 1e6);
        tick.restart();
    });
    ticker.start();
    tick.start();
    clock.start();
    main.loadFile(path);
    while (watch.whole < 0 && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    ticker.stop();
    std::printf("%.2f %.2f %.2f %ld %ld", watch.firstLook < 0 ? watch.whole : watch.firstLook, watch.whole, longestGap,
                idlePeak, peakKilobytes());
    if (mode == QLatin1String("second"))
        std::printf(" %ld", withoutPhoto);
    else if (mode == QLatin1String("zoomed"))
        std::printf(" %.2f", watch.zoomedOut);
    std::printf("\n");
    return watch.whole < 0 ? 1 : 0;
}
