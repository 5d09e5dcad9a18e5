// Damaged and hostile picture files opened through the main window, each in
// a fresh process: the CPU time and the peak memory of the whole process for
// each, against the loader's bounds (2 s of CPU, 1 GB). Measured per process
// because a peak is a high-water mark: within one process, a file after the
// heaviest one could never show its own. Then hostile designs made into a
// PDF by the program's command line, which reads them as the window does:
// a refusal within 0.3 s of CPU. Then each opened in the window, where
// Ctrl+Q is pressed a tenth of a second into the opening: how long the
// window takes to answer it, against 200 ms.
//   bench_hostile            all files, one process each
//   bench_hostile --one PATH one load in this process (used by the above)
//   bench_hostile --open-design PATH  one design opened and quit (used by the above)
//   bench_hostile --write-designs FOLDER  the hostile designs (used by the above)
#include "HostileFiles.h"
#include "Median.h"
#include "PhotoFormats.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "picture/PhotoDocument.h"
#include "stamp/Gzip.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QElapsedTimer>
#include <QTest>
#include <QTimer>
#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

using namespace HostileFiles;

namespace {

// Answers every modal dialog as it opens, for as long as timer lives.
void answerDialogs(QTimer &timer, void (QDialog::*answer)())
{
    timer.setInterval(10);
    QObject::connect(&timer, &QTimer::timeout, [answer] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            (dialog->*answer)();
    });
    timer.start();
}

int loadOne(int argc, char *argv[], const QString &path)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    prepareApplication(application);
    MainWindow main;
    main.show();
    // A refusal is said in a message box: answer it.
    QTimer answer;
    answerDialogs(answer, &QDialog::accept);
    main.loadFile(path);
    // Waits for events rather than polling, so that only the program's own work counts.
    while (main.isLoading())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // And the halved copies made after it, which zooming out draws from.
    if (const auto *photo = main.findChild<PhotoDocument *>())
        while (photo->halvedPending())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    return main.pictureLoaded() ? 0 : 1;
}

// Opens a design in the window and presses Ctrl+Q 100 ms later, as a
// person giving up on it would; prints how long the window took to close.
int openDesignAndQuit(int argc, char *argv[], const QString &path)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    prepareApplication(application);
    MainWindow main;
    main.show();
    // A refusal, or a question on closing, is answered at once.
    QTimer answer;
    answerDialogs(answer, &QDialog::reject);
    QElapsedTimer clock;
    qint64 pressedAt = -1, closedAt = -1;
    QTimer::singleShot(0, &main, [&] {
        clock.start();
        main.openDesign(path);
    });
    // Measured from when the key was due, so that a blocked window's delay
    // counts: 100 ms into the opening, or when a refusal's message has been
    // answered (the message takes the key while it is open).
    qint64 lastModal = 0;
    QTimer press;
    press.setInterval(1);
    QObject::connect(&press, &QTimer::timeout, [&] {
        if (!clock.isValid() || pressedAt >= 0)
            return;
        if (QApplication::activeModalWidget()) {
            lastModal = clock.elapsed();
            return;
        }
        if (clock.elapsed() < 100)
            return;
        pressedAt = std::max<qint64>(100, lastModal);
        // A window the closed message leaves inactive takes no shortcut, on a desktop as offscreen.
        QApplication::setActiveWindow(&main);
        QTest::keyClick(&main, Qt::Key_Q, Qt::ControlModifier);
    });
    press.start();
    QElapsedTimer overall;
    overall.start();
    while ((main.isVisible() || pressedAt < 0) && overall.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    closedAt = clock.elapsed();
    if (main.isVisible())
        std::printf("  %-40s Ctrl+Q NOT answered within 10 s\n", "");
    else
        std::printf("  %-40s Ctrl+Q answered after %lld ms\n", "", closedAt - pressedAt);
    std::fflush(stdout);
    return main.isVisible() ? 1 : 0;
}

struct Usage {
    double cpuSeconds;
    double peakMegabytes;
};

Usage spawned(const char *program, char *arguments[])
{
    pid_t child = 0;
    if (posix_spawn(&child, program, nullptr, nullptr, arguments, environ) != 0)
        return {-1, -1};
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6,
            usage.ru_maxrss / 1024.0};
}

Usage measure(const char *self, const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    char one[] = "--one";
    char *arguments[] = {const_cast<char *>(self), one, const_cast<char *>(file.constData()), nullptr};
    return spawned(self, arguments);
}

Usage measurePdf(const QString &design, const QString &pdf)
{
    const QByteArray designFile = QFile::encodeName(design), pdfFile = QFile::encodeName(pdf);
    char program[] = VELLORA_PROGRAM;
    char option[] = "--pdf";
    char *arguments[] = {program, option, const_cast<char *>(pdfFile.constData()),
                         const_cast<char *>(designFile.constData()), nullptr};
    return spawned(program, arguments);
}

// A design holding picture as its own, with extra keys.
QByteArray design(const QJsonObject &extra)
{
    QJsonObject json{{"format", "vellora-design"},
                     {"version", 1},
                     {"picture", QString::fromLatin1(encoded(photo(127, 163), "png").toBase64())}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        json.insert(it.key(), it.value());
    return QJsonDocument(json).toJson(QJsonDocument::Compact);
}

// The hostile designs' names, and the sizes of their files in folder.
QList<std::pair<const char *, qint64>> designNames(const QString &folder)
{
    const char *names[] = {"ordinary design (for comparison)", "gzip bomb of 1 GiB",
                           "42 tray parts of 5500 x 5500 zeros", "a recipe of 1,000,000 flips",
                           "a photo path of 10 MB"};
    QList<std::pair<const char *, qint64>> designs;
    for (int i = 0; i < 5; ++i)
        designs.append({names[i], QFileInfo(QStringLiteral("%1/ontwerp%2.vellora").arg(folder).arg(i)).size()});
    return designs;
}

// Writes the hostile designs into folder, in designNames' order.
int writeDesigns(const QString &folder)
{
    const QString part = QString::fromLatin1(zlibBombPng(5500, 5500).toBase64());
    const QJsonObject whole{{"selection", QJsonArray{0, 0, 127, 163}}, {"steps", QJsonArray()}};
    QJsonArray tray;
    for (int id = 1; id <= 42; ++id)
        tray.append(QJsonObject{{"id", id},
                                {"picture", QString::fromLatin1(encoded(photo(127, 163), "png").toBase64())},
                                {"photoPart", QJsonObject{{"image", part}, {"x", 0}, {"y", 0}}},
                                {"recipe", whole}});
    QJsonArray flips;
    for (int i = 0; i < 1'000'000; ++i)
        flips.append(QJsonObject{{"kind", "flipHorizontal"}});
    const QByteArray designs[] = {
        Gzip::compress(design({})),
        paddedGzip(design({}), 1024),
        Gzip::compress(design({{"tray", tray}})),
        Gzip::compress(design({{"recipe", QJsonObject{{"selection", whole["selection"]}, {"steps", flips}}}})),
        Gzip::compress(design({{"photo", QJsonObject{{"path", QString(10'000'000, QLatin1Char('a'))}}}})),
    };
    for (int i = 0; i < 5; ++i) {
        QFile out(QStringLiteral("%1/ontwerp%2.vellora").arg(folder).arg(i));
        if (!out.open(QIODevice::WriteOnly) || out.write(designs[i]) != designs[i].size())
            return 1;
    }
    return 0;
}

void measureDesigns(const char *self)
{
    QTemporaryDir dir;
    // Made by a process of their own: a child spawned from a parent that
    // made them would count the parent's pages in its own peak.
    const QByteArray folder = QFile::encodeName(dir.path());
    char write[] = "--write-designs";
    char *arguments[] = {const_cast<char *>(self), write, const_cast<char *>(folder.constData()), nullptr};
    spawned(self, arguments);
    const QList<std::pair<const char *, qint64>> designs = designNames(dir.path());
    std::printf("each design made into a PDF by vellora --pdf in 3 fresh processes, the median CPU time and the "
                "largest peak (goal: a refusal within 0.3 s of CPU):\n");
    for (qsizetype i = 0; i < designs.size(); ++i) {
        std::vector<double> cpu;
        double peak = 0;
        for (int round = 0; round < 3; ++round) {
            const Usage usage = measurePdf(dir.filePath(QStringLiteral("ontwerp%1.vellora").arg(i)),
                                           dir.filePath(QStringLiteral("vel.pdf")));
            cpu.push_back(usage.cpuSeconds);
            peak = std::max(peak, usage.peakMegabytes);
        }
        std::printf("  %-40s %6.2f s CPU %8.1f MB peak, a file of %.0f KB\n", designs[i].first, median(cpu), peak,
                    designs[i].second / 1024.0);
    }
    std::printf("each design opened in the window in a fresh process, Ctrl+Q pressed 100 ms into the opening "
                "(goal: answered within 200 ms, the whole within 2 s of CPU and 1 GB):\n");
    for (qsizetype i = 0; i < designs.size(); ++i) {
        std::printf("  %s\n", designs[i].first);
        std::fflush(stdout);
        const QByteArray file = QFile::encodeName(dir.filePath(QStringLiteral("ontwerp%1.vellora").arg(i)));
        char open[] = "--open-design";
        char *arguments[] = {const_cast<char *>(self), open, const_cast<char *>(file.constData()), nullptr};
        const Usage usage = spawned(self, arguments);
        std::printf("  %-40s %6.2f s CPU %8.1f MB peak\n", "", usage.cpuSeconds, usage.peakMegabytes);
    }
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--one")
        return loadOne(argc, argv, QFile::decodeName(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == "--open-design")
        return openDesignAndQuit(argc, argv, QFile::decodeName(argv[2]));
    if (argc == 3 && QByteArray(argv[1]) == "--write-designs") {
        QCoreApplication application(argc, argv);
        return writeDesigns(QFile::decodeName(argv[2]));
    }

    QTemporaryDir dir;
    const QByteArray jpeg = encoded(photo(), "jpeg");
    const QList<std::pair<const char *, QByteArray>> files{
        {"ordinary jpeg 320 x 240 (for comparison)", jpeg},
        {"zlib bomb png 5000 x 5000", zlibBombPng(5000, 5000)},
        {"zlib bomb png 10000 x 10000", zlibBombPng(10000, 10000)},
        {"jpeg of 199 scans", jpegWithScans(199)},
        {"jpeg of 10000 scans", jpegWithScans(10000)},
        {"png chunk of 2 GiB", pngWithGiantChunk()},
        {"bmp header of 2000000 x 2000000", bmpHeader(2000000, 2000000)},
        {"gif screen 65535 x 65535", gifWithScreen(65535, 65535)},
        {"16-bit png header of 100 megapixels", pngHeader(10000, 10000, 16) + pngChunk("IEND", {})},
        {"jpeg cut short", truncated(jpeg, 0.6)},
        {"webp header of 16384 x 16384", PhotoFormats::webpHeader(16384, 16384)},
        {"webp cut short", truncated(PhotoFormats::webp(photo(), {"-q", "80"}), 0.6)},
        {"tiff header of 100000 x 100000", PhotoFormats::tiffHeader(100000, 100000)},
        {"tiff deflate bomb 12000 x 12000",
         PhotoFormats::tiffHeader(12000, 12000, PhotoFormats::deflatedZeros(144'000'000), {{259, 8}})},
        {"tiff deflate bomb 10000 x 10000 (loads)",
         PhotoFormats::tiffHeader(10000, 10000, PhotoFormats::deflatedZeros(100'000'000), {{259, 8}})},
        {"tiff strip of 4 GB", PhotoFormats::tiffHeader(300, 200, {}, {{279, 0xfffffff0u}})},
        {"tiff 1-bit bomb 10000 x 10000 (loads)",
         PhotoFormats::tiffHeader(10000, 10000, PhotoFormats::deflatedZeros(12'500'000), {{258, 1}, {259, 8}})},
        {"heic cut short", truncated(PhotoFormats::heif(photo(), {"-q", "80"}), 0.6)},
    };
    constexpr int Rounds = 5;
    std::printf("each file opened in %d fresh processes, the median CPU time and the largest peak "
                "(goal: at most 2 s of CPU and 1024 MB):\n",
                Rounds);
    for (int i = 0; i < files.size(); ++i) {
        const QString path = dir.filePath(QStringLiteral("file%1").arg(i));
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(files[i].second) != files[i].second.size())
            return 1;
        out.close();
        std::vector<double> cpu;
        double peak = 0;
        for (int round = 0; round < Rounds; ++round) {
            const Usage usage = measure(argv[0], path);
            cpu.push_back(usage.cpuSeconds);
            peak = std::max(peak, usage.peakMegabytes);
        }
        std::printf("  %-40s %6.2f s CPU (%.2f to %.2f) %8.1f MB peak\n", files[i].first, median(cpu),
                    *std::min_element(cpu.begin(), cpu.end()), *std::max_element(cpu.begin(), cpu.end()), peak);
    }
    measureDesigns(argv[0]);
    return 0;
}
