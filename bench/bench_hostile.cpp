// Damaged and hostile picture files opened through the main window, each in
// a fresh process: the CPU time and the peak memory of the whole process for
// each, against the loader's bounds (2 s of CPU, 1 GB). Measured per process
// because a peak is a high-water mark: within one process, a file after the
// heaviest one could never show its own.
//   bench_hostile            all files, one process each
//   bench_hostile --one PATH one load in this process (used by the above)
#include "HostileFiles.h"
#include "Median.h"
#include "PhotoFormats.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "picture/PhotoDocument.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

using namespace HostileFiles;

namespace {

int loadOne(int argc, char *argv[], const QString &path)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    prepareApplication(application);
    MainWindow main;
    main.show();
    // A refusal is said in a message box: answer it.
    QTimer answer;
    answer.setInterval(10);
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget()))
            dialog->accept();
    });
    answer.start();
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

struct Usage {
    double cpuSeconds;
    double peakMegabytes;
};

Usage measure(const char *self, const QString &path)
{
    const QByteArray file = QFile::encodeName(path);
    char one[] = "--one";
    char *arguments[] = {const_cast<char *>(self), one, const_cast<char *>(file.constData()), nullptr};
    pid_t child = 0;
    if (posix_spawn(&child, self, nullptr, nullptr, arguments, environ) != 0)
        return {-1, -1};
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    return {usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6,
            usage.ru_maxrss / 1024.0};
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc == 3 && QByteArray(argv[1]) == "--one")
        return loadOne(argc, argv, QFile::decodeName(argv[2]));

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
    return 0;
}
