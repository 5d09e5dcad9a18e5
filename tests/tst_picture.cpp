// Picture handling without windows: resampling, the zoomed view, the
// selection frame and copy, loading and saving.
#include "Fixtures.h"
#include "HostileFiles.h"
#include "SmallDisk.h"
#include "picture/BoxResample.h"
#include "picture/GifDecoder.h"
#include "picture/JpegFirstScan.h"
#include "picture/LoadingPicture.h"
#include "picture/PictureLoader.h"
#include "picture/PictureSaver.h"
#include "picture/SelectionCopy.h"
#include "picture/SelectionFrame.h"
#include "picture/ZoomedPicture.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

using namespace Fixtures;

namespace {

QImage view()
{
    return filled(480, 360, qRgb(0, 0, 0));
}

// Alternating black and white columns: any view that drops lines or
// aliases shows stripes instead of an even grey.
QImage stripes(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, (x + y / 2) % 2 ? qRgb(255, 255, 255) : qRgb(0, 0, 0));
    return image;
}

// The start of a PNG whose header announces 30000 x 30000 pixels.
const QByteArray HugePngHeader =
    QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200007530000075300802000000e9456fed0000000c49444154789c"
                        "6360a03d00000064000186643c350000000049454e44ae426082");

} // namespace

class PictureTest : public QObject
{
    Q_OBJECT
private slots:
    void stretchShrinksByAveragingAndEnlargesAsBlocks();
    void shrinkByAveragesWholeBlocks();
    void zoomedExtentIsWrittenAsDescribed_data();
    void zoomedExtentIsWrittenAsDescribed();
    void viewAveragesBelowHundredPercent_data();
    void viewAveragesBelowHundredPercent();
    void viewShowsThePictureOneToOneFromTheScrollPosition();
    void viewEnlargesAsBlocksAndIsGreyBeyondThePicture();
    void scrollStepsDrawTheSameAsAFreshView_data();
    void scrollStepsDrawTheSameAsAFreshView();
    void halvedCopiesThatComeLaterDrawTheSame();
    void loadingPictureStandsInForTheCompleteOne();
    void frameFollowsPressDragAndRelease_data();
    void frameFollowsPressDragAndRelease();
    void selectionCopiesTurnsAndFillsOutsideWithGrey();
    void loaderDecodesOrRefuses();
    void loaderTakesOneHundredMegapixels();
    void loaderGivesTheReadersPixels_data();
    void loaderGivesTheReadersPixels();
    void loaderShowsRowsAndCoarseWholesOnTheWay();
    void progressiveFirstScanGivesTheBlockAverages_data();
    void progressiveFirstScanGivesTheBlockAverages();
    void saverWritesBmpAndBaselineJpg();
    void failedSaveKeepsTheOldFile();
};

void PictureTest::stretchShrinksByAveragingAndEnlargesAsBlocks()
{
    // A 2 x 2 picture enlarged fills four blocks.
    QImage small = filled(2, 2, 0);
    small.setPixel(0, 0, qRgb(255, 0, 0));
    small.setPixel(1, 0, qRgb(0, 255, 0));
    small.setPixel(0, 1, qRgb(0, 0, 255));
    small.setPixel(1, 1, qRgb(9, 9, 9));
    const QImage blocks = BoxResample::stretch(small, 127, 163);
    QCOMPARE(blocks.size(), QSize(127, 163));
    QCOMPARE(blocks.pixel(0, 0), qRgb(255, 0, 0));
    QCOMPARE(blocks.pixel(63, 81), qRgb(255, 0, 0));
    QCOMPARE(blocks.pixel(64, 81), qRgb(0, 255, 0));
    QCOMPARE(blocks.pixel(63, 82), qRgb(0, 0, 255));
    QCOMPARE(blocks.pixel(126, 162), qRgb(9, 9, 9));

    // Shrinking columns of 0 and 255 by two gives their rounded mean everywhere.
    const QImage grey = BoxResample::stretch(stripes(254, 326), 127, 163);
    for (int y = 0; y < 163; y += 7)
        for (int x = 0; x < 127; x += 5)
            QCOMPARE(qRed(grey.pixel(x, y)), 128);

    // The same size copies unchanged.
    const QImage same = pattern(127, 163);
    QCOMPARE(BoxResample::stretch(same, 127, 163), same);
}

void PictureTest::shrinkByAveragesWholeBlocks()
{
    // 5 x 3 by 2: blocks of 2 x 2, the last column and row average what there is.
    QImage source(5, 3, QImage::Format_RGB32);
    const int red[3][5] = {{0, 10, 20, 30, 41}, {2, 12, 22, 32, 43}, {100, 101, 200, 203, 7}};
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            source.setPixel(x, y, qRgb(red[y][x], 50, 9));
    const QImage shrunk = BoxResample::shrinkBy(source, 2);
    QCOMPARE(shrunk.size(), QSize(3, 2));
    const int expected[2][3] = {{6, 26, 42}, {101, 202, 7}}; // (0+10+2+12)/4 = 6, (41+43)/2 = 42, ...
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) {
            QCOMPARE(qRed(shrunk.pixel(x, y)), expected[y][x]);
            QCOMPARE(qGreen(shrunk.pixel(x, y)), 50);
            QCOMPARE(qBlue(shrunk.pixel(x, y)), 9);
        }
}

void PictureTest::zoomedExtentIsWrittenAsDescribed_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("percent");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("whole");
    QTest::newRow("640 at 30%") << 640 << 30 << "192" << 192;
    QTest::newRow("641 at 30%") << 641 << 30 << "192.3" << 192;
    QTest::newRow("640 at 50%") << 640 << 50 << "320" << 320;
    QTest::newRow("333 at 70%") << 333 << 70 << "233.1" << 233;
    QTest::newRow("641 at 150%") << 641 << 150 << "961.5" << 962;
    QTest::newRow("6000 at 200%") << 6000 << 200 << "12000" << 12000;
}

void PictureTest::zoomedExtentIsWrittenAsDescribed()
{
    QFETCH(int, size);
    QFETCH(int, percent);
    QFETCH(QString, text);
    QFETCH(int, whole);
    QCOMPARE(QString::number(ZoomedPicture::zoomedExtent(size, percent), 'g', 15), text);
    QCOMPARE(ZoomedPicture::zoomedSize(QSize(size, size), percent)->width(), whole);
}

void PictureTest::viewAveragesBelowHundredPercent_data()
{
    QTest::addColumn<int>("percent");
    for (int percent = 10; percent < 100; percent += 10)
        QTest::addRow("%d%%", percent) << percent;
}

void PictureTest::viewAveragesBelowHundredPercent()
{
    QFETCH(int, percent);
    ZoomedPicture picture;
    picture.setPicture(stripes(6001, 4001));
    QImage shown = view();
    picture.render(percent, QPoint(0, 0), shown);
    for (int y = 0; y < 360; y += 3) {
        // Any ten neighbouring view pixels together show as much white as black:
        // dropped or doubled lines would tip the balance.
        for (int x = 0; x + 10 <= 480; x += 10) {
            int sum = 0;
            for (int i = 0; i < 10; ++i)
                sum += qRed(shown.pixel(x + i, y));
            QVERIFY2(qAbs(sum / 10 - 127) <= 15,
                     qPrintable(QStringLiteral("at (%1,%2): %3").arg(x).arg(y).arg(sum / 10)));
        }
        // At half size and below each view pixel covers two stripes or more.
        for (int x = 0; percent <= 50 && x < 480; ++x) {
            const int red = qRed(shown.pixel(x, y));
            QVERIFY2(red > 60 && red < 195, qPrintable(QStringLiteral("(%1,%2) = %3").arg(x).arg(y).arg(red)));
        }
    }
}

void PictureTest::viewShowsThePictureOneToOneFromTheScrollPosition()
{
    const QImage source = pattern(1280, 952);
    ZoomedPicture picture;
    picture.setPicture(source);
    QImage shown = view();
    for (const QPoint scroll : {QPoint(0, 0), QPoint(720, 300), QPoint(800, 592)}) {
        picture.render(100, scroll, shown);
        QCOMPARE(shown, source.copy(QRect(scroll, QSize(480, 360))));
    }
    // At 50% the view shows the halved picture from the scroll position.
    picture.render(50, QPoint(100, 50), shown);
    const QImage halved = BoxResample::stretch(source, 640, 476);
    QCOMPARE(shown.copy(0, 0, 480, 360), halved.copy(100, 50, 480, 360));
}

void PictureTest::viewEnlargesAsBlocksAndIsGreyBeyondThePicture()
{
    const QImage source = pattern(100, 50);
    ZoomedPicture picture;
    picture.setPicture(source);
    QImage shown = view();
    picture.render(200, QPoint(0, 0), shown);
    QCOMPARE(shown.pixel(0, 0), source.pixel(0, 0));
    QCOMPARE(shown.pixel(1, 1), source.pixel(0, 0));
    QCOMPARE(shown.pixel(199, 99), source.pixel(99, 49));
    QCOMPARE(shown.pixel(200, 0), ZoomedPicture::ViewGrey);
    QCOMPARE(shown.pixel(0, 100), ZoomedPicture::ViewGrey);
    QCOMPARE(shown.pixel(479, 359), ZoomedPicture::ViewGrey);
    picture.render(150, QPoint(0, 0), shown);
    QCOMPARE(shown.pixel(149, 74), source.pixel(99, 49));
    QCOMPARE(shown.pixel(150, 74), ZoomedPicture::ViewGrey);
}

void PictureTest::scrollStepsDrawTheSameAsAFreshView_data()
{
    QTest::addColumn<int>("percent");
    for (int percent : {30, 70, 100, 150})
        QTest::addRow("%d%%", percent) << percent;
}

void PictureTest::scrollStepsDrawTheSameAsAFreshView()
{
    QFETCH(int, percent);
    const QImage source = pattern(1201, 901);
    ZoomedPicture scrolled, fresh;
    scrolled.setPicture(source);
    fresh.setPicture(source);
    QImage shown = view(), expected = view();
    // Small steps both ways, a jump, and steps past the picture's far edges.
    const QList<QPoint> positions = {{0, 0},     {7, 0},     {7, 5},     {3, 12},    {300, 200}, {299, 180},
                                     {700, 180}, {705, 600}, {900, 620}, {880, 560}, {0, 0}};
    for (const QPoint position : positions) {
        scrolled.render(percent, position, shown);
        fresh = ZoomedPicture();
        fresh.setPicture(source);
        fresh.render(percent, position, expected);
        QVERIFY2(shown == expected, qPrintable(QStringLiteral("at %1,%2").arg(position.x()).arg(position.y())));
    }
}

void PictureTest::frameFollowsPressDragAndRelease_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("dragTo");
    QTest::addColumn<QPoint>("releaseAt");
    QTest::addColumn<int>("releaseButton");
    QTest::addColumn<QRect>("frame");
    QTest::addColumn<bool>("selects");
    const int left = Qt::LeftButton;
    QTest::newRow("127 x 163") << QPoint(10, 20) << QPoint(136, 182) << QPoint(136, 182) << left
                               << QRect(10, 20, 127, 163) << true;
    QTest::newRow("2 x 2") << QPoint(5, 5) << QPoint(6, 6) << QPoint(6, 6) << left << QRect(5, 5, 2, 2) << true;
    QTest::newRow("up-left collapses") << QPoint(50, 50) << QPoint(20, 10) << QPoint(20, 10) << left
                                       << QRect(50, 50, 1, 1) << false;
    QTest::newRow("left only collapses across")
        << QPoint(50, 50) << QPoint(20, 90) << QPoint(20, 90) << left << QRect(50, 50, 1, 41) << false;
    QTest::newRow("release on the pressed row")
        << QPoint(50, 50) << QPoint(90, 50) << QPoint(90, 50) << left << QRect(50, 50, 41, 1) << false;
    QTest::newRow("right button release")
        << QPoint(10, 10) << QPoint(40, 40) << QPoint(40, 40) << int(Qt::RightButton) << QRect(10, 10, 31, 31) << false;
    QTest::newRow("past the view") << QPoint(400, 300) << QPoint(520, 390) << QPoint(520, 390) << left
                                   << QRect(400, 300, 121, 91) << true;
}

void PictureTest::frameFollowsPressDragAndRelease()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, dragTo);
    QFETCH(QPoint, releaseAt);
    QFETCH(int, releaseButton);
    QFETCH(QRect, frame);
    QFETCH(bool, selects);
    SelectionFrame selection;
    selection.press(Qt::LeftButton, press);
    QCOMPARE(selection.frame(), QRect(press, QSize(0, 0)));
    QVERIFY(selection.isVisible());
    QVERIFY(selection.drag(Qt::LeftButton, dragTo, true));
    QCOMPARE(selection.frame(), frame);
    QCOMPARE(selection.release(Qt::MouseButton(releaseButton), releaseAt, true), selects);
    QCOMPARE(selection.isVisible(), !selects);
    QCOMPARE(selection.frame(), frame);
}

void PictureTest::selectionCopiesTurnsAndFillsOutsideWithGrey()
{
    const QImage shown = pattern(480, 360);
    // Exactly the view's pixels when the frame is 127 x 163.
    QCOMPARE(SelectionCopy::workingPicture(shown, QRect(10, 20, 127, 163), false, 0), shown.copy(10, 20, 127, 163));
    // Turned clockwise: the top row becomes the right column.
    const QImage turned = SelectionCopy::workingPicture(shown, QRect(10, 20, 163, 127), true, 0);
    for (int x = 0; x < 163; x += 9) {
        QCOMPARE(turned.pixel(126, x), shown.pixel(10 + x, 20));
        QCOMPARE(turned.pixel(0, x), shown.pixel(10 + x, 20 + 126));
    }
    // Beyond the view the copy is grey.
    const QImage past = SelectionCopy::copyFromView(shown, QRect(470, 350, 20, 20), ZoomedPicture::ViewGrey);
    QCOMPARE(past.pixel(9, 9), shown.pixel(479, 359));
    QCOMPARE(past.pixel(10, 0), ZoomedPicture::ViewGrey);
    QCOMPARE(past.pixel(0, 10), ZoomedPicture::ViewGrey);
}

void PictureTest::loaderDecodesOrRefuses()
{
    QTemporaryDir dir;
    const QString png = dir.filePath(QStringLiteral("foto.png"));
    const QImage picture = pattern(33, 17);
    QVERIFY(picture.save(png));
    const auto loaded = PictureLoader::load(png);
    QCOMPARE(loaded.status, PictureLoader::Result::Loaded);
    QCOMPARE(loaded.image, picture);

    // A one-pixel GIF with a two-colour palette, red first.
    const QString gif = dir.filePath(QStringLiteral("punt.gif"));
    QFile gifFile(gif);
    QVERIFY(gifFile.open(QIODevice::WriteOnly));
    gifFile.write(QByteArray::fromHex("474946383961010001008000"
                                      "00ff000000000021f90401000000002c00000000010001000002024401003b"));
    gifFile.close();
    const auto fromGif = PictureLoader::load(gif);
    QCOMPARE(fromGif.status, PictureLoader::Result::Loaded);
    QCOMPARE(fromGif.image.format(), QImage::Format_RGB32);
    QCOMPARE(fromGif.image.pixel(0, 0), qRgb(255, 0, 0));

    const QString text = dir.filePath(QStringLiteral("tekst.jpg"));
    QFile file(text);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("Dit is geen foto.\n");
    file.close();
    QCOMPARE(PictureLoader::load(text).status, PictureLoader::Result::Unreadable);
    const auto gone = PictureLoader::load(dir.filePath(QStringLiteral("weg.bmp")));
    QCOMPARE(gone.status, PictureLoader::Result::Unreadable);
    QVERIFY2(gone.errorString.contains("bestaat niet"), qPrintable(gone.errorString));
    // A name from an old Latin-1 archive: there, but its name reaches the
    // program with its unreadable bytes replaced. Said so, not "not found".
    const QByteArray latin1 = QFile::encodeName(dir.path()) + "/\xff\xfe foto \xe9.bmp";
    const int fd = ::open(latin1.constData(), O_WRONLY | O_CREAT, 0644);
    QVERIFY(fd >= 0);
    ::close(fd);
    const auto unreadable = PictureLoader::load(QFile::decodeName(latin1));
    QCOMPARE(unreadable.status, PictureLoader::Result::Unreadable);
    QVERIFY2(unreadable.errorString.contains("tekens die niet gelezen kunnen worden"),
             qPrintable(unreadable.errorString));

    // A header that promises more than can be held is refused at once.
    const QString huge = dir.filePath(QStringLiteral("groot.png"));
    QFile hugeFile(huge);
    QVERIFY(hugeFile.open(QIODevice::WriteOnly));
    hugeFile.write(HugePngHeader);
    hugeFile.close();
    QElapsedTimer clock;
    clock.start();
    const auto refused = PictureLoader::load(huge);
    QCOMPARE(refused.status, PictureLoader::Result::TooLarge);
    QVERIFY(refused.errorString.contains(QStringLiteral("30000 x 30000")));
    QVERIFY(clock.elapsed() < 5000);
}

void PictureTest::loaderTakesOneHundredMegapixels()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("scan.bmp"));
    {
        QImage scan(10000, 10000, QImage::Format_RGB32);
        scan.fill(qRgb(30, 60, 90));
        scan.setPixel(9999, 9999, qRgb(200, 100, 0));
        QVERIFY(scan.save(path, "BMP"));
    }
    const auto loaded = PictureLoader::load(path);
    QCOMPARE(loaded.status, PictureLoader::Result::Loaded);
    QCOMPARE(loaded.image.size(), QSize(10000, 10000));
    QCOMPARE(loaded.image.pixel(9999, 9999), qRgb(200, 100, 0));
}

namespace {

// A photo with transparency that varies over it.
QImage seeThrough(int width, int height)
{
    QImage image = HostileFiles::photo(width, height).convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QRgb pixel = image.pixel(x, y);
            image.setPixel(x, y, qRgba(qRed(pixel), qGreen(pixel), qBlue(pixel), (x * 5 + y) & 255));
        }
    return image;
}

QImage withPalette(int width, int height)
{
    QImage image(width, height, QImage::Format_Indexed8);
    image.setColorTable({qRgba(250, 10, 10, 255), qRgba(10, 250, 10, 0), qRgba(20, 30, 200, 128), qRgb(0, 0, 0)});
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, uint((x / 3 + y / 5) % 4));
    return image;
}

// What Qt's own reader makes of bytes, upright and in 32 bits.
QImage readersPicture(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    QImageReader reader(&buffer);
    reader.setAutoTransform(true);
    return reader.read().convertToFormat(QImage::Format_RGB32);
}

} // namespace

void PictureTest::loaderGivesTheReadersPixels_data()
{
    using namespace HostileFiles;
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QImage>("expected");
    // Sizes that are no multiple of a JPEG block or a PNG pass.
    const QImage picture = photo(333, 251);
    QTest::newRow("jpeg") << encoded(picture, "jpeg") << QImage();
    QTest::newRow("progressive jpeg") << encoded(picture, "jpeg", true) << QImage();
    QTest::newRow("grey jpeg") << encoded(picture.convertToFormat(QImage::Format_Grayscale8), "jpeg") << QImage();
    for (const int orientation : {2, 3, 5, 6, 7, 8})
        QTest::addRow("jpeg turned %d", orientation) << jpegWithOrientation(picture, orientation) << QImage();
    QTest::newRow("png") << encoded(picture, "png") << picture;
    QTest::newRow("png with transparency") << encoded(seeThrough(333, 251), "png") << QImage();
    QTest::newRow("png with a palette") << encoded(withPalette(333, 251), "png") << QImage();
    QTest::newRow("grey png") << encoded(picture.convertToFormat(QImage::Format_Grayscale8), "png") << QImage();
    QTest::newRow("black and white png") << encoded(picture.convertToFormat(QImage::Format_Mono), "png") << QImage();
    QTest::newRow("16-bit png") << encoded(seeThrough(333, 251).convertToFormat(QImage::Format_RGBA64), "png")
                                << QImage();
    QTest::newRow("interlaced png") << interlacedPng(picture) << picture;
    // A block larger than one read of the file, which the decoder asks for whole.
    const QByteArray plainPng = encoded(picture, "png");
    QTest::newRow("png with a long text")
        << plainPng.left(33) + pngChunk("tEXt", "Comment\0" + QByteArray(100000, 'x')) + plainPng.mid(33) << picture;
    QTest::newRow("gif") << gif(picture) << QImage();
    QTest::newRow("interlaced gif") << gif(picture, true) << readersPicture(gif(picture));
}

void PictureTest::loaderGivesTheReadersPixels()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QImage, expected);
    if (expected.isNull())
        expected = readersPicture(bytes);
    QVERIFY(!expected.isNull());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("foto"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    file.close();

    const auto loaded = PictureLoader::load(path);
    QCOMPARE(loaded.status, PictureLoader::Result::Loaded);
    QVERIFY(!loaded.damaged);
    QCOMPARE(loaded.image.format(), QImage::Format_RGB32);
    QCOMPARE(loaded.image, expected);

    // Called off before it starts, nothing is decoded.
    const std::atomic_bool cancelled{true};
    QCOMPARE(PictureLoader::load(path, &cancelled).status, PictureLoader::Result::Cancelled);
}

void PictureTest::loaderShowsRowsAndCoarseWholesOnTheWay()
{
    using namespace HostileFiles;
    QTemporaryDir dir;
    const QImage picture = photo(333, 251);
    const auto write = [&dir](const char *name, const QByteArray &bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return path;
    };

    // Rows come in bands from the top, each final when told.
    for (const char *name : {"foto.png", "foto.jpg", "foto.gif"}) {
        const QByteArray kind = QByteArray(name).mid(5);
        const QString path = write(name, kind == "gif"   ? gif(picture)
                                         : kind == "png" ? encoded(picture, "png")
                                                         : encoded(picture, "jpeg"));
        const QImage whole = PictureLoader::load(path).image;
        QList<int> bands;
        DecodeProgress progress;
        progress.rows = [&](const QImage &filling, int rows) {
            if (bands.isEmpty() || rows == 64)
                QCOMPARE(filling.copy(0, 0, filling.width(), rows), whole.copy(0, 0, whole.width(), rows));
            bands << rows;
        };
        QCOMPARE(PictureLoader::load(path, nullptr, progress).image, whole);
        QCOMPARE(bands.first(), 16);
        QCOMPARE(bands.last(), 251);
        QVERIFY(std::is_sorted(bands.begin(), bands.end()));
        QVERIFY(bands.contains(64));

        // Called off from within a band, the load stops there.
        std::atomic_bool cancelled{false};
        int after = 0;
        progress.rows = [&](const QImage &, int rows) {
            cancelled = rows >= 32;
            after += rows > 32;
        };
        QCOMPARE(PictureLoader::load(path, &cancelled, progress).status, PictureLoader::Result::Cancelled);
        QCOMPARE(after, 0);
    }

    // The GIF decoder stops at the band's end by itself, from a file that gives all it has.
    {
        QBuffer whole;
        whole.setData(gif(picture));
        whole.open(QIODevice::ReadOnly);
        std::atomic_bool stop{false};
        int last = 0;
        DecodeProgress progress;
        progress.rows = [&](const QImage &, int rows) {
            stop = rows >= 32;
            last = rows;
        };
        QCOMPARE(GifDecoder::decode(whole, &stop, progress).status, BandDecode::Cancelled);
        QCOMPARE(last, 32);
    }

    // An interlaced PNG shows its first pass, every eighth pixel of every
    // eighth row, before the rows; then no rows until the whole.
    const QString interlaced = write("lagen.png", interlacedPng(picture));
    QImage coarse;
    QSize coarseOf;
    int rowsTold = 0;
    DecodeProgress progress;
    progress.coarse = [&](QImage image, QSize size) {
        coarse = image;
        coarseOf = size;
    };
    progress.rows = [&](const QImage &, int) { ++rowsTold; };
    QCOMPARE(PictureLoader::load(interlaced, nullptr, progress).image, picture);
    QCOMPARE(coarseOf, picture.size());
    QCOMPARE(coarse.size(), QSize(42, 32));
    for (const QPoint at : {QPoint(0, 0), QPoint(41, 31), QPoint(17, 9)})
        QCOMPARE(coarse.pixel(at), picture.pixel(at * 8));
    QCOMPARE(rowsTold, 0);

    // A turned JPEG stands in as a coarse whole, upright, decoded apart from
    // the whole; a progressive one, turned or not, from its first scan read
    // apart, and again through its own whole decode, which then gives the
    // reader's pixels.
    const QImage tall = photo(240, 400);
    const QImage lying = tall.transformed(QTransform().rotate(-90));
    const auto closeTo = [](const QImage &coarse, const QImage &whole) {
        const QImage expected = whole.scaled(coarse.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        for (const QPoint at : {QPoint(2, 2), QPoint(27, 2), QPoint(2, 47), QPoint(27, 47)})
            if (qAbs(qRed(coarse.pixel(at)) - qRed(expected.pixel(at))) >= 24 ||
                qAbs(qGreen(coarse.pixel(at)) - qGreen(expected.pixel(at))) >= 24)
                return false;
        return true;
    };
    const PictureLoader::Look turnedLook =
        PictureLoader::firstLook(write("gedraaid.jpg", jpegWithOrientation(lying, 6)), QSize(100, 100));
    QVERIFY(turnedLook.image.isNull());
    QCOMPARE(turnedLook.pictureSize, tall.size());
    QCOMPARE(turnedLook.coarse.size(), QSize(30, 50));
    QVERIFY(closeTo(turnedLook.coarse, tall));
    {
        // Progressive and turned: made by hand, as Qt writes no orientation.
        const QByteArray plain = encoded(lying, "jpeg", true);
        const QByteArray withOrientation = jpegWithOrientation(lying, 6);
        const QByteArray exif = withOrientation.mid(2, withOrientation.size() - encoded(lying, "jpeg").size());
        for (const QByteArray &bytes : {encoded(tall, "jpeg", true), plain.left(2) + exif + plain.mid(2)}) {
            const QString path = write("lagen.jpg", bytes);
            // Read from the first scan before the decode, upright; also
            // where long comments put that scan past the first reads, or
            // past the first megabyte.
            QByteArray comment("\xFF\xFE\xFD\xE8", 4);
            comment += QByteArray(65000 - 2, 'c');
            for (const QByteArray &file :
                 {bytes, bytes.left(2) + comment + bytes.mid(2), bytes.left(2) + comment.repeated(17) + bytes.mid(2)}) {
                const PictureLoader::Look look = PictureLoader::firstLook(write("lagen.jpg", file), QSize(100, 100));
                QCOMPARE(look.pictureSize, tall.size());
                QCOMPARE(look.coarse.size(), QSize(30, 50));
                QVERIFY(closeTo(look.coarse, tall));
            }
            write("lagen.jpg", bytes);
            QImage coarse;
            QSize coarseOf;
            DecodeProgress shown;
            shown.coarse = [&](QImage image, QSize size) {
                coarse = image;
                coarseOf = size;
            };
            const PictureLoader::Result loaded = PictureLoader::load(path, nullptr, shown);
            QCOMPARE(loaded.image, readersPicture(bytes));
            QCOMPARE(coarseOf, tall.size());
            QCOMPARE(coarse.size(), QSize(30, 50));
            QVERIFY(closeTo(coarse, tall));
            // Halfway, once, a finer picture: nearer the whole than the coarse one.
            QImage refined;
            int refinements = 0;
            shown.refined = [&](const QImage &picture) {
                refined = picture.copy();
                ++refinements;
            };
            const QImage whole = PictureLoader::load(path, nullptr, shown).image;
            QCOMPARE(refinements, 1);
            const auto distance = [&whole](const QImage &other) {
                qint64 sum = 0;
                for (int y = 0; y < whole.height(); y += 3)
                    for (int x = 0; x < whole.width(); x += 3)
                        sum += qAbs(qGreen(whole.pixel(x, y)) - qGreen(other.pixel(x, y))) +
                               qAbs(qBlue(whole.pixel(x, y)) - qBlue(other.pixel(x, y)));
                return sum;
            };
            const QImage coarseEnlarged = coarse.scaled(whole.size());
            QVERIFY2(distance(refined) < distance(coarseEnlarged),
                     qPrintable(QStringLiteral("%1 %2").arg(distance(refined)).arg(distance(coarseEnlarged))));
            shown.refined = nullptr;
            // Not wanted once a first look shows, it is not made.
            coarse = QImage();
            shown.coarseWanted = [] { return false; };
            QCOMPARE(PictureLoader::load(path, nullptr, shown).image, readersPicture(bytes));
            QVERIFY(coarse.isNull());
        }
    }

    // An uncompressed BMP gives its top left from its own rows: one stored
    // bottom up with three bytes a pixel, one top down with four.
    QByteArray topDown(54, '\0');
    topDown.replace(0, 2, "BM");
    qToLittleEndian<quint32>(54, topDown.data() + 10);
    qToLittleEndian<quint32>(40, topDown.data() + 14);
    qToLittleEndian<qint32>(tall.width(), topDown.data() + 18);
    qToLittleEndian<qint32>(-tall.height(), topDown.data() + 22);
    qToLittleEndian<quint16>(1, topDown.data() + 26);
    qToLittleEndian<quint16>(32, topDown.data() + 28);
    for (int y = 0; y < tall.height(); ++y)
        for (int x = 0; x < tall.width(); ++x) {
            const QRgb pixel = tall.pixel(x, y);
            topDown += char(qBlue(pixel));
            topDown += char(qGreen(pixel));
            topDown += char(qRed(pixel));
            topDown += char(0);
        }
    for (const QByteArray &bytes : {encoded(tall, "bmp"), topDown}) {
        const QString path = write("foto.bmp", bytes);
        QCOMPARE(PictureLoader::load(path).image, tall);
        const PictureLoader::Look look = PictureLoader::firstLook(path, QSize(100, 120));
        QCOMPARE(look.pictureSize, tall.size());
        QCOMPARE(look.image, tall.copy(0, 0, 100, 120));
        // One cut short gives none, rather than rows that are not there.
        QVERIFY(PictureLoader::firstLook(write("half.bmp", truncated(bytes, 0.9)), QSize(100, 120)).image.isNull());
    }

    // A GIF whose first frame fills it gives its first rows; one with a
    // transparent colour gives none.
    const QByteArray gif = HostileFiles::gif(tall);
    const QString gifPath = write("foto.gif", gif);
    const PictureLoader::Look gifLook = PictureLoader::firstLook(gifPath, QSize(100, 120));
    QCOMPARE(gifLook.pictureSize, tall.size());
    QCOMPARE(gifLook.image, PictureLoader::load(gifPath).image.copy(0, 0, 100, 120));
    const QByteArray transparent = gif.left(13 + 768) + QByteArray::fromHex("21f904010000ff00") + gif.mid(13 + 768);
    QCOMPARE(PictureLoader::load(write("doorzichtig.gif", transparent)).status, PictureLoader::Result::Loaded);
    QVERIFY(PictureLoader::firstLook(write("doorzichtig.gif", transparent), QSize(100, 120)).image.isNull());

    // A sequential upright JPEG gives its top left, not a coarse whole.
    const PictureLoader::Look topLeft =
        PictureLoader::firstLook(write("foto.jpg", encoded(tall, "jpeg")), QSize(100, 100));
    QCOMPARE(topLeft.image.size(), QSize(100, 100));
    QVERIFY(topLeft.coarse.isNull());
}

void PictureTest::progressiveFirstScanGivesTheBlockAverages_data()
{
    QTest::addColumn<QImage>("picture");
    QTest::addColumn<int>("restartRows"); // restart markers after every so many rows of blocks; 0: none
    // Smooth colours, so that their averages do not depend on how a decoder
    // spreads them over the blocks they cover, and blocks of light and dark,
    // so that a block out of place shows.
    const auto gradient = [](int width, int height) {
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int light = (x / 8 + y / 8 * 2) % 4 * 15;
                image.setPixel(x, y,
                               qRgb(40 + x * 150 / width + light, 30 + y * 160 / height + light,
                                    190 - (x + y) * 120 / (width + height) + light));
            }
        return image;
    };
    QTest::newRow("colour 333 x 251") << gradient(333, 251) << 0;
    QTest::newRow("colour 1001 x 203") << gradient(1001, 203) << 0;
    QTest::newRow("grey 65 x 64") << gradient(65, 64).convertToFormat(QImage::Format_Grayscale8) << 0;
    // Cameras and editors mark restarts, after which every colour's first block starts anew.
    QTest::newRow("colour 333 x 251, a restart every row") << gradient(333, 251) << 1;
    QTest::newRow("grey 200 x 90, a restart every third row")
        << gradient(200, 90).convertToFormat(QImage::Format_Grayscale8) << 3;
}

namespace {

// A progressive JPEG with restart markers, as libjpeg's own cjpeg writes it.
QByteArray progressiveWithRestarts(const QImage &picture, int rows)
{
    QByteArray pnm;
    QBuffer buffer(&pnm);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, picture.format() == QImage::Format_Grayscale8 ? "PGM" : "PPM");
    QProcess cjpeg;
    cjpeg.start(QStringLiteral("cjpeg"), {"-progressive", "-quality", "90", "-restart", QString::number(rows)});
    if (!cjpeg.waitForStarted())
        return {};
    cjpeg.write(pnm);
    cjpeg.closeWriteChannel();
    cjpeg.waitForFinished();
    return cjpeg.readAllStandardOutput();
}

} // namespace

void PictureTest::progressiveFirstScanGivesTheBlockAverages()
{
    QFETCH(QImage, picture);
    QFETCH(int, restartRows);
    const QByteArray bytes =
        restartRows ? progressiveWithRestarts(picture, restartRows) : HostileFiles::encoded(picture, "jpeg", true);
    QVERIFY2(!bytes.isEmpty(), "cjpeg (libjpeg-turbo-progs) made no file");
    QCOMPARE(bytes.contains("\xff\xdd"), restartRows > 0); // DRI: the restart interval
    const QImage coarse = JpegFirstScan::blockAverages(bytes);
    // Each block's average of the whole decode: the same, but for the last
    // bit the first scan leaves out and for the colours stored at half
    // resolution, of which the first scan has one average for four blocks.
    const QImage whole = readersPicture(bytes);
    const QSize eighth((picture.width() + 7) / 8, (picture.height() + 7) / 8);
    QCOMPARE(coarse.size(), eighth);
    int worst = 0;
    for (int y = 0; y < eighth.height(); ++y)
        for (int x = 0; x < eighth.width(); ++x) {
            const QRect block = QRect(x * 8, y * 8, 8, 8).intersected(whole.rect());
            int sums[3] = {0, 0, 0};
            for (int py = block.top(); py <= block.bottom(); ++py)
                for (int px = block.left(); px <= block.right(); ++px) {
                    const QRgb pixel = whole.pixel(px, py);
                    sums[0] += qRed(pixel);
                    sums[1] += qGreen(pixel);
                    sums[2] += qBlue(pixel);
                }
            const int area = block.width() * block.height();
            const QRgb seen = coarse.pixel(x, y);
            worst = std::max({worst, qAbs(qRed(seen) - sums[0] / area), qAbs(qGreen(seen) - sums[1] / area),
                              qAbs(qBlue(seen) - sums[2] / area)});
        }
    QVERIFY2(worst <= 8, qPrintable(QString::number(worst)));

    // Called off, it gives none.
    const std::atomic_bool calledOff{true};
    QVERIFY(JpegFirstScan::blockAverages(bytes, &calledOff).isNull());

    // A sequential file, or a first scan cut short, gives none.
    QVERIFY(JpegFirstScan::blockAverages(HostileFiles::encoded(picture, "jpeg")).isNull());
    const qsizetype scan = bytes.indexOf("\xFF\xDA");
    QVERIFY(scan > 0);
    QVERIFY(JpegFirstScan::blockAverages(bytes.left(scan + 40)).isNull());
    // Cut anywhere or with any header byte changed, it gives a picture or
    // none, and reads nothing beyond the file (the sanitizer run watches).
    for (qsizetype cut = 0; cut < scan + 400 && cut < bytes.size(); cut += 3)
        JpegFirstScan::blockAverages(bytes.left(cut));
    for (qsizetype at = 2; at < scan + 12; ++at) {
        QByteArray changed = bytes;
        changed[at] = char(quint8(changed[at]) ^ 0xA5);
        const QImage odd = JpegFirstScan::blockAverages(changed);
        QVERIFY(odd.isNull() || odd.width() <= 8192);
    }
}

void PictureTest::saverWritesBmpAndBaselineJpg()
{
    QTemporaryDir dir;
    const QImage picture = pattern(127, 163);
    const QString bmp = dir.filePath(QStringLiteral("zegel"));
    QVERIFY(PictureSaver::save(picture, bmp, PictureSaver::Format::Bmp).saved);
    QImageReader bmpReader(bmp);
    QCOMPARE(bmpReader.format(), QByteArray("bmp"));
    QCOMPARE(bmpReader.read().convertToFormat(QImage::Format_RGB32), picture);

    const QString jpg = dir.filePath(QStringLiteral("zegel.jpg"));
    QVERIFY(PictureSaver::save(picture, jpg, PictureSaver::Format::Jpg).saved);
    QFile file(jpg);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(bytes.startsWith("\xff\xd8"));
    QVERIFY(bytes.contains("\xff\xc0"));  // baseline frame
    QVERIFY(!bytes.contains("\xff\xc2")); // not progressive
    const QImage back(jpg);
    QCOMPARE(back.size(), QSize(127, 163));
    // Quality 100: every channel within a few steps of the original.
    const QImage original = filled(127, 163, qRgb(200, 100, 50));
    QVERIFY(PictureSaver::save(original, jpg, PictureSaver::Format::Jpg).saved);
    const QRgb p = QImage(jpg).pixel(60, 80);
    QVERIFY(qAbs(qRed(p) - 200) <= 2 && qAbs(qGreen(p) - 100) <= 2 && qAbs(qBlue(p) - 50) <= 2);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 2); // nothing left behind
}

void PictureTest::failedSaveKeepsTheOldFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("oud.bmp"));
    QVERIFY(pattern(5, 5).save(path, "BMP"));

    // Nothing that cannot be encoded reaches the disk.
    const auto unencodable = PictureSaver::save(QImage(), path, PictureSaver::Format::Jpg);
    QVERIFY(!unencodable.saved);
    QCOMPARE(QImage(path).size(), QSize(5, 5));

    const auto nowhere =
        PictureSaver::save(pattern(127, 163), dir.filePath(QStringLiteral("weg/zegel.bmp")), PictureSaver::Format::Bmp);
    QVERIFY(!nowhere.saved);
    QVERIFY(!nowhere.errorString.isEmpty());

    // Failures that no one gets round, root included: a name under a file, a
    // name that is a folder, and writes that stop at 4 KB (the file-size limit).
    QFile oldFile(path);
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    const QByteArray oldBytes = oldFile.readAll();
    oldFile.close();
    QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("map.bmp")));
    for (const QString &target : {path + QStringLiteral("/zegel.bmp"), dir.filePath(QStringLiteral("map.bmp"))}) {
        const auto result = PictureSaver::save(pattern(127, 163), target, PictureSaver::Format::Bmp);
        QVERIFY2(!result.saved && !result.errorString.isEmpty(), qPrintable(target));
    }
    for (auto format : {PictureSaver::Format::Bmp, PictureSaver::Format::Jpg}) {
        SmallDisk::FileSizeLimit limit(4096);
        const auto result = PictureSaver::save(pattern(127, 163), path, format);
        QVERIFY(!result.saved);
    }
    QVERIFY(oldFile.open(QIODevice::ReadOnly));
    QCOMPARE(oldFile.readAll(), oldBytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("oud.bmp")});
}

void PictureTest::halvedCopiesThatComeLaterDrawTheSame()
{
    QImage picture(1000, 700, QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, qRgb((x * 7) & 255, (y * 3) & 255, (x ^ y) & 255));
    ZoomedPicture complete;
    complete.setPicture(picture);
    QImage expected(480, 360, QImage::Format_RGB32);
    complete.render(20, QPoint(0, 0), expected);

    // The picture alone first; copies of another picture are turned away.
    ZoomedPicture loading;
    loading.setLevels({picture});
    QImage other = picture.copy();
    other.invertPixels();
    loading.addHalvedLevels(other, ZoomedPicture::halvedLevels(other));
    QImage view(480, 360, QImage::Format_RGB32);
    loading.render(20, QPoint(0, 0), view);
    // Its own copies, when they come, draw the view as the complete picture does.
    loading.addHalvedLevels(picture, ZoomedPicture::halvedLevels(picture));
    loading.render(20, QPoint(0, 0), view);
    QCOMPARE(view, expected);
    // Made on the spot when a zoom step cannot wait for them.
    ZoomedPicture hurried;
    hurried.setLevels({picture});
    hurried.ensureHalvedLevels();
    hurried.render(20, QPoint(0, 0), view);
    QCOMPARE(view, expected);
}

void PictureTest::loadingPictureStandsInForTheCompleteOne()
{
    const QImage source = pattern(2000, 1600);
    ZoomedPicture complete;
    complete.setPicture(source);
    LoadingPicture loading(source.size(), source.copy(0, 0, 480, 360));
    const auto drawn = [](auto &picture, int percent, QPoint scroll) {
        QImage shown = view();
        picture.render(percent, scroll, shown);
        return shown;
    };

    // Where the top left reaches, the view is the complete picture's; beyond
    // it, grey until the rest is decoded.
    QCOMPARE(drawn(loading, 100, QPoint()), drawn(complete, 100, QPoint()));
    QCOMPARE(drawn(loading, 200, QPoint()), drawn(complete, 200, QPoint()));
    const QImage scrolled = drawn(loading, 100, QPoint(240, 180));
    QCOMPARE(scrolled.copy(0, 0, 240, 180), source.copy(240, 180, 240, 180));
    for (const QPoint grey : {QPoint(240, 0), QPoint(0, 180), QPoint(479, 359)})
        QCOMPARE(scrolled.pixel(grey), ZoomedPicture::ViewGrey);

    // Zoomed out it asks for the smallest reduction with a pixel for every
    // view pixel, and draws it as the complete picture's copy of that size.
    const QList<QPair<int, int>> wanted{{10, 8}, {12, 8}, {20, 4},  {25, 4}, {30, 2},
                                        {50, 2}, {90, 2}, {100, 0}, {150, 0}};
    const QSize viewSize(480, 360);
    for (const auto &[percent, reduction] : wanted)
        QCOMPARE(loading.reductionWanted(percent, QPoint(), viewSize), reduction);
    // From 100 % up, a view that reaches past the top left asks for half the
    // size to stand in for the rest.
    QCOMPARE(loading.reductionWanted(100, QPoint(1, 0), viewSize), 2);
    QCOMPARE(loading.reductionWanted(200, QPoint(0, 361), viewSize), 2);
    QCOMPARE(loading.reductionWanted(200, QPoint(480, 360), viewSize), 0);
    loading.setReduced(ZoomedPicture::halvedLevels(source).at(2)); // 1/8
    QCOMPARE(loading.reductionWanted(10, QPoint(), viewSize), 0);
    QCOMPARE(loading.reductionWanted(20, QPoint(), viewSize), 4);
    QCOMPARE(drawn(loading, 10, QPoint()), drawn(complete, 10, QPoint()));
    // From 100 % up the top left still gives its own pixels over the reduced whole.
    QCOMPARE(drawn(loading, 100, QPoint()), drawn(complete, 100, QPoint()));
}

QTEST_MAIN(PictureTest)
#include "tst_picture.moc"
