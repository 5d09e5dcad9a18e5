// The stamp document as data: sequences of selections, filters, flips,
// undo and redo with the picture, recipe and history they leave; the busy
// rule of the filter engine; and the sharp rendition's size and sharpness.
#include "Fixtures.h"
#include "filters/EditMenu.h"
#include "filters/Filters.h"
#include "picture/AreaResample.h"
#include "picture/ZoomedPicture.h"
#include "stamp/SharpStamp.h"
#include "stamp/SheetFill.h"
#include "stamp/StampDocument.h"

#include <QPainter>
#include <QtTest>
#include <algorithm>
#include <random>

using namespace Fixtures;

namespace {

const Filters::MenuEntry &entry(Filters::MenuArray array, int index)
{
    return *Filters::findMenuEntry(array, index);
}
const Filters::MenuEntry &negative()
{
    return entry(Filters::MenuArray::EditConvert, 1);
}

const QRect Frame(10, 20, 127, 163);

QImage negated(QImage picture)
{
    picture.invertPixels();
    return picture;
}

// A photo with what filters react to most: hard-edged shapes of flat colour
// on a gradient, and fine noise on every pixel.
QImage busyPhoto(int width, int height)
{
    QImage photo(width, height, QImage::Format_RGB32);
    std::mt19937 noise(7);
    std::uniform_int_distribution<int> grain(-24, 24);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            photo.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, 128));
    QPainter painter(&photo);
    painter.setPen(Qt::NoPen);
    const QColor colours[] = {QColor(230, 30, 30), QColor(20, 20, 20), QColor(250, 250, 240), QColor(30, 90, 220)};
    for (int n = 0; n < 24; ++n) {
        painter.setBrush(colours[n % 4]);
        const QRect shape((n * 197) % width, (n * 131) % height, 40 + (n * 37) % 160, 30 + (n * 53) % 140);
        n % 2 ? painter.drawEllipse(shape) : painter.drawRect(shape);
    }
    painter.end();
    for (int y = 0; y < height; ++y) {
        auto *line = reinterpret_cast<QRgb *>(photo.scanLine(y));
        for (int x = 0; x < width; ++x) {
            const int g = grain(noise);
            line[x] = qRgb(std::clamp(qRed(line[x]) + g, 0, 255), std::clamp(qGreen(line[x]) + g, 0, 255),
                           std::clamp(qBlue(line[x]) - g, 0, 255));
        }
    }
    return photo;
}

} // namespace

class StampTest : public QObject
{
    Q_OBJECT
private:
    const QImage placeholder = filled(127, 163, qRgb(10, 20, 200));
    const QImage view = pattern(480, 360);
    const QImage cut = view.copy(Frame); // a 127 x 163 frame is copied unscaled

private slots:
    void editSequences_data();
    void editSequences();
    void selectionRecordsThePartOfThePhoto();
    void historyKeepsTheLast100Steps();
    void boxedSelectionKeepsTheBoxShape_data();
    void boxedSelectionKeepsTheBoxShape();
    void sharpRenditionSizeAndSharpness_data();
    void sharpRenditionSizeAndSharpness();
    void everyFilterPrintsAsItShows_data();
    void everyFilterPrintsAsItShows();
    void aGrownBoxKeepsTheShownColoursWhereTheSelectionIs_data();
    void aGrownBoxKeepsTheShownColoursWhereTheSelectionIs();
    void sheetPositionsShowTheTrayAsChosen_data();
    void sheetPositionsShowTheTrayAsChosen();
};

void StampTest::editSequences_data()
{
    QTest::addColumn<QStringList>("edits");
    QTest::addColumn<QString>("picture"); // the cut and what was done to it since, or "placeholder"
    QTest::addColumn<QString>("steps");   // the recipe's steps, or "none" for no recipe
    QTest::addColumn<bool>("canUndo");
    QTest::addColumn<bool>("canRedo");
    const auto row = [](const char *name, QStringList edits, const char *picture, const char *steps, bool undo,
                        bool redo) { QTest::newRow(name) << edits << picture << steps << undo << redo; };
    row("nothing done", {}, "placeholder", "none", false, false);
    row("a selection", {"select"}, "cut", "", true, false);
    row("a filter", {"select", "negative"}, "cut negated", "N", true, false);
    row("undone", {"select", "negative", "undo"}, "cut", "", true, true);
    row("redone", {"select", "negative", "undo", "redo"}, "cut negated", "N", true, false);
    row("filter and flip", {"select", "negative", "flip h"}, "cut negated mirrored", "N H", true, false);
    row("a new step drops what could be redone", {"select", "negative", "undo", "flip v"}, "cut flipped", "V", true,
        false);
    row("the selection undone", {"select", "undo"}, "placeholder", "none", false, true);
    row("everything undone and redone", {"select", "flip h", "undo", "undo", "redo", "redo"}, "cut mirrored", "H", true,
        false);
    // The stamp stays with the photo it was cut from: it still prints from it.
    row("a new photo keeps the stamp, not its history", {"select", "negative", "new photo"}, "cut negated", "N", false,
        false);
    row("a selection after a new photo", {"new photo", "select", "flip v"}, "cut flipped", "V", true, false);
}

void StampTest::editSequences()
{
    QFETCH(QStringList, edits);
    QFETCH(QString, picture);
    QFETCH(QString, steps);
    QFETCH(bool, canUndo);
    QFETCH(bool, canRedo);
    StampDocument stamp(placeholder);
    int changes = 0;
    connect(&stamp, &StampDocument::pictureChanged, this, [&changes] { ++changes; });
    for (const QString &edit : edits) {
        if (edit == "select")
            stamp.select(view, Frame, 100, QPoint(), false);
        else if (edit == "negative")
            stamp.applyFilter(negative());
        else if (edit.startsWith("flip"))
            stamp.flip(edit == "flip h");
        else if (edit == "undo")
            stamp.undo();
        else if (edit == "redo")
            stamp.redo();
        else if (edit == "new photo")
            stamp.startNewHistory();
    }

    QImage expected = picture == "placeholder" ? placeholder : cut;
    if (picture.contains("negated"))
        expected = negated(expected);
    if (picture.contains("mirrored"))
        expected = expected.mirrored(true, false);
    if (picture.contains("flipped"))
        expected = expected.mirrored(false, true);
    QCOMPARE(stamp.picture(), expected);
    QCOMPARE(stamp.canUndo(), canUndo);
    QCOMPARE(stamp.canRedo(), canRedo);
    if (steps == "none") {
        QVERIFY(!stamp.recipe());
    } else {
        QVERIFY(stamp.recipe());
        QStringList kinds;
        for (const StampStep &step : stamp.recipe()->steps)
            kinds << (step.kind == StampStep::FlipHorizontal   ? "H"
                      : step.kind == StampStep::FlipVertical   ? "V"
                      : step.filterNumber == Filters::Negative ? "N"
                                                               : "?");
        QCOMPARE(kinds.join(' '), steps);
    }
    QVERIFY(changes >= edits.count("select")); // the view hears of every change
}

void StampTest::selectionRecordsThePartOfThePhoto()
{
    // At 50 % every view pixel stands for 2 x 2 photo pixels, counted from
    // the scroll position.
    StampDocument stamp(placeholder);
    stamp.select(view, QRect(10, 20, 163, 127), 50, QPoint(4, 6), true);
    QVERIFY(stamp.recipe());
    QCOMPARE(stamp.recipe()->selection, QRectF(28, 52, 326, 254));
    QVERIFY(stamp.recipe()->turned);
    // Turned a quarter clockwise: the frame's top row is the picture's right column.
    const QImage frame = view.copy(10, 20, 163, 127);
    QCOMPARE(stamp.picture(), frame.transformed(QTransform().rotate(90)));
}

void StampTest::historyKeepsTheLast100Steps()
{
    StampDocument stamp(placeholder);
    stamp.select(view, Frame, 100, QPoint(), false);
    for (int i = 0; i < 150; ++i)
        stamp.flip(i % 2 == 0);
    int undone = 0;
    while (stamp.canUndo() && undone < 1000) {
        stamp.undo();
        ++undone;
    }
    QCOMPARE(undone, 100);
    // 150 flips, alternately across and down; the oldest 50 are beyond reach.
    QImage expected = cut;
    for (int i = 0; i < 50; ++i)
        expected = expected.mirrored(i % 2 == 0, i % 2 == 1);
    QCOMPARE(stamp.picture(), expected);
}

void StampTest::boxedSelectionKeepsTheBoxShape_data()
{
    QTest::addColumn<QRectF>("selection");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<QSizeF>("box");
    QTest::addColumn<QSize>("photo");
    QTest::addColumn<QRectF>("expected");
    // The personal sheet's box, 1290 x 1890 twips: a 127 wide selection grows to
    // 127 * 1890 / 1290 = 186.07 high, 11.53 above and below.
    const QSizeF personal(1290, 1890);
    const double high = 127.0 * 1890 / 1290;
    QTest::newRow("grown around its centre") << QRectF(100, 100, 127, 163) << false << personal << QSize(1000, 1000)
                                             << QRectF(100, 100 - (high - 163) / 2, 127, high);
    QTest::newRow("moved back inside at the top")
        << QRectF(100, 5, 127, 163) << false << personal << QSize(1000, 1000) << QRectF(100, 0, 127, high);
    QTest::newRow("moved back inside at the bottom")
        << QRectF(100, 830, 127, 163) << false << personal << QSize(1000, 1000) << QRectF(100, 1000 - high, 127, high);
    QTest::newRow("a selection past the edge keeps all of itself")
        << QRectF(100, -20, 127, 163) << false << personal << QSize(1000, 1000) << QRectF(100, -20, 127, high);
    QTest::newRow("a photo too small is the limit")
        << QRectF(0, 0, 127, 150) << false << personal << QSize(400, 150) << QRectF(0, 0, 127, 150);
    // The perforation grid's box, 1560 x 2040: a narrow selection 163 high grows
    // to 163 * 1560 / 2040 = 124.65 wide.
    const double wide = 163.0 * 1560 / 2040;
    QTest::newRow("grown across") << QRectF(100, 100, 100, 163) << false << QSizeF(1560, 2040) << QSize(1000, 1000)
                                  << QRectF(100 - (wide - 100) / 2, 100, wide, 163);
    // Turned, the stamp's height runs across the photo.
    QTest::newRow("turned") << QRectF(100, 100, 163, 127) << true << personal << QSize(1000, 1000)
                            << QRectF(100 - (high - 163) / 2, 100, high, 127);
}

void StampTest::boxedSelectionKeepsTheBoxShape()
{
    QFETCH(QRectF, selection);
    QFETCH(bool, turned);
    QFETCH(QSizeF, box);
    QFETCH(QSize, photo);
    QFETCH(QRectF, expected);
    const QRectF boxed = SharpStamp::boxedSelection(StampRecipe{selection, turned, {}}, box, photo);
    const auto near = [](double a, double b) { return qAbs(a - b) < 0.01; };
    QVERIFY2(near(boxed.left(), expected.left()) && near(boxed.top(), expected.top()) &&
                 near(boxed.width(), expected.width()) && near(boxed.height(), expected.height()),
             qPrintable(QStringLiteral("%1, %2 %3 x %4")
                            .arg(boxed.left())
                            .arg(boxed.top())
                            .arg(boxed.width())
                            .arg(boxed.height())));
}

void StampTest::sharpRenditionSizeAndSharpness_data()
{
    // The stamp printed 1.27 x 1.63 inches: 100 ppi is the working picture's own.
    QTest::addColumn<QRectF>("selection");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<int>("dpi");
    QTest::addColumn<QSize>("size"); // none when the working picture is as sharp
    QTest::addColumn<int>("ppi");
    QTest::newRow("five times the picture, at 600 dpi: all of it")
        << QRectF(0, 0, 635, 815) << false << 600 << QSize(635, 815) << 500;
    QTest::newRow("at 300 dpi: what the printer prints")
        << QRectF(0, 0, 635, 815) << false << 300 << QSize(381, 489) << 500;
    QTest::newRow("turned") << QRectF(10, 10, 815, 635) << true << 600 << QSize(635, 815) << 500;
    QTest::newRow("at most 600 ppi") << QRectF(0, 0, 1270, 1630) << false << 1200 << QSize(762, 978) << 1000;
    QTest::newRow("squeezed: the thinner side counts")
        << QRectF(0, 0, 254, 815) << false << 600 << QSize(254, 326) << 200;
    QTest::newRow("no more than the working picture") << QRectF(0, 0, 100, 100) << false << 600 << QSize() << 61;
}

void StampTest::sharpRenditionSizeAndSharpness()
{
    QFETCH(QRectF, selection);
    QFETCH(bool, turned);
    QFETCH(int, dpi);
    QFETCH(QSize, size);
    QFETCH(int, ppi);
    const QSizeF printed(1.27, 1.63);
    const StampRecipe recipe{selection, turned, {}};
    QCOMPARE(SharpStamp::pixelsPerInch(selection.size(), turned, printed), ppi);
    const std::optional<double> scale = SharpStamp::scale(recipe, printed, dpi);
    QCOMPARE(scale.has_value(), size.isValid());
    if (!scale)
        return;
    const QImage photo = filled(1400, 1700, qRgb(200, 100, 50));
    const QImage rendered = SharpStamp::render(photo, recipe, *scale);
    QCOMPARE(rendered.size(), size);
    QCOMPARE(rendered.pixel(size.width() / 2, size.height() / 2), qRgb(200, 100, 50));
}

void StampTest::everyFilterPrintsAsItShows_data()
{
    // Indices into the Edit menu's entries: every filter alone, then random
    // recipes of three steps (a flip may be one), drawn once from a fixed seed.
    QTest::addColumn<QList<int>>("steps"); // -1 flips across, -2 flips down
    QTest::addColumn<double>("percent");   // the zoom the stamp was cut at
    const int count = int(Filters::EditMenu().size());
    for (int n = 0; n < count; ++n)
        QTest::addRow("%s", Filters::EditMenu()[n].caption) << QList<int>{n} << 21.0;
    QTest::newRow("flips") << QList<int>{-1, -2} << 21.0;
    std::mt19937 pick(2009);
    for (int recipe = 0; recipe < 24; ++recipe) {
        QList<int> steps;
        QStringList names;
        for (int k = 0; k < 3; ++k) {
            const int step = int(pick() % (count + 2)) - 2;
            steps.append(step);
            names.append(step >= 0 ? QString::fromUtf8(Filters::EditMenu()[step].caption)
                                   : QString::fromLatin1(step == -1 ? "flip across" : "flip down"));
        }
        // Every other recipe at a zoom that gives no whole number of photo pixels per stamp pixel.
        QTest::addRow("%s", qPrintable(names.join(" + "))) << steps << (recipe % 2 ? 20.0 : 23.0);
    }
}

void StampTest::everyFilterPrintsAsItShows()
{
    QFETCH(QList<int>, steps);
    QFETCH(double, percent);
    static const QImage photo = busyPhoto(1200, 1500);
    ZoomedPicture zoomed;
    zoomed.setPicture(photo);
    const int zoom = int(percent);
    const QPoint scroll(20, 30);
    StampDocument stamp(placeholder);
    stamp.select(zoomed.view(zoom, scroll, QSize(480, 360)), Frame, zoom, scroll, false);
    // Grain and dots drawn at random, and Scattered's dots, are compared by
    // their blocks only: a dot of one stamp pixel cannot come back whole from
    // a rendition whose pixels do not fit a whole number of times in it.
    bool random = false;
    for (int step : steps) {
        if (step < 0) {
            stamp.flip(step == -1);
            continue;
        }
        const Filters::MenuEntry &filter = Filters::EditMenu()[step];
        random = random || filter.filterNumber == Filters::Defuse || filter.filterNumber == Filters::AddNoise ||
                 filter.filterNumber == Filters::Scattered;
        stamp.applyFilter(filter);
    }
    QVERIFY(stamp.recipe());
    // As a layout-1 stamp is printed at 600 dpi.
    const std::optional<double> scale = SharpStamp::scale(*stamp.recipe(), QSizeF(0.84, 1.08), 600);
    QVERIFY(scale && *scale > 3.5);
    const QImage &shown = stamp.picture();
    const QImage print = SharpStamp::render(photo, *stamp.recipe(), *scale, QSizeF(), shown);
    const QImage back = AreaResample::average(print, QRectF(QPointF(), QSizeF(print.size())), QSize(127, 163), 0);

    // The means of 8 x 8 blocks, and the pixels, channel by channel.
    double blockDifferences = 0;
    int blocks = 0;
    std::vector<int> differences;
    for (int by = 0; by < 163; by += 8)
        for (int bx = 0; bx < 127; bx += 8)
            for (int c = 0; c < 3; ++c) {
                double sumShown = 0, sumBack = 0;
                int n = 0;
                for (int y = by; y < std::min(163, by + 8); ++y)
                    for (int x = bx; x < std::min(127, bx + 8); ++x) {
                        const QRgb a = shown.pixel(x, y), b = back.pixel(x, y);
                        const int va = c == 0 ? qRed(a) : c == 1 ? qGreen(a) : qBlue(a);
                        const int vb = c == 0 ? qRed(b) : c == 1 ? qGreen(b) : qBlue(b);
                        sumShown += va;
                        sumBack += vb;
                        differences.push_back(std::abs(va - vb));
                        ++n;
                    }
                blockDifferences += std::abs(sumShown - sumBack) / n;
                ++blocks;
            }
    std::sort(differences.begin(), differences.end());
    const int percentile99 = differences[differences.size() * 99 / 100];
    const double blockDifference = blockDifferences / blocks;
    QVERIFY2(blockDifference <= 12, qPrintable(QStringLiteral("8 x 8 block means differ by %1").arg(blockDifference)));
    if (random)
        return;
    QVERIFY2(percentile99 <= 24, qPrintable(QStringLiteral("99th percentile %1").arg(percentile99)));
}

void StampTest::aGrownBoxKeepsTheShownColoursWhereTheSelectionIs_data()
{
    // A box twice the stamp's width, for a selection against the photo's
    // edge: the box grows away from that edge only, so the selection is one
    // half of the rendition. Worked out by hand: upright, the photo's left
    // edge is the stamp's left; turned a quarter clockwise, the photo's top
    // edge is the stamp's right; a flip across swaps the halves.
    QTest::addColumn<bool>("turned");
    QTest::addColumn<bool>("flipped");
    QTest::addColumn<bool>("leftHalf");
    QTest::newRow("upright") << false << false << true;
    QTest::newRow("upright, flipped across") << false << true << false;
    QTest::newRow("turned") << true << false << false;
    QTest::newRow("turned, flipped across") << true << true << true;
}

void StampTest::aGrownBoxKeepsTheShownColoursWhereTheSelectionIs()
{
    QFETCH(bool, turned);
    QFETCH(bool, flipped);
    QFETCH(bool, leftHalf);
    const QImage photo = busyPhoto(1000, 1000);
    // Twice the stamp's pixels: 254 x 326 upright, or 326 x 254 in the photo when turned.
    const QRectF selection = turned ? QRectF(100, 0, 326, 254) : QRectF(0, 100, 254, 326);
    StampRecipe recipe{selection, turned, {}};
    const Filters::MenuEntry &blur = *std::find_if(Filters::EditMenu().begin(), Filters::EditMenu().end(),
                                                   [](const auto &e) { return e.filterNumber == Filters::Blur; });
    recipe.steps.append(StampStep{StampStep::Filter, blur.filterNumber, blur.parameter, 0});
    if (flipped)
        recipe.steps.append(StampStep{StampStep::FlipHorizontal});
    // Whatever was shown, the rendition keeps its colours: here a pattern no filter makes.
    QImage shown(127, 163, QImage::Format_RGB32);
    for (int y = 0; y < 163; ++y)
        for (int x = 0; x < 127; ++x)
            shown.setPixel(x, y, qRgb((x * 37 + y * 11) % 256, (x * y) % 256, y * 255 / 162));

    const QImage print = SharpStamp::render(photo, recipe, 2.0, QSizeF(2 * 127, 163), shown);
    QCOMPARE(print.size(), QSize(2 * 254, 326));
    const QRectF half(leftHalf ? 0 : 254, 0, 254, 326);
    const QImage back = AreaResample::average(print, half, QSize(127, 163), 0);
    int furthest = 0;
    for (int y = 0; y < 163; ++y)
        for (int x = 0; x < 127; ++x)
            for (int shift : {0, 8, 16})
                furthest = std::max(
                    furthest, std::abs(int(back.pixel(x, y) >> shift & 0xff) - int(shown.pixel(x, y) >> shift & 0xff)));
    QVERIFY2(furthest <= 2, qPrintable(QStringLiteral("differs by up to %1").arg(furthest)));
}

void StampTest::sheetPositionsShowTheTrayAsChosen_data()
{
    QTest::addColumn<QList<int>>("tray");
    QTest::addColumn<int>("positions");
    QTest::addColumn<int>("columns");
    QTest::addColumn<QStringList>("steps"); // P3=9: position 3 gets 9; R: its row; C: its column; F9: 9 leaves
    QTest::addColumn<QList<int>>("shown");
    const QList<int> tray{4, 7, 9};
    // Ten positions five across, as the personal sheet.
    QTest::newRow("empty tray") << QList<int>{} << 10 << 5 << QStringList{} << QList<int>{};
    QTest::newRow("reading order, repeated")
        << tray << 10 << 5 << QStringList{} << QList<int>{4, 7, 9, 4, 7, 9, 4, 7, 9, 4};
    QTest::newRow("more stamps than positions") << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12} << 10 << 5
                                                << QStringList{} << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    QTest::newRow("one position") << tray << 10 << 5 << QStringList{"P3=9"} << QList<int>{4, 7, 9, 9, 7, 9, 4, 7, 9, 4};
    QTest::newRow("a row") << tray << 10 << 5 << QStringList{"R6=4"} << QList<int>{4, 7, 9, 4, 7, 4, 4, 4, 4, 4};
    QTest::newRow("a column") << tray << 10 << 5 << QStringList{"C6=9"} << QList<int>{4, 9, 9, 4, 7, 9, 9, 7, 9, 4};
    QTest::newRow("a column, then one of its positions")
        << tray << 10 << 5 << QStringList{"C6=9", "P1=4"} << QList<int>{4, 4, 9, 4, 7, 9, 9, 7, 9, 4};
    QTest::newRow("outside the sheet: nothing")
        << tray << 10 << 5 << QStringList{"P10=9", "R-1=9"} << QList<int>{4, 7, 9, 4, 7, 9, 4, 7, 9, 4};
    QTest::newRow("a removed stamp's positions follow the order again")
        << QList<int>{4, 7} << 10 << 5 << QStringList{"R0=9", "P7=7", "F9"} << QList<int>{4, 7, 4, 7, 4, 7, 4, 7, 4, 7};
    QTest::newRow("a chosen stamp no longer kept is not shown")
        << QList<int>{4, 7} << 10 << 5 << QStringList{"P0=9"} << QList<int>{4, 7, 4, 7, 4, 7, 4, 7, 4, 7};
    // Forty-two positions six across: the last row.
    QList<int> lastRow;
    for (int n = 0; n < 42; ++n)
        lastRow.append(n >= 36 ? 7 : tray.at(n % 3));
    QTest::newRow("the last row of 42") << tray << 42 << 6 << QStringList{"R41=7"} << lastRow;
}

void StampTest::sheetPositionsShowTheTrayAsChosen()
{
    QFETCH(QList<int>, tray);
    QFETCH(int, positions);
    QFETCH(int, columns);
    QFETCH(QStringList, steps);
    QFETCH(QList<int>, shown);
    SheetFill::Choice choice;
    for (const QString &step : steps) {
        if (step.startsWith('F')) {
            choice = SheetFill::forget(choice, step.mid(1).toInt());
            continue;
        }
        const SheetFill::Extent extent = step.startsWith('R')   ? SheetFill::Extent::Row
                                         : step.startsWith('C') ? SheetFill::Extent::Column
                                                                : SheetFill::Extent::Position;
        const int position = step.mid(1).section('=', 0, 0).toInt(), id = step.section('=', 1).toInt();
        choice = SheetFill::choose(choice, positions, columns, position, id, extent);
    }
    QCOMPARE(SheetFill::resolve(tray, choice, positions), shown);
}

QTEST_MAIN(StampTest)
#include "tst_stamp.moc"
