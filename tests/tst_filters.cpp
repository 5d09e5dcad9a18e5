// The filters as data: small pictures in, expected pixels out.
#include "filters/EditMenu.h"
#include "filters/FilterRun.h"
#include "filters/Filters.h"
#include "filters/Flips.h"
#include "filters/Random.h"
#include "filters/Replay.h"
#include "filters/Spreading.h"

#include <QtTest>

using namespace Filters;

namespace {

using Grid = QList<QList<int>>;

// A picture whose blue, green and red all carry the grid's values.
QImage grey(const Grid &rows)
{
    // The width comes from the first row, so a grid needs at least one row and rows of equal
    // length.
    QImage image(int(rows.first().size()), int(rows.size()), QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const int v = rows[y][x];
            image.setPixel(x, y, qRgb(v, v, v));
        }
    return image;
}

// Turns a picture back into numbers. A pixel whose channels differ becomes -1, which no expected
// grid holds, so a filter that tints grey fails instead of being judged by one channel.
Grid greyOf(const QImage &image)
{
    Grid rows;
    for (int y = 0; y < image.height(); ++y) {
        QList<int> row;
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            row << (qRed(p) == qGreen(p) && qGreen(p) == qBlue(p) ? qRed(p) : -1);
        }
        rows << row;
    }
    return rows;
}

// Lays the colours out as a single row, pixel x being entry x, for cases in which the channels
// differ.
QImage pixels(const QList<QRgb> &colours)
{
    QImage image(int(colours.size()), 1, QImage::Format_RGB32);
    for (int x = 0; x < colours.size(); ++x)
        image.setPixel(x, 0, colours[x]);
    return image;
}

// Takes the picture by value: ApplyFilter works in place and QImage detaches on writing, so the
// caller's picture stays usable as the unfiltered reference.
QImage filtered(int number, QImage image, int parameter)
{
    ApplyFilter(number, image, parameter);
    return image;
}

// A busy picture with distinct fourth bytes.
QImage noisy(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // The fixed start value gives the same bytes for the same size in every call. Bytes come from
    // bits 16 to 23 of the state, because the lowest bits of such a generator repeat after very
    // few steps.
    quint32 state = 12345;
    for (int y = 0; y < height; ++y) {
        // Written through the scan line, since setPixel on an RGB32 picture would make every
        // fourth byte 255.
        uchar *line = image.scanLine(y);
        for (int i = 0; i < width * 4; ++i) {
            state = state * 1103515245u + 12345u;
            line[i] = uchar(state >> 16);
        }
    }
    return image;
}

// Compared apart from the colours, because == on two RGB32 images leaves the fourth byte out.
QByteArray fourthBytes(const QImage &image)
{
    QByteArray bytes;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            bytes += char(image.constScanLine(y)[4 * x + 3]);
    return bytes;
}

// Contrast parameters: in the rows below, 10 moves a value ten per cent further from the mean and
// -10 brings it ten per cent closer.
const int Positive = 10, NegativeContrast = -10;

} // namespace

// Each _data function fills the table its namesake runs through row by row; the other tests make
// their own pictures. Filters that draw random numbers share the generator behind Rnd(), which
// runs on from one filter to the next, so the tests compare its draw count before and after, or
// note its state first, and do not count on a starting point.
class FiltersTest : public QObject
{
    Q_OBJECT
private slots:
    void greyPictures_data();
    void greyPictures();
    void colourPixels_data();
    void colourPixels();
    void lightAndDarkValues();
    void spreadingOrder();
    void stuckiSharesTruncateOneByOne();
    void negativeTwiceAndFlatPictures();
    void pixelizeSecondRunChangesNothing();
    void randomFiltersDrawAndContinueTheSequence();
    void addNoiseClampsAndStaysInReach();
    void fourthByteAndUnvisitedPixelsStay();
    void busyGuardTurnsAwayAndBuffersShrink();
    void splitRgb();
    void flipsMirrorExactly();
    void replayAtTwiceTheSizeMatchesTheEngine_data();
    void replayAtTwiceTheSizeMatchesTheEngine();
};

void FiltersTest::greyPictures_data()
{
    // Each row reads as the worked example it comes from.
    // clang-format off
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<Grid>("before");
    QTest::addColumn<Grid>("after");

    // The Sharpen rows fit the centre plus its distance from the mean of all nine pixels,
    // truncated. Here the mean is 890 / 9 = 98.9, and 90 - 8.9 = 81.1 gives 81.
    QTest::newRow("Sharpen darker middle") << int(Sharpen) << 10
        << Grid{{100, 100, 100}, {100, 90, 100}, {100, 100, 100}}
        << Grid{{100, 100, 100}, {100, 81, 100}, {100, 100, 100}};
    // The same sum gives 200 + 88.9 = 288.9, which must stop at 255 and not wrap round in a byte.
    QTest::newRow("Sharpen clamps") << int(Sharpen) << 10
        << Grid{{100, 100, 100}, {100, 200, 100}, {100, 100, 100}}
        << Grid{{100, 100, 100}, {100, 255, 100}, {100, 100, 100}};
    // The first 20 becomes 20 + (20 - 40 / 9) = 35. The second then finds 35 on its left: 20 + (20
    // - 55 / 9) = 33. Reading from an untouched copy would give 35 twice.
    QTest::newRow("Sharpen reads its own output") << int(Sharpen) << 10
        << Grid{{0, 0, 0, 0}, {0, 20, 20, 0}, {0, 0, 0, 0}}
        << Grid{{0, 0, 0, 0}, {0, 35, 33, 0}, {0, 0, 0, 0}};
    // The eight neighbours add up to 400, so the middle becomes 50. Counting the 250 as well would
    // give 72.
    QTest::newRow("Blur ignores the centre") << int(Blur) << 0
        << Grid{{10, 20, 30}, {40, 250, 60}, {70, 80, 90}}
        << Grid{{10, 20, 30}, {40, 50, 60}, {70, 80, 90}};
    // The 80 is replaced by its neighbours' mean, 0, before the next pixel looks left, so that
    // pixel stays 0. From an untouched copy it would get 80 / 8 = 10.
    QTest::newRow("Blur carries left value") << int(Blur) << 0
        << Grid{{0, 0, 0, 0}, {0, 80, 0, 0}, {0, 0, 0, 0}}
        << Grid{{0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}};
    // Now the 80 lies ahead: the first inner pixel takes 80 / 8 = 10, and the second takes 10 / 8,
    // truncated to 1.
    QTest::newRow("Blur carries blurred value") << int(Blur) << 0
        << Grid{{0, 0, 0, 0}, {0, 0, 80, 0}, {0, 0, 0, 0}}
        << Grid{{0, 0, 0, 0}, {0, 10, 1, 0}, {0, 0, 0, 0}};
    // The numbers fit five times the centre less half of each neighbour: 100 - 10 = 90, then 100 -
    // 45 = 55 because the left neighbour is already 90.
    QTest::newRow("Edge reads its own output") << int(Edge) << 1
        << Grid{{0, 0, 0, 0}, {0, 20, 20, 0}, {0, 0, 0, 0}}
        << Grid{{0, 0, 0, 0}, {0, 90, 55, 0}, {0, 0, 0, 0}};
    // The parameter is a colour packed into an int. The middle differs by 10 from each of its
    // eight neighbours, and 255 - 80 = 175.
    QTest::newRow("Contour") << int(Contour) << int(ColorRef(255, 255, 255))
        << Grid{{100, 100, 100}, {100, 90, 100}, {100, 100, 100}}
        << Grid{{100, 100, 100}, {100, 175, 100}, {100, 100, 100}};
    // Without differences nothing is taken off the white, while the border pixels, which lack
    // neighbours on some side, keep their 40.
    QTest::newRow("Contour flat becomes white inside") << int(Contour) << int(ColorRef(255, 255, 255))
        << Grid{{40, 40, 40, 40}, {40, 40, 40, 40}, {40, 40, 40, 40}}
        << Grid{{40, 40, 40, 40}, {40, 255, 255, 40}, {40, 40, 40, 40}};
    QTest::newRow("Relief truncates toward zero") << int(Relief) << 0
        << Grid{{0, 0, 0}, {0, 1, 1}, {0, 1, 2}}
        << Grid{{0, 0, 0}, {0, 48, 1}, {0, 1, 2}};
    // A flat picture comes out as half its value plus 50, truncated: 255 gives 127.5 + 50 = 177.5
    // and so 177, and 0 gives 50.
    for (const auto &[v, expected] : {std::pair{100, 100}, {200, 150}, {255, 177}, {0, 50}})
        QTest::addRow("Relief flat %d", v) << int(Relief) << 0
            << Grid{{v, v, v}, {v, v, v}, {v, v, v}} << Grid{{v, v, v}, {v, expected, v}, {v, v, v}};
    // With only two rows, or two columns as in the next case, no pixel has neighbours on all
    // sides, so nothing may change.
    QTest::newRow("Narrow pictures stay (Sharpen)") << int(Sharpen) << 10
        << Grid{{5, 90, 200}, {1, 2, 3}} << Grid{{5, 90, 200}, {1, 2, 3}};
    QTest::newRow("Narrow pictures stay (Relief)") << int(Relief) << 0
        << Grid{{5, 90}, {1, 2}, {7, 8}} << Grid{{5, 90}, {1, 2}, {7, 8}};

    // Four is no multiple of 3, so the right and bottom blocks are smaller and average only the
    // pixels they have: 45 / 9 = 5, 60 / 3 = 20, 304 / 3 = 101 and the lone corner's 200.
    QTest::newRow("Pixelize partial blocks") << int(Pixelize) << 3
        << Grid{{1, 2, 3, 10}, {4, 5, 6, 20}, {7, 8, 9, 30}, {100, 101, 103, 200}}
        << Grid{{5, 5, 5, 20}, {5, 5, 5, 20}, {5, 5, 5, 20}, {101, 101, 101, 200}};
    // 8 / 9 is cut to 0, where rounding would give 1.
    QTest::newRow("Pixelize truncates") << int(Pixelize) << 3
        << Grid{{0, 0, 0}, {0, 8, 0}, {0, 0, 0}} << Grid{{0, 0, 0}, {0, 0, 0}, {0, 0, 0}};

    // Both values lie 50 from the mean of 150. Ten per cent more makes that 55, hence 95 and 205;
    // the next row makes it 45.
    QTest::newRow("Contrast positive") << int(Contrast) << Positive << Grid{{100, 200}} << Grid{{95, 205}};
    QTest::newRow("Contrast negative") << int(Contrast) << NegativeContrast << Grid{{100, 200}} << Grid{{105, 195}};
    // The distance from the mean is 15, and 0.9 x 15 = 13.5 falls exactly on a half. The expected
    // values are 13 from the mean, because the single-precision factor lies just below 0.9.
    QTest::newRow("Contrast negative single-precision factor") << int(Contrast) << NegativeContrast
        << Grid{{85, 115}} << Grid{{87, 113}};
    // 1.1 x 15 = 16.5 goes the other way and becomes 17 on both sides of the mean.
    QTest::newRow("Contrast positive near mean") << int(Contrast) << Positive << Grid{{85, 115}} << Grid{{83, 117}};
    QTest::newRow("Contrast flat") << int(Contrast) << Positive << Grid{{77, 77}, {77, 77}} << Grid{{77, 77}, {77, 77}};

    // The first 100 becomes 255 and passes on an error of -155. Its neighbour gets -29, drops to
    // 71 and becomes 0. The third pixel gets -14 from the first and 13 from the second, and at 99
    // it becomes 255 again.
    QTest::newRow("Scattered flat row") << int(Scattered) << 15 << Grid{{100, 100, 100, 100, 100, 100}}
        << Grid{{255, 0, 255, 0, 255, 0}};
    // Errors are carried upwards too: 30 passes on 5, which makes 65 of the 60. The 90 then gets 2
    // and 12, and at 104 it is the first to become 255.
    QTest::newRow("Scattered ramp") << int(Scattered) << 15 << Grid{{0, 30, 60, 90, 120, 150}}
        << Grid{{0, 0, 0, 255, 255, 255}};
    // With more rows the errors also travel downwards, so the lower rows do not repeat the first.
    QTest::newRow("Scattered 4 x 3") << int(Scattered) << 15
        << Grid{{100, 100, 100, 100}, {100, 100, 100, 100}, {100, 100, 100, 100}}
        << Grid{{255, 0, 255, 0}, {0, 255, 0, 255}, {0, 0, 255, 0}};

    const QList<int> r100 = {100, 100, 100, 100, 100};
    // Every 3 x 3 block with the middle at its corner averages 990 / 9 = 110. In a 5 x 5 picture
    // the middle is the only pixel two away from all edges, so only it changes.
    QTest::newRow("Aquarel bright middle") << int(Aquarel) << 0
        << Grid{r100, r100, {100, 100, 190, 100, 100}, r100, r100}
        << Grid{r100, r100, {100, 100, 110, 100, 100}, r100, r100};
    const QList<int> ramp = {0, 0, 90, 180, 180};
    // The left blocks average 30 and the right ones 150, with equal spread around those means. The
    // expected 30 settles the tie on the left.
    QTest::newRow("Aquarel tie to upper left") << int(Aquarel) << 0
        << Grid{ramp, ramp, ramp, ramp, ramp} << Grid{ramp, ramp, {0, 0, 30, 180, 180}, ramp, ramp};
    // The left blocks are flat, so the middle takes their 0 and does not blend with the 200s
    // beside it.
    const QList<int> edge = {0, 0, 0, 200, 200};
    QTest::newRow("Aquarel keeps edges") << int(Aquarel) << 0
        << Grid{edge, edge, edge, edge, edge} << Grid{edge, edge, edge, edge, edge};
    QTest::newRow("Aquarel needs 5 x 5") << int(Aquarel) << 0
        << Grid{{0, 50, 90, 3}, {9, 250, 1, 7}, {4, 4, 4, 4}, {8, 9, 0, 1}}
        << Grid{{0, 50, 90, 3}, {9, 250, 1, 7}, {4, 4, 4, 4}, {8, 9, 0, 1}};
    QTest::newRow("No filter 0") << 0 << 0 << Grid{{1, 2}, {3, 4}} << Grid{{1, 2}, {3, 4}};
    // clang-format on
}

void FiltersTest::greyPictures()
{
    QFETCH(int, number);
    QFETCH(int, parameter);
    QFETCH(Grid, before);
    QFETCH(Grid, after);
    QCOMPARE(greyOf(filtered(number, grey(before), parameter)), after);
}

void FiltersTest::colourPixels_data()
{
    // Each row reads as the worked example it comes from.
    // clang-format off
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("parameter");
    QTest::addColumn<QList<QRgb>>("before");
    QTest::addColumn<QList<QRgb>>("after");
    const QRgb sample = qRgb(10, 20, 30);
    // The means 61 / 3 = 20.3 and 764 / 3 = 254.7 are truncated, not rounded.
    QTest::newRow("Grayscale") << int(Grayscale) << 0
        << QList<QRgb>{qRgb(10, 20, 31), qRgb(254, 255, 255), qRgb(255, 255, 255)}
        << QList<QRgb>{qRgb(20, 20, 20), qRgb(254, 254, 254), qRgb(255, 255, 255)};
    QTest::newRow("Negative") << int(Negative) << 0 << QList<QRgb>{sample} << QList<QRgb>{qRgb(245, 235, 225)};
    // The sample's channels all differ, so each of the five other orders can be told apart;
    // swapped[swap - 1] is what parameter swap must give.
    const QList<QRgb> swapped = {qRgb(30, 10, 20), qRgb(20, 30, 10), qRgb(10, 30, 20), qRgb(30, 20, 10),
                                 qRgb(20, 10, 30)};
    for (int swap = 1; swap <= 5; ++swap)
        QTest::addRow("Swap %d", swap) << int(SwapColors) << swap << QList<QRgb>{sample}
                                       << QList<QRgb>{swapped[swap - 1]};
    QTest::newRow("Swap 6 writes nothing") << int(SwapColors) << 6 << QList<QRgb>{sample} << QList<QRgb>{sample};
    // With a mean brightness of 62, blue goes to 62 + 1.1 x 193 = 274 and green and red stay at
    // 60. The excess of 19 then gives 9 to each of the others: the second case in spreadingOrder.
    QTest::newRow("Contrast spills blue's excess") << int(Contrast) << Positive
        << QList<QRgb>{qRgb(0, 0, 0), qRgb(60, 60, 255)} << QList<QRgb>{qRgb(0, 0, 0), qRgb(69, 69, 255)};
    // clang-format on
}

void FiltersTest::colourPixels()
{
    QFETCH(int, number);
    QFETCH(int, parameter);
    QFETCH(QList<QRgb>, before);
    QFETCH(QList<QRgb>, after);
    const QImage result = filtered(number, pixels(before), parameter);
    for (int x = 0; x < after.size(); ++x)
        QCOMPARE(result.pixel(x, 0), after[x]);
}

void FiltersTest::lightAndDarkValues()
{
    // Four per cent lighter, rounded to nearest: 13 gives 13.52 and so 14, 245 gives 254.8 and so
    // 255, and 255 is clamped.
    const QImage light = filtered(LightDark, grey({{13, 100, 200, 245, 255, 0}}), 4);
    QCOMPARE(greyOf(light), (Grid{{14, 104, 208, 255, 255, 0}}));
    // Four per cent darker: 12 gives 11.52 and 13 gives 12.48, which meet at 12.
    const QImage dark = filtered(LightDark, grey({{12, 13, 100, 200, 255, 0}}), -4);
    QCOMPARE(greyOf(dark), (Grid{{12, 12, 96, 192, 245, 0}}));
}

void FiltersTest::spreadingOrder()
{
    int b = -20, g = 100, r = 270;
    // Blue goes first: its -20 gives -10 to green and red, leaving 0, 90 and 260. Red's excess of
    // 5 then gives 2 to the others. Taking red first would end in other numbers.
    SpreadIntoRange(b, g, r);
    QCOMPARE((QList<int>{b, g, r}), (QList<int>{2, 92, 255}));
    b = 274, g = 60, r = 60;
    SpreadIntoRange(b, g, r);
    QCOMPARE((QList<int>{b, g, r}), (QList<int>{255, 69, 69}));
    // Green and red both out of range: green spills first, then red, worked out by hand:
    // green 300 gives 22 to blue and red (122, 255, -18); red -18 gives -9 to green and blue.
    b = 100, g = 300, r = -40;
    SpreadIntoRange(b, g, r);
    QCOMPARE((QList<int>{b, g, r}), (QList<int>{113, 246, 0}));
    b = -6, g = -6, r = -6;
    // Spilling alone does not get there: blue, green and red in turn leave -10, -6 and 0, so the
    // expected zeros also need a clamp at the end.
    SpreadIntoRange(b, g, r);
    QCOMPARE((QList<int>{b, g, r}), (QList<int>{0, 0, 0}));
}

void FiltersTest::stuckiSharesTruncateOneByOne()
{
    // The weights are 8, 4, 2 and 1 out of 42, and each share is cut toward zero by itself: 155 x
    // 8 / 42 = 29.5 gives 29. The twelve shares add up to -148, so 7 of the error is lost.
    const auto negative = StuckiShares(-155);
    QCOMPARE(QList<int>(negative.begin(), negative.end()),
             (QList<int>{-29, -14, -7, -14, -29, -14, -7, -3, -7, -14, -7, -3}));
    const auto positive = StuckiShares(100);
    QCOMPARE(QList<int>(positive.begin(), positive.end()), (QList<int>{19, 9, 4, 9, 19, 9, 4, 2, 4, 9, 4, 2}));
}

void FiltersTest::negativeTwiceAndFlatPictures()
{
    const QImage picture = noisy(127, 163);
    QCOMPARE(filtered(Negative, filtered(Negative, picture, 0), 0), picture);
    const QImage flat = grey(Grid(9, QList<int>(7, 123)));
    // Each filter gets a parameter it can work with; on equal pixels the means equal the pixels
    // and the differences are zero, so 123 must come back everywhere, border included.
    for (int number : {int(Sharpen), int(Blur), int(Defuse), int(Edge), int(Pixelize), int(Aquarel)})
        QCOMPARE(filtered(number, flat,
                          number == Sharpen    ? 10
                          : number == Defuse   ? 6
                          : number == Pixelize ? 3
                                               : 1),
                 flat);
}

void FiltersTest::pixelizeSecondRunChangesNothing()
{
    // After one run every block holds a single colour, and the mean of equal values is that value.
    const QImage once = filtered(Pixelize, noisy(127, 163), 3);
    QCOMPARE(filtered(Pixelize, once, 3), once);
    // The last block column of a 127-wide picture is one pixel wide.
    QCOMPARE(once.pixel(126, 0) & 0xffffff, once.pixel(126, 2) & 0xffffff);
}

void FiltersTest::randomFiltersDrawAndContinueTheSequence()
{
    // A fresh generator gives the same sequence every time.
    RandomGenerator first, second;
    // Two generators run side by side prove the fixed start, and the range check keeps 1.0 itself
    // out.
    for (int i = 0; i < 1000; ++i) {
        const float value = first.next();
        QCOMPARE(value, second.next());
        QVERIFY(value >= 0.0f && value < 1.0f);
    }

    // Reads the shared generator's running count; the tests use differences, since earlier filters
    // have already drawn from it.
    const auto draws = [] { return Rnd().draws(); };
    quint64 before = draws();
    QImage dot = grey({{42}});
    ApplyFilter(Defuse, dot, 6);
    // Even a 1 x 1 picture, where there is no other pixel to take, costs two draws, so the count
    // depends on the size alone.
    QCOMPARE(draws() - before, quint64(2));
    QCOMPARE(greyOf(dot), (Grid{{42}}));

    const QImage picture = noisy(20, 10);
    before = draws();
    const QImage once = filtered(Defuse, picture, 6);
    QCOMPARE(draws() - before, quint64(2 * 20 * 10));
    const QImage twice = filtered(Defuse, picture, 6);
    QVERIFY(once != twice); // the sequence goes on
    before = draws();
    filtered(AddNoise, picture, 50);
    // One draw for each of the three channels of each pixel.
    QCOMPARE(draws() - before, quint64(3 * 20 * 10));
}

void FiltersTest::addNoiseClampsAndStaysInReach()
{
    const QImage white = grey(Grid(10, QList<int>(10, 255)));
    const QImage noisyWhite = filtered(AddNoise, white, 50);
    int unchanged = 0;
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x) {
            const QRgb p = noisyWhite.pixel(x, y);
            for (int v : {qRed(p), qGreen(p), qBlue(p)}) {
                // A step up from 255 is clamped away and a step down is at most 50, so what
                // remains lies between 205 and 255.
                QVERIFY(v >= 205);
                unchanged += v == 255;
            }
        }
    QVERIFY(unchanged > 100 && unchanged < 200); // about half of the 300 draws
    const QImage mid = filtered(AddNoise, grey(Grid(10, QList<int>(10, 100))), 50);
    for (int y = 0; y < 10; ++y)
        for (int x = 0; x < 10; ++x)
            QVERIFY(qAbs(qGreen(mid.pixel(x, y)) - 100) <= 51);
}

void FiltersTest::fourthByteAndUnvisitedPixelsStay()
{
    const QImage picture = noisy(23, 19);
    const QByteArray fourth = fourthBytes(picture);
    for (int number : {1, 2, 3, 4, 6, 7, 12, 13, 14, 15, 16, 17, 23, 24, 29, 0}) {
        // Number 7 takes a colour as its parameter; the others in the list all run with 3.
        const QImage result = filtered(number, picture, number == 7 ? int(ColorRef(255, 255, 255)) : 3);
        QCOMPARE(fourthBytes(result), fourth);
        // Filters that skip the border leave it exactly as it was.
        if (number == 1 || number == 3 || number == 6 || number == 7 || number == 13 || number == 24) {
            // Filter 24 leaves two pixels free along the edge, the others in this group one.
            const int border = number == 24 ? 2 : 1;
            for (int x = 0; x < 23; ++x)
                for (int y = 0; y < border; ++y)
                    QCOMPARE(result.pixel(x, y), picture.pixel(x, y));
            for (int y = 0; y < 19; ++y)
                for (int x = 23 - border; x < 23; ++x)
                    QCOMPARE(result.pixel(x, y), picture.pixel(x, y));
        }
    }
}

void FiltersTest::busyGuardTurnsAwayAndBuffersShrink()
{
    QImage picture = grey({{10, 20, 30}, {40, 50, 60}});
    QImage other = grey({{1, 2}});
    int rows = 0;
    bool busyInside = false;
    // The hook runs in the middle of a filter. If one of the nested calls got through, the
    // inverted values would show in the comparisons after the run.
    setRowHook([&] {
        ++rows;
        busyInside = FilterBusy();
        ApplyFilter(Negative, picture, 0); // turned away
        ApplyFilter(Negative, other, 0);   // turned away too
        // While the filter runs, the buffer holds the whole 3 x 2 picture at 4 bytes a pixel, also
        // after the two calls that were turned away.
        QCOMPARE(sourceBufferBytes(), size_t(4 * 3 * 2));
    });
    ApplyFilter(Grayscale, picture, 0);
    // The hook holds references to this function's variables, so it has to be gone before they
    // are.
    setRowHook(nullptr);
    QCOMPARE(rows, 3); // after each of the two rows and once more
    QVERIFY(busyInside);
    QVERIFY(!FilterBusy());
    QCOMPARE(greyOf(picture), (Grid{{10, 20, 30}, {40, 50, 60}}));
    QCOMPARE(greyOf(other), (Grid{{1, 2}}));
    // After the run both buffers are back to 16 bytes instead of keeping the picture's 24.
    QCOMPARE(sourceBufferBytes(), size_t(16));
    QCOMPARE(destinationBufferBytes(), size_t(16));
}

void FiltersTest::splitRgb()
{
    int red, green, blue;
    SplitRgb(ColorRef(255, 255, 255), red, green, blue);
    QCOMPARE((QList<int>{red, green, blue}), (QList<int>{255, 255, 255}));
    SplitRgb(ColorRef(1, 2, 3), red, green, blue);
    QCOMPARE((QList<int>{red, green, blue}), (QList<int>{1, 2, 3}));
}

void FiltersTest::flipsMirrorExactly()
{
    QImage picture(127, 163, QImage::Format_RGB32);
    picture.fill(qRgb(0, 0, 255));
    for (int y = 0; y < 163; ++y)
        picture.setPixel(0, y, qRgb(255, 0, 0));
    QImage flipped = picture;
    FlipHorizontal(flipped);
    // The marked column must land on 126 and nowhere beside it, so its neighbour 125 and the old
    // place 0 are checked as well.
    for (int y = 0; y < 163; y += 20) {
        QCOMPARE(flipped.pixel(126, y), qRgb(255, 0, 0));
        QCOMPARE(flipped.pixel(0, y), qRgb(0, 0, 255));
        QCOMPARE(flipped.pixel(125, y), qRgb(0, 0, 255));
    }
    FlipHorizontal(flipped);
    QCOMPARE(flipped, picture);

    const QImage busy = noisy(127, 163);
    QImage upsideDown = busy;
    FlipVertical(upsideDown);
    // Row y changes places with row 162 - y. The height is odd, so row 81 is its own partner and
    // must stay put.
    for (int y = 0; y < 163; ++y)
        QCOMPARE(upsideDown.pixel(5, y), busy.pixel(5, 162 - y));
    QCOMPARE(upsideDown.copy(0, 81, 127, 1), busy.copy(0, 81, 127, 1));
    FlipVertical(upsideDown);
    QCOMPARE(upsideDown, busy);
}

void FiltersTest::replayAtTwiceTheSizeMatchesTheEngine_data()
{
    QTest::addColumn<int>("filterNumber");
    QTest::addColumn<int>("parameter");
    QTest::newRow("Grayscale") << 12 << 0;
    QTest::newRow("Negative") << 2 << 0;
    QTest::newRow("Light") << 14 << 4;
    QTest::newRow("Dark") << 14 << -4;
    QTest::newRow("Contrast positive") << 17 << 10;
    QTest::newRow("Contrast negative") << 17 << -10;
    for (int swap = 1; swap <= 5; ++swap)
        QTest::newRow(qPrintable(QStringLiteral("Swap %1").arg(swap))) << 16 << swap;
    QTest::newRow("Pixelize") << 15 << 3;
    // The neighbourhoods and cells grow with the rendition: on a picture of
    // doubled pixels, every doubled pixel is the working picture's own.
    for (const MenuEntry &entry : EditMenu())
        if (replayOf(entry.filterNumber) == Replay::Scaled)
            QTest::newRow(entry.caption) << entry.filterNumber << entry.parameter;
}

void FiltersTest::replayAtTwiceTheSizeMatchesTheEngine()
{
    QFETCH(int, filterNumber);
    QFETCH(int, parameter);
    // A 10 x 7 picture of varied colours (a partial block at the right and the bottom),
    // and the same picture with every pixel doubled across and down.
    QImage small(10, 7, QImage::Format_RGB32);
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            small.setPixel(x, y, qRgb((x * 53 + y * 7) % 256, (x * 11 + y * 71) % 256, (x * y * 29 + 5) % 256));
    QImage large = small.scaled(20, 14); // doubling exactly: no smoothing
    // Measured before the filter changes anything, as the replay is handed the brightness of the
    // unfiltered picture.
    const int mean = MeanBrightness(small);

    QImage expected = small;
    // The state is noted before ApplyFilter draws, so that the run at twice the size can start
    // from the same point in the sequence.
    const std::uint32_t random = Rnd().state();
    ApplyFilter(filterNumber, expected, parameter);
    if (replayOf(filterNumber) == Replay::Scaled) {
        // The filter itself at twice the size; a replay smooths the photo's grain away first for some.
        PixelBuffer source, destination;
        // Both buffers start as the doubled picture; the result is read from the destination.
        source.load(large);
        destination.load(large);
        RandomGenerator generator(random);
        const std::function<void()> noHook;
        RunFilter(filterNumber, FilterRun{20, 14, source, destination, noHook, 2.0, &generator}, parameter);
        destination.storeInto(large);
    } else {
        ReplayFilter(filterNumber, parameter, mean, random, 2.0, large);
    }
    // Of every doubled pixel, the upper left and lower right copies must both equal the one pixel
    // of the small result.
    for (int y = 0; y < small.height(); ++y)
        for (int x = 0; x < small.width(); ++x)
            for (QPoint d : {QPoint(0, 0), QPoint(1, 1)})
                QVERIFY2(large.pixel(2 * x + d.x(), 2 * y + d.y()) == expected.pixel(x, y),
                         qPrintable(QStringLiteral("at %1, %2").arg(x).arg(y)));
}

// QImage needs no window system, so these tests run on a plain core application.
QTEST_GUILESS_MAIN(FiltersTest)
#include "tst_filters.moc"
