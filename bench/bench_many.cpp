// Many photos into the tray, in fresh processes: 42 camera-like JPEGs of
// 6000 x 4000 (the test portrait laid into every third, her face some 280
// pixels high), made once into a folder and kept there.
//   bench_many [FOLDER]: prints the time `djpeg -scale 1/8` takes for the 42
//     in a row; the window filling its tray with them (time to the filled
//     tray, time until the last photo is back in the view, the longest the
//     interface thread was busy meanwhile, peak memory) against the window
//     with one of the photos loaded; and `vellora --pdf` of the 42 against
//     twice the decode time plus the sheet's PDF time (the PDF of the design
//     it saved alongside). Medians of 3 runs.
//   bench_many window FOLDER | one FOLDER: a child run of the window.
#include "BenchPhoto.h"
#include "Median.h"
#include "WatchedApplication.h"
#include "ProcessMemory.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "stamp/StampTray.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QProcess>
#include <QTimer>
#include <cstdio>

namespace {

constexpr int Photos = 42;

QStringList photosIn(const QString &folder)
{
    QStringList paths;
    for (int n = 0; n < Photos; ++n)
        paths << QDir(folder).filePath(QStringLiteral("foto-%1.jpg").arg(n + 1, 2, 10, QLatin1Char('0')));
    return paths;
}

// Seven different photos, each written six times over: the decoder reads
// each file anew, whatever it holds.
void makePhotos(const QString &folder)
{
    QDir().mkpath(folder);
    const QStringList paths = photosIn(folder);
    if (QFile::exists(paths.constLast()))
        return;
    std::printf("making %d photos of 6000 x 4000 in %s ...\n", Photos, qPrintable(folder));
    std::fflush(stdout);
    const QImage portrait(QStringLiteral(TEST_DATA "/astronaut.jpg"));
    for (int kind = 0; kind < 7; ++kind) {
        QImage photo = cameraPhoto(6000, 4000, 11 + kind);
        if (kind % 3 == 0) {
            QPainter painter(&photo);
            painter.drawImage(QRect(1200 + kind * 300, 600, 1600, 1600), portrait);
        }
        const QString first = paths.at(kind);
        photo.save(first, "JPG", 92);
        for (int copy = kind + 7; copy < Photos; copy += 7) {
            QFile::remove(paths.at(copy));
            QFile::copy(first, paths.at(copy));
        }
    }
}

struct ChildRun {
    double seconds = 0;
    QByteArray output;
};

// A fresh process, timed from its start to its end.
ChildRun runChild(const QString &program, const QStringList &arguments)
{
    QElapsedTimer clock;
    clock.start();
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(program, arguments);
    child.waitForFinished(-1);
    ChildRun run;
    run.seconds = clock.nsecsElapsed() / 1e9;
    run.output = child.readAllStandardOutput();
    return run;
}

double djpegSeconds(const QStringList &paths)
{
    QElapsedTimer clock;
    clock.start();
    for (const QString &path : paths) {
        QProcess djpeg;
        djpeg.start(QStringLiteral("djpeg"), {"-scale", "1/8", "-outfile", "/dev/null", path});
        djpeg.waitForFinished(-1);
    }
    return clock.nsecsElapsed() / 1e9;
}

// The window with the 42 photos (window) or one of them (one) opened at
// once, as the command line opens them; prints its figures and ends.
int childWindow(int argc, char *argv[], bool many)
{
    WatchedApplication application(argc, argv);
    prepareApplication(application);
    const QStringList paths = photosIn(QString::fromLocal8Bit(argv[2]));
    MainWindow main;
    main.show();
    QElapsedTimer clock;
    double filled = 0, longest = 0;
    const auto quitWhenDone = [&] {
        auto *poll = new QTimer(&main);
        poll->setInterval(1);
        QObject::connect(poll, &QTimer::timeout, &main, [&, poll] {
            if (many && filled == 0 && !main.isFillingTray()) {
                filled = clock.nsecsElapsed() / 1e6;
                longest = application.takeLongest();
                if (qEnvironmentVariableIsSet("BENCH_MANY_MEMORY"))
                    std::fprintf(stderr, "at the filled tray: peak %ld kB, resident %ld kB\n", peakKilobytes(),
                                 residentKilobytes());
            }
            if ((!many || filled > 0) && !main.isLoading() && !main.showingFirstLook() && main.pictureLoaded()) {
                poll->stop();
                if (qEnvironmentVariableIsSet("BENCH_MANY_MEMORY"))
                    std::fprintf(stderr, "at the end: resident %ld kB\n", residentKilobytes());
                const double back = clock.nsecsElapsed() / 1e6;
                std::printf("%.0f %.0f %.1f %ld %lld\n", filled, back, std::max(longest, application.takeLongest()),
                            peakKilobytes(), qlonglong(main.tray().stamps().size()));
                std::fflush(stdout);
                QCoreApplication::exit(0);
            }
        });
        poll->start();
    };
    QTimer::singleShot(200, &main, [&] {
        application.takeLongest(); // the window's own start is not counted
        clock.start();
        if (many)
            main.loadFiles(paths);
        else
            main.loadFile(paths.constFirst());
        quitWhenDone();
    });
    return application.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc >= 3 && (qstrcmp(argv[1], "window") == 0 || qstrcmp(argv[1], "one") == 0))
        return childWindow(argc, argv, qstrcmp(argv[1], "window") == 0);

    QGuiApplication application(argc, argv);
    const QString folder = argc >= 2 ? QString::fromLocal8Bit(argv[1])
                                     : QDir::temp().filePath(QStringLiteral("vellora-bench-many"));
    makePhotos(folder);
    const QStringList paths = photosIn(folder);

    std::vector<double> decode;
    for (int round = 0; round < 3; ++round)
        decode.push_back(djpegSeconds(paths));
    const double decodeSeconds = median(decode);
    std::printf("djpeg -scale 1/8 of the %d photos in a row: %.2f s\n", Photos, decodeSeconds);

    const QString self = QCoreApplication::applicationFilePath();
    std::vector<double> fill, back, longest, peak, onePeak;
    long stamps = 0;
    for (int round = 0; round < 3; ++round) {
        double f = 0, b = 0, l = 0;
        long p = 0;
        const ChildRun many = runChild(self, {"window", folder});
        std::sscanf(many.output.constData(), "%lf %lf %lf %ld %ld", &f, &b, &l, &p, &stamps);
        fill.push_back(f / 1000);
        back.push_back(b / 1000);
        longest.push_back(l);
        peak.push_back(p / 1024.0);
        const ChildRun one = runChild(self, {"one", folder});
        std::sscanf(one.output.constData(), "%lf %lf %lf %ld", &f, &b, &l, &p);
        onePeak.push_back(p / 1024.0);
    }
    std::printf("window: %ld stamps in the tray in %.2f s (goal: 1.5 x %.2f = %.2f s), the last photo back in the "
                "view at %.2f s; the interface thread busy at most %.1f ms at a time (goal: 16 ms)\n",
                stamps, median(fill), decodeSeconds, 1.5 * decodeSeconds, median(back), median(longest));
    std::printf("window: peak %.0f MB, with one photo loaded %.0f MB: %+.0f MB (goal: at most %+d MB, 64 MB for each "
                "of 2 loading threads)\n",
                median(peak), median(onePeak), median(peak) - median(onePeak), 128);

    const QString pdf = QDir(folder).filePath(QStringLiteral("vel.pdf"));
    const QString design = QDir(folder).filePath(QStringLiteral("vel.vellora"));
    std::vector<double> batch, sheet;
    for (int round = 0; round < 3; ++round) {
        batch.push_back(runChild(QStringLiteral(VELLORA_PROGRAM), QStringList{"--pdf", pdf, "--design", design} + paths)
                            .seconds);
        sheet.push_back(runChild(QStringLiteral(VELLORA_PROGRAM), {"--pdf", pdf, design}).seconds);
    }
    std::printf("vellora --pdf of the %d photos: %.2f s (goal: 2 x %.2f + %.2f s for the sheet's PDF from its design "
                "= %.2f s)\n",
                Photos, median(batch), decodeSeconds, median(sheet), 2 * decodeSeconds + median(sheet));
    return 0;
}
