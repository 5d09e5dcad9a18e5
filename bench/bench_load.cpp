// Loading a camera photo as a person meets it, in every format the program
// reads: every load in a fresh process, the program against a bare
// QImageReader decode (and libjpeg-turbo's djpeg for JPEG; HEIC, WebP and
// TIFF, which Qt does not read, against heif-convert, dwebp and tiffcp), rounds
// interleaved, medians reported. Prints, per photo: the time to the first
// painted view and to the whole photo in place, the longest the interface
// thread was blocked, the peak memory of a first load and of a second while
// the first is shown; then, for a JPEG and a PNG, how soon Escape gives the
// load's memory back and how soon closing the window ends the process.
// Under a real X server when DISPLAY is set, else offscreen.
#include "BenchPhoto.h"
#include "HostileFiles.h"
#include "Median.h"
#include "PhotoFormats.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImageWriter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTransform>
#include <cstdio>
#include <ctime>
#include <vector>

namespace {

QString child()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/load_child");
}

QStringList runChild(const QString &mode, const QString &path, const QStringList &more = {})
{
    QProcess process;
    process.start(child(), QStringList{mode, path} + more);
    process.waitForFinished(120000);
    return QString::fromLocal8Bit(process.readAllStandardOutput()).simplified().split(QLatin1Char(' '));
}

// The format's own command-line decoder, writing the whole picture out
// uncompressed (HEIF as raw YUV, which it can write without a second
// encode); nothing for formats measured against Qt's reader alone.
QStringList referenceDecoder(const QString &path, const QString &out)
{
    if (path.endsWith(QLatin1String(".jpg")))
        return {QStringLiteral("djpeg"), QStringLiteral("-outfile"), QStringLiteral("/dev/null"), path};
    if (path.endsWith(QLatin1String(".webp")))
        return {QStringLiteral("dwebp"), QStringLiteral("-quiet"),   QStringLiteral("-ppm"), path,
                QStringLiteral("-o"),    QStringLiteral("/dev/null")};
    if (path.endsWith(QLatin1String(".tif")))
        return {QStringLiteral("tiffcp"), QStringLiteral("-c"), QStringLiteral("none"), path, out + ".tif"};
    if (path.endsWith(QLatin1String(".heic")))
        return {QStringLiteral("heif-convert"), path, out + ".y4m"};
    return {};
}

double runReference(const QStringList &command)
{
    QElapsedTimer clock;
    clock.start();
    QProcess::execute(command.first(), command.mid(1));
    return clock.nsecsElapsed() / 1e6;
}

struct Format {
    QString label;
    QString path;
    QSize size;
};

// Prints the figures of format's loads; the whole load's median, in ms.
double measure(const Format &format, int rounds)
{
    QTemporaryDir scratch;
    QStringList tool = referenceDecoder(format.path, scratch.filePath(QStringLiteral("out")));
    if (!tool.isEmpty() && QStandardPaths::findExecutable(tool.first()).isEmpty())
        tool.clear();
    std::vector<double> first, whole, gap, peak, bare, reference, second, secondIdle;
    runChild(QStringLiteral("bare"), format.path); // the file in the page cache, as after a file dialog
    for (int i = 0; i < rounds; ++i) {
        if (!tool.isEmpty())
            reference.push_back(runReference(tool));
        bare.push_back(runChild(QStringLiteral("bare"), format.path).value(0).toDouble());
        const QStringList f = runChild(QStringLiteral("program"), format.path);
        const QStringList s = runChild(QStringLiteral("second"), format.path);
        if (f.size() < 5 || s.size() < 6) {
            std::printf("%s: the program did not load it\n", qPrintable(format.label));
            return 0;
        }
        first.push_back(f[0].toDouble());
        whole.push_back(f[1].toDouble());
        gap.push_back(std::max(f[2].toDouble(), s[2].toDouble()));
        peak.push_back((f[4].toDouble() - f[3].toDouble()) / 1024.0);
        second.push_back((s[4].toDouble() - s[3].toDouble()) / 1024.0);
        secondIdle.push_back((s[4].toDouble() - s[5].toDouble()) / 1024.0);
    }
    const double decodedMb = double(format.size.width()) * format.size.height() * 4 / (1024 * 1024);
    std::printf("%s (median of %d fresh processes each):\n", qPrintable(format.label), rounds);
    // Qt reads no WebP, TIFF or HEIF here: those are measured against their own decoder alone.
    const bool qtReads = median(bare) > 0;
    const double base = qtReads ? median(bare) : median(reference);
    const QString against =
        qtReads ? QStringLiteral("a bare QImageReader decode") : QStringLiteral("%1's whole decode").arg(tool.value(0));
    std::printf("  first painted view %.1f ms = %.2f x %s %.1f ms (goal <= 0.3)\n", median(first), median(first) / base,
                qPrintable(against), base);
    if (qtReads && !reference.empty())
        std::printf("    and %.2f x %s's whole decode %.1f ms\n", median(first) / median(reference),
                    qPrintable(tool.first()), median(reference));
    std::printf("  whole photo in place %.1f ms = %.2f x that decode (goal <= 1.1)\n", median(whole),
                median(whole) / base);
    std::printf("  interface thread blocked at most %.1f ms (worst round %.1f; goal <= 16)\n", median(gap),
                *std::max_element(gap.begin(), gap.end()));
    std::printf("  peak memory of a first load, above the idle program: %.1f MB = %.2f x the decoded %.1f MB\n",
                median(peak), median(peak) / decodedMb, decodedMb);
    std::printf("  loaded again while shown: peak %.1f MB = %.2f x above the program showing it, %.1f MB = %.2f x "
                "above the idle program without a photo (goal <= 1.4)\n",
                median(second), median(second) / decodedMb, median(secondIdle), median(secondIdle) / decodedMb);
    return median(whole);
}

void measureZoomedOut(const Format &format, int rounds)
{
    std::vector<double> whole, zoomed;
    for (int i = 0; i < rounds; ++i) {
        const QStringList f = runChild(QStringLiteral("zoomed"), format.path);
        if (f.size() < 6)
            continue;
        whole.push_back(f[1].toDouble());
        if (f[5].toDouble() >= 0)
            zoomed.push_back(f[5].toDouble());
    }
    if (whole.empty())
        return;
    std::printf("%s, zoomed to 10 %% at the first look: whole view painted after %.1f ms = %.2f x the whole photo "
                "in place (%zu of %d rounds)\n",
                qPrintable(format.label), zoomed.empty() ? -1.0 : median(zoomed),
                zoomed.empty() ? 0.0 : median(zoomed) / median(whole), zoomed.size(), rounds);
}

long long monotonicNanoseconds()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Escape a third into a load, and closing the window then.
// Stops loads a third into the decode: a third of wholeMs where given (for
// the formats Qt cannot read), else of a bare QImageReader decode.
void measureStopping(const Format &format, int rounds, double wholeMs = 0)
{
    std::vector<double> freed, ended;
    const QStringList third = wholeMs > 0 ? QStringList{QString::number(wholeMs / 3)} : QStringList();
    for (int i = 0; i < rounds; ++i) {
        const double f = runChild(QStringLiteral("escape"), format.path, third).value(0).toDouble();
        if (f >= 0)
            freed.push_back(f);
        QProcess process;
        process.start(child(), QStringList{QStringLiteral("quit"), format.path} + third);
        process.waitForStarted();
        long long closed = 0;
        while (process.state() != QProcess::NotRunning && closed == 0) {
            process.waitForReadyRead(10);
            closed = process.readAllStandardOutput().trimmed().toLongLong();
        }
        process.waitForFinished(30000);
        if (closed > 0)
            ended.push_back((monotonicNanoseconds() - closed) / 1e6);
    }
    std::printf("%s, stopped a third into the decode (median of %d):\n", qPrintable(format.label), rounds);
    std::printf("  Escape to the load's memory given back %.1f ms (goal <= 50)\n",
                freed.empty() ? -1.0 : median(freed));
    std::printf("  window closed to the process ended %.1f ms (goal <= 200)\n", ended.empty() ? -1.0 : median(ended));
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication application(argc, argv);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    const auto file = [&dir](const char *name) { return dir.filePath(QString::fromLatin1(name)); };
    const QSize camera(6000, 4000);
    {
        const QImage photo = benchPhoto(camera.width(), camera.height());
        photo.save(file("camera.jpg"), "JPG", 90);
        QImageWriter progressive(file("progressive.jpg"), "jpeg");
        progressive.setQuality(90);
        progressive.setProgressiveScanWrite(true);
        progressive.write(photo);
        // Stored lying on its side, with the EXIF orientation that turns it upright.
        QFile turned(file("turned.jpg"));
        turned.open(QIODevice::WriteOnly);
        turned.write(HostileFiles::jpegWithOrientation(photo.transformed(QTransform().rotate(-90)), 6));
        turned.close();
        photo.save(file("camera.png"), "PNG");
        QFile interlaced(file("interlaced.png"));
        interlaced.open(QIODevice::WriteOnly);
        interlaced.write(HostileFiles::interlacedPng(photo));
        interlaced.close();
        photo.save(file("camera.bmp"), "BMP");
        QFile gif(file("camera.gif"));
        gif.open(QIODevice::WriteOnly);
        gif.write(HostileFiles::gif(benchPhoto(4000, 3000)));
        gif.close();
        // As phones, browsers and scanners save photos.
        const auto keep = [&](const char *name, const QByteArray &bytes) {
            QFile out(file(name));
            out.open(QIODevice::WriteOnly);
            out.write(bytes);
        };
        // With the thumbnail a phone stores beside its photo.
        keep("phone.heic", PhotoFormats::heif(photo, {QStringLiteral("-q"), QStringLiteral("90"), QStringLiteral("-p"),
                                                      QStringLiteral("preset=ultrafast"), QStringLiteral("-t"),
                                                      QStringLiteral("320")}));
        keep("browser.webp", PhotoFormats::webp(photo, {QStringLiteral("-q"), QStringLiteral("90")}));
        keep("scanner.tif", PhotoFormats::tiff({.compression = COMPRESSION_LZW, .rowsPerStrip = 16}, camera.width(),
                                               camera.height(), [&photo](int, int x, int y, int c) {
                                                   return int(photo.pixel(x, y) >> (16 - 8 * c) & 0xff);
                                               }));
    }
    const QList<Format> formats{
        {QStringLiteral("6000 x 4000 JPEG"), file("camera.jpg"), camera},
        {QStringLiteral("6000 x 4000 progressive JPEG"), file("progressive.jpg"), camera},
        {QStringLiteral("6000 x 4000 JPEG turned by its EXIF data"), file("turned.jpg"), camera},
        {QStringLiteral("6000 x 4000 PNG"), file("camera.png"), camera},
        {QStringLiteral("6000 x 4000 interlaced PNG"), file("interlaced.png"), camera},
        {QStringLiteral("6000 x 4000 BMP"), file("camera.bmp"), camera},
        {QStringLiteral("4000 x 3000 GIF of 256 colours"), file("camera.gif"), QSize(4000, 3000)},
        {QStringLiteral("6000 x 4000 HEIC"), file("phone.heic"), camera},
        {QStringLiteral("6000 x 4000 WebP"), file("browser.webp"), camera},
        {QStringLiteral("6000 x 4000 TIFF, LZW"), file("scanner.tif"), camera},
    };
    // --only heic,webp measures only the photos whose file names end so, and
    // stopping their loads.
    const qsizetype only = application.arguments().indexOf(QStringLiteral("--only"));
    const QStringList suffixes =
        only > 0 ? application.arguments().value(only + 1).split(QLatin1Char(',')) : QStringList();
    for (const Format &format : formats)
        if (suffixes.isEmpty() ||
            std::any_of(suffixes.begin(), suffixes.end(), [&](const QString &s) { return format.path.endsWith(s); })) {
            const double whole = measure(format, 3);
            if (!suffixes.isEmpty())
                measureStopping(format, 3, whole);
        }
    if (!suffixes.isEmpty())
        return 0;
    measureZoomedOut(formats[0], 3);
    measureStopping(formats[0], 3);
    measureStopping(formats[3], 3);
    if (application.arguments().contains(QStringLiteral("--108mp"))) {
        benchPhoto(12000, 9000).save(file("scan.jpg"), "JPG", 90);
        const Format scan{QStringLiteral("12000 x 9000 JPEG"), file("scan.jpg"), QSize(12000, 9000)};
        measure(scan, 3);
        measureZoomedOut(scan, 3);
        measureStopping(scan, 3);
    } else {
        std::printf("(run with --108mp for a 12000 x 9000 JPEG as well)\n");
    }
    return 0;
}
