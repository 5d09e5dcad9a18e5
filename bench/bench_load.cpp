// Loading a camera photo as a person meets it: every load in a fresh
// process, the program against a bare QImageReader decode and libjpeg-turbo's
// djpeg, rounds interleaved, medians reported. Prints, per photo: the time to
// the first painted view and to the whole photo in place, the longest the
// interface thread was blocked, and the peak memory above the idle program.
// Under a real X server when DISPLAY is set, else offscreen.
#include "BenchPhoto.h"
#include "Median.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <vector>

namespace {

QString child()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/load_child");
}

QStringList runChild(const QString &mode, const QString &path)
{
    QProcess process;
    process.start(child(), {mode, path});
    process.waitForFinished(120000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
}

double runDjpeg(const QString &djpeg, const QString &path)
{
    QElapsedTimer clock;
    clock.start();
    QProcess::execute(djpeg, {QStringLiteral("-outfile"), QStringLiteral("/dev/null"), path});
    return clock.nsecsElapsed() / 1e6;
}

void measure(const QString &label, const QString &path, QSize size, int rounds,
             const QString &mode = QStringLiteral("program"))
{
    const QString djpeg =
        path.endsWith(QLatin1String(".jpg")) ? QStandardPaths::findExecutable(QStringLiteral("djpeg")) : QString();
    std::vector<double> first, whole, gap, peak, bare, reference, extra;
    runChild(QStringLiteral("bare"), path); // the file in the page cache, as after a file dialog
    for (int i = 0; i < rounds; ++i) {
        if (!djpeg.isEmpty())
            reference.push_back(runDjpeg(djpeg, path));
        bare.push_back(runChild(QStringLiteral("bare"), path).value(0).toDouble());
        const QStringList f = runChild(mode, path);
        if (f.size() < 5) {
            std::printf("%s: the program did not load it\n", qPrintable(label));
            return;
        }
        first.push_back(f[0].toDouble());
        whole.push_back(f[1].toDouble());
        gap.push_back(f[2].toDouble());
        peak.push_back((f[4].toDouble() - f[3].toDouble()) / 1024.0);
        if (mode == QLatin1String("second") && f.size() > 5)
            extra.push_back((f[4].toDouble() - f[5].toDouble()) / 1024.0);
        else if (mode == QLatin1String("zoomed") && f.size() > 5 && f[5].toDouble() >= 0)
            extra.push_back(f[5].toDouble());
    }
    const double decodedMb = double(size.width()) * size.height() * 4 / (1024 * 1024);
    std::printf("%s (median of %d fresh processes):\n", qPrintable(label), rounds);
    if (!reference.empty())
        std::printf("  first painted view %.1f ms = %.2f x djpeg's whole decode %.1f ms (goal <= 0.3)\n", median(first),
                    median(first) / median(reference), median(reference));
    else
        std::printf("  first painted view %.1f ms (no partial decode for this format, or no djpeg here)\n",
                    median(first));
    std::printf("  whole photo in place %.1f ms = %.2f x a bare QImageReader decode %.1f ms (goal <= 1.1)\n",
                median(whole), median(whole) / median(bare), median(bare));
    std::printf("  interface thread blocked at most %.1f ms (worst round %.1f; goal <= 16)\n", median(gap),
                *std::max_element(gap.begin(), gap.end()));
    if (mode == QLatin1String("second")) {
        std::printf("  peak memory above the program showing the first %.1f MB = %.2f x the decoded %.1f MB\n",
                    median(peak), median(peak) / decodedMb, decodedMb);
        if (!extra.empty())
            std::printf("  peak memory above the idle program without a photo %.1f MB = %.2f x the decoded "
                        "(the first photo is kept until the second is in place)\n",
                        median(extra), median(extra) / decodedMb);
    } else {
        std::printf("  peak memory above the idle program %.1f MB = %.2f x the decoded %.1f MB (goal <= 1.4)\n",
                    median(peak), median(peak) / decodedMb, decodedMb);
    }
    if (mode == QLatin1String("zoomed"))
        std::printf("  zoomed to 10 %% at the first look: whole view painted after %.1f ms = %.2f x the whole photo "
                    "in place (%zu of %d rounds)\n",
                    extra.empty() ? -1.0 : median(extra), extra.empty() ? 0.0 : median(extra) / median(whole),
                    extra.size(), rounds);
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const bool large = application.arguments().contains(QStringLiteral("--108mp"));
    {
        const QImage photo = benchPhoto(6000, 4000);
        photo.save(dir.filePath(QStringLiteral("camera.jpg")), "JPG", 90);
        photo.save(dir.filePath(QStringLiteral("camera.png")), "PNG");
        photo.save(dir.filePath(QStringLiteral("camera.bmp")), "BMP");
    }
    measure(QStringLiteral("6000 x 4000 JPEG"), dir.filePath(QStringLiteral("camera.jpg")), QSize(6000, 4000), 7);
    measure(QStringLiteral("6000 x 4000 JPEG, loaded again while shown"), dir.filePath(QStringLiteral("camera.jpg")),
            QSize(6000, 4000), 5, QStringLiteral("second"));
    measure(QStringLiteral("6000 x 4000 JPEG, zoomed to 10 % at once"), dir.filePath(QStringLiteral("camera.jpg")),
            QSize(6000, 4000), 5, QStringLiteral("zoomed"));
    measure(QStringLiteral("6000 x 4000 PNG"), dir.filePath(QStringLiteral("camera.png")), QSize(6000, 4000), 3);
    measure(QStringLiteral("6000 x 4000 BMP"), dir.filePath(QStringLiteral("camera.bmp")), QSize(6000, 4000), 3);
    if (large) {
        benchPhoto(12000, 9000).save(dir.filePath(QStringLiteral("scan.jpg")), "JPG", 90);
        const QString scan = dir.filePath(QStringLiteral("scan.jpg"));
        measure(QStringLiteral("12000 x 9000 JPEG"), scan, QSize(12000, 9000), 3);
        measure(QStringLiteral("12000 x 9000 JPEG, loaded again while shown"), scan, QSize(12000, 9000), 3,
                QStringLiteral("second"));
        measure(QStringLiteral("12000 x 9000 JPEG, zoomed to 10 % at once"), scan, QSize(12000, 9000), 3,
                QStringLiteral("zoomed"));
    } else {
        std::printf("(run with --108mp for a 12000 x 9000 JPEG as well)\n");
    }
    return 0;
}
