// The tray of kept stamps as a person meets it: kept with "Zegel bewaren",
// taken back and removed in the strip beside the working picture, and
// printed on sheets 1, 2 and 3 as "Zegels uit de bak", chosen per
// position in the full-page preview, kept in the design, and printed the
// same by --pdf. Unused, the sheets print as they always did.
#include "MainWindowFixtures.h"
#include "PrintFixtures.h"
#include "app/Startup.h"
#include "picture/PictureBox.h"
#include "print/Afdrukken.h"
#include "print/Layouts.h"
#include "print/PrintedStamp.h"
#include "stamp/DesignFile.h"
#include "stamp/StampTray.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using namespace Fixtures;
using namespace PrintFixtures;

namespace {

// A photo of one hue with detail everywhere, so that stamps of different
// photos or places never look alike.
QImage tintedPhoto(int width, int height, QRgb tint)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const int light = 60 + (x * 3 + y * 2) % 140 + ((x / 7 + y / 5) % 2) * 40;
            image.setPixel(x, y, qRgb(qRed(tint) * light / 255, qGreen(tint) * light / 255, qBlue(tint) * light / 255));
        }
    return image;
}

constexpr int PageDpi = 72;

} // namespace

class TrayTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<MainWindow> main;
    QTemporaryDir dir;

    QListWidget *strip() { return in<QListWidget>(main.get(), "Bak"); }

    // "Zegel bewaren" by its keys, as a person back in the main window types them.
    void keep()
    {
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        QTest::keySequence(main.get(), QKeySequence(Qt::CTRL | Qt::Key_K));
    }

    // Three stamps from two photos: two places of a red one (the second
    // made negative) and one of a green one, each kept.
    void keepThreeStamps()
    {
        showWithPhoto(main, dir.filePath("rood.bmp"), tintedPhoto(900, 700, qRgb(255, 60, 40)));
        menuItem(*main, "SizeProcent", 5)->trigger();
        auto *pic = main->findChild<PictureBox *>("Pic");
        drag(pic, QPoint(10, 10), QPoint(110, 140));
        keep();
        drag(pic, QPoint(200, 150), QPoint(300, 280));
        menuItem(*main, "EditConvert", 1)->trigger(); // Negative
        keep();
        QVERIFY(tintedPhoto(800, 600, qRgb(60, 230, 90)).save(dir.filePath("groen.bmp")));
        const auto sharp = [this](int n) {
            const KeptStamp &kept = main->tray().stamps().at(n);
            return PrintedStamp(kept.picture, kept.photo, kept.recipe).forLayout(3, 1200, true);
        };
        const QImage keptFirst = sharp(0);
        openThroughMenu(*main, dir.filePath("groen.bmp"));
        // The red photo is gone from the window: its stamps keep only what
        // they print from, and print the same.
        QVERIFY(main->tray().stamps().at(0).photo.width() < 900);
        QCOMPARE(sharp(0), keptFirst);
        menuItem(*main, "SizeProcent", 5)->trigger();
        drag(pic, QPoint(40, 20), QPoint(140, 150));
        keep();
        QCOMPARE(main->tray().stamps().size(), 3);
    }

    void withPrintWindow(const std::function<void(QDialog *)> &use)
    {
        bool seen = false;
        whenWindowOpens("Afdrukken", [&](QWidget *window) {
            seen = true;
            use(qobject_cast<QDialog *>(window));
            QTest::mouseClick(in<QWidget>(window, "ExitKnop"), Qt::LeftButton);
        });
        menuItem(*main, "FilePrint")->trigger();
        QVERIFY(seen);
    }

    // The PDF button with layout and fill chosen, inside an open print window.
    static void pdfButton(QDialog *window, int layout, int fill, const QString &pdf)
    {
        in<QScrollBar>(window, "ScrollBalk")->setValue(layout);
        if (fill >= 0)
            in<QComboBox>(window, "Vulling")->setCurrentIndex(fill);
        whenWindowOpens("QFileDialog", [pdf](QWidget *dialog) { typeFileName(dialog, pdf); });
        QTest::mouseClick(in<QWidget>(window, "PdfKnop"), Qt::LeftButton);
        QTRY_VERIFY(QFile::exists(pdf));
    }

    // What a page drawn at PageDpi shows inside box (in twips), clear of its edges.
    static QImage insideOf(const QImage &page, const QRect &box)
    {
        return page.copy(QRect(QPoint(box.left() * PageDpi / 1440 + 2, box.top() * PageDpi / 1440 + 2),
                               QPoint(box.right() * PageDpi / 1440 - 2, box.bottom() * PageDpi / 1440 - 2)));
    }

    // Which kept stamp each position of the PDF's sheet shows: the one whose
    // rendition for the page looks most like it, and clearly so.
    QList<int> placedStamps(const QString &pdf, int layout)
    {
        QList<std::pair<int, QImage>> renditions;
        for (const KeptStamp &kept : main->tray().stamps())
            renditions.append(
                {kept.id, PrintedStamp(kept.picture, kept.photo, kept.recipe).forLayout(layout, 1200, true)});
        const QImage page = pdfPage(pdf, PageDpi);
        QList<int> placed;
        for (const QRect &box : Layouts::stampPositions(layout)) {
            const QImage shown = insideOf(page, box);
            int best = 0;
            double bestDifference = 1e9, next = 1e9;
            for (const auto &[id, rendition] : renditions) {
                const QImage expected = rendition.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                            .convertToFormat(QImage::Format_RGB32);
                const double difference = meanDifference(shown, expected);
                if (difference < bestDifference) {
                    next = bestDifference;
                    bestDifference = difference;
                    best = id;
                } else {
                    next = std::min(next, difference);
                }
            }
            if (bestDifference > 20 || next < 3 * bestDifference)
                return {-1}; // nothing placed there is clearly one of the stamps
            placed.append(best);
        }
        return placed;
    }

    QList<int> readingOrder(int positions) const
    {
        const QList<int> ids = main->tray().ids();
        QList<int> order;
        for (int n = 0; n < positions; ++n)
            order.append(ids.at(n % ids.size()));
        return order;
    }

    // Clicks the full-page preview's page at the middle of position, and
    // answers the chooser: extent's button, then the stamp id.
    static void choose(QWidget *preview, int layout, int position, const char *extent, int id)
    {
        auto *view = preview->findChild<QPrintPreviewWidget *>()->findChild<QGraphicsView *>();
        QTRY_VERIFY(!view->items().isEmpty());
        const QGraphicsItem *page = view->items().constFirst();
        const QPointF twips = QRectF(Layouts::stampPositions(layout).at(position)).center();
        // A PDF printer: the page's drawing starts at the paper's corner, 1200 pixels an inch.
        const QPoint at = view->mapFromScene(page->mapToScene(twips * 1200 / 1440));
        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QWidget *chooser = QApplication::activePopupWidget();
        QVERIFY2(chooser && chooser->objectName() == "ZegelKiezer", "no chooser opened");
        if (extent)
            in<QToolButton>(chooser, extent)->click();
        for (QToolButton *button : chooser->findChildren<QToolButton *>("KiesZegel"))
            if (button->property("id").toInt() == id)
                button->click();
        QTRY_VERIFY(!QApplication::activePopupWidget());
    }

private slots:
    void initTestCase()
    {
        failOnUnexpectedWindows();
        QVERIFY(dir.isValid());
        prepareApplication(*qApp);
    }
    void init() { QSettings().remove("ontwerpen"); }
    void cleanup()
    {
        checkAnswers();
        main.reset();
    }

    void stripKeepsTakesBackAndRemoves();
    void keptStampsFillEachSheetInReadingOrder();
    void chosenPositionsPrintAndLastInTheDesign();
    void aStampFromAnotherPhotoComesBackAsItWasKept();
    void unusedTrayLeavesEverySheetAsItWas();
    void batchPdfFillsAsAsked();
    void miniatureShowsWhatEachLayoutPrints();
};

void TrayTest::stripKeepsTakesBackAndRemoves()
{
    showWithPhoto(main, dir.filePath("strook.bmp"), tintedPhoto(600, 500, qRgb(40, 90, 255)));
    QVERIFY(!strip()->isVisible()); // a person who keeps nothing sees the window as it was
    auto *pic = main->findChild<PictureBox *>("Pic");
    drag(pic, QPoint(10, 10), QPoint(110, 140));
    const QImage first = main->workingPicture().copy();
    menuItem(*main, "EditKeep")->trigger();
    QVERIFY(strip()->isVisible());
    QCOMPARE(strip()->count(), 1);
    QVERIFY(!strip()->geometry().intersects(main->findChild<QWidget *>("Orgineel")->geometry()));

    // Another stamp, then the kept one back: one step, undone as one.
    drag(pic, QPoint(150, 100), QPoint(250, 230));
    const QImage second = main->workingPicture().copy();
    QVERIFY(second != first);
    QTest::mouseClick(strip()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      strip()->visualItemRect(strip()->item(0)).center());
    QCOMPARE(main->workingPicture(), first);
    menuItem(*main, "EditUndo")->trigger();
    QCOMPARE(main->workingPicture(), second);
    menuItem(*main, "EditRedo")->trigger();
    QCOMPARE(main->workingPicture(), first);

    // The context menu removes it; an empty tray hides again.
    bool asked = false;
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        asked = menu->actions().constFirst()->text() == "Verwijderen";
        menu->setActiveAction(menu->actions().constFirst());
        QTest::keyClick(menu, Qt::Key_Return);
    });
    const QPoint item = strip()->visualItemRect(strip()->item(0)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, item, strip()->viewport()->mapToGlobal(item));
    QApplication::sendEvent(strip()->viewport(), &click);
    QVERIFY(asked);
    QVERIFY(main->tray().isEmpty());
    QVERIFY(!strip()->isVisible());

    // Up to 42: one more is refused with the reason, and nothing is lost.
    for (int n = 0; n < StampTray::Capacity; ++n)
        keep();
    QCOMPARE(strip()->count(), 42);
    QString said;
    whenMessageBoxOpens([&](QWidget *box) {
        said = qobject_cast<QMessageBox *>(box)->text();
        qobject_cast<QMessageBox *>(box)->accept();
    });
    keep();
    QVERIFY2(said.startsWith("De bak is vol: er passen 42 zegels in."), qPrintable(said));
    QCOMPARE(main->tray().stamps().size(), 42);
}

void TrayTest::keptStampsFillEachSheetInReadingOrder()
{
    keepThreeStamps();
    withPrintWindow([&](QDialog *window) {
        for (int layout : {1, 2, 3}) {
            const QString pdf = dir.filePath(QStringLiteral("bak-%1.pdf").arg(layout));
            pdfButton(window, layout, 1, pdf);
            QCOMPARE(placedStamps(pdf, layout), readingOrder(int(Layouts::stampPositions(layout).size())));
            QCOMPARE(pdfStoredImages(pdf), 3); // each stamp once, however often it is placed
        }
        // The poster and the calendar have no positions: no fill to choose,
        // and the poster shows its one picture whatever the sheets' fill.
        in<QScrollBar>(window, "ScrollBalk")->setValue(4);
        QVERIFY(!in<QComboBox>(window, "Vulling")->isVisible());
        const QString poster = dir.filePath("bak-poster.pdf");
        pdfButton(window, 4, -1, poster);
        QCOMPARE(pdfPictures(poster).size(), 1);
    });
}

void TrayTest::chosenPositionsPrintAndLastInTheDesign()
{
    keepThreeStamps();
    const QList<int> ids = main->tray().ids();
    const QString pdf = dir.filePath("gekozen.pdf");
    withPrintWindow([&](QDialog *window) {
        in<QScrollBar>(window, "ScrollBalk")->setValue(1);
        in<QComboBox>(window, "Vulling")->setCurrentIndex(1);
        const QImage before = qobject_cast<Afdrukken *>(window)->preview();
        whenWindowOpens("Afdrukvoorbeeld", [&](QWidget *preview) {
            choose(preview, 1, 8, "RijVullen", ids[2]);   // the second row
            choose(preview, 1, 0, "KolomVullen", ids[1]); // the first column
            choose(preview, 1, 41, nullptr, ids[0]);      // the last position alone
            QTest::mouseClick(preview->findChild<QPushButton *>("Sluiten"), Qt::LeftButton);
        });
        QTest::mouseClick(in<QWidget>(window, "Picture1"), Qt::LeftButton);
        QVERIFY(qobject_cast<Afdrukken *>(window)->preview() != before); // the miniature follows
        pdfButton(window, 1, -1, pdf);
    });
    QList<int> expected = readingOrder(42);
    for (int n = 6; n < 12; ++n)
        expected[n] = ids[2];
    for (int n = 0; n < 42; n += 6)
        expected[n] = ids[1];
    expected[41] = ids[0];
    QCOMPARE(placedStamps(pdf, 1), expected);

    // Saved and opened in a new window, the sheet and its fill come back.
    const QString design = dir.filePath("vel.vellora");
    whenWindowOpens("QFileDialog", [design](QWidget *dialog) { typeFileName(dialog, design); });
    menuItem(*main, "DesignSaveAs")->trigger();
    QTRY_VERIFY(main->findChild<QLabel *>("InfoLabel")->text().startsWith("Ontwerp opgeslagen"));
    main = std::make_unique<MainWindow>();
    main->show();
    main->openDesign(design);
    QTRY_VERIFY(!main->isLoading());
    QCOMPARE(main->tray().ids(), ids);
    QVERIFY(strip()->isVisible());
    const QString again = dir.filePath("weer.pdf");
    withPrintWindow([&](QDialog *window) {
        QCOMPARE(in<QComboBox>(window, "Vulling")->currentText(), QStringLiteral("Zegels uit de bak"));
        pdfButton(window, 1, -1, again);
    });
    QCOMPARE(placedStamps(again, 1), expected);
    QCOMPARE(pdfPage(again, PageDpi), pdfPage(pdf, PageDpi));

    // A stamp kept now gets a number of its own, and the design saved with it opens again.
    drag(main->findChild<PictureBox *>("Pic"), QPoint(60, 40), QPoint(160, 170));
    keep();
    main->ShowInfo(QString());
    menuItem(*main, "DesignSave")->trigger();
    QTRY_VERIFY(main->findChild<QLabel *>("InfoLabel")->text().startsWith("Ontwerp opgeslagen"));
    const DesignFile::Reading reading = DesignFile::read(design);
    QVERIFY2(reading.design, qPrintable(reading.problem));
    QCOMPARE(reading.design->tray.size(), 4);
    for (int n = 0; n < 3; ++n)
        QCOMPARE(reading.design->tray.at(n).id, ids.at(n));
    QVERIFY(!ids.contains(reading.design->tray.at(3).id));
}

void TrayTest::aStampFromAnotherPhotoComesBackAsItWasKept()
{
    keepThreeStamps(); // the green photo is shown; the first stamp was cut from the red one
    const KeptStamp red = main->tray().stamps().at(0);
    QTest::mouseClick(strip()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      strip()->visualItemRect(strip()->item(0)).center());
    QCOMPARE(main->workingPicture(), red.picture);
    // Its own photo comes back to be shown, the green one goes.
    QTRY_VERIFY(!main->isLoading() && !main->showingFirstLook());
    QCOMPARE(main->backPic(), QImage(dir.filePath("rood.bmp")).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(main->workingPicture(), red.picture);
    // Printed, it is the red stamp still: never its frame laid on the green photo.
    const QString pdf = dir.filePath("terug.pdf");
    withPrintWindow([&](QDialog *window) { pdfButton(window, 1, 0, pdf); });
    const QImage shown = insideOf(pdfPage(pdf, PageDpi), Layouts::stampPositions(1).at(0));
    const QImage expected = red.picture.scaled(shown.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .convertToFormat(QImage::Format_RGB32);
    const double difference = meanDifference(shown, expected);
    QVERIFY2(difference < 20, qPrintable(QString::number(difference)));
}

void TrayTest::unusedTrayLeavesEverySheetAsItWas()
{
    showWithPhoto(main, dir.filePath("gewoon.bmp"), tintedPhoto(900, 700, qRgb(255, 60, 40)));
    menuItem(*main, "SizeProcent", 5)->trigger();
    drag(main->findChild<PictureBox *>("Pic"), QPoint(10, 10), QPoint(110, 140));
    QMap<int, QImage> pages, miniatures;
    withPrintWindow([&](QDialog *window) {
        QVERIFY(!in<QComboBox>(window, "Vulling")->isVisible());
        for (int layout : {3, 2, 1}) {
            const QString pdf = dir.filePath(QStringLiteral("zonder-%1.pdf").arg(layout));
            pdfButton(window, layout, -1, pdf);
            QVERIFY(!in<QComboBox>(window, "Vulling")->isVisible());
            pages.insert(layout, pdfPage(pdf, 100));
            miniatures.insert(layout, qobject_cast<Afdrukken *>(window)->preview());
        }
    });
    // Stamps kept, the sheet left at "Alle zegels gelijk".
    keep();
    drag(main->findChild<PictureBox *>("Pic"), QPoint(200, 150), QPoint(300, 280));
    keep();
    drag(main->findChild<PictureBox *>("Pic"), QPoint(10, 10), QPoint(110, 140));
    withPrintWindow([&](QDialog *window) {
        QCOMPARE(in<QComboBox>(window, "Vulling")->currentText(), QStringLiteral("Alle zegels gelijk"));
        for (int layout : {3, 2, 1}) {
            const QString pdf = dir.filePath(QStringLiteral("gelijk-%1.pdf").arg(layout));
            pdfButton(window, layout, -1, pdf);
            QCOMPARE(pdfPage(pdf, 100), pages.value(layout));
            QCOMPARE(qobject_cast<Afdrukken *>(window)->preview(), miniatures.value(layout));
            QCOMPARE(pdfStoredImages(pdf), 1);
        }
    });
}

void TrayTest::batchPdfFillsAsAsked()
{
    keepThreeStamps();
    const QString button = dir.filePath("knop.pdf");
    const QString same = dir.filePath("knop-gelijk.pdf");
    withPrintWindow([&](QDialog *window) {
        pdfButton(window, 3, 0, same);
        pdfButton(window, 3, 1, button); // the design keeps the last PDF's settings: tray
    });
    const QString design = dir.filePath("batch.vellora");
    whenWindowOpens("QFileDialog", [design](QWidget *dialog) { typeFileName(dialog, design); });
    menuItem(*main, "DesignSaveAs")->trigger();
    QTRY_VERIFY(main->findChild<QLabel *>("InfoLabel")->text().startsWith("Ontwerp opgeslagen"));

    const auto batch = [&](const QStringList &fill, const QString &pdf) {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("DISPLAY");
        run.setProcessEnvironment(environment);
        run.start(VELLORA_PROGRAM, QStringList{"--pdf", pdf} + fill + QStringList{design});
        run.waitForFinished(60000);
        return std::pair(run.exitCode(), QString::fromLocal8Bit(run.readAllStandardError()));
    };
    const struct {
        QStringList fill;
        QString like;
    } runs[] = {{{}, button}, {{"--fill", "tray"}, button}, {{"--fill", "same"}, same}};
    for (const auto &run : runs) {
        const QString pdf = dir.filePath("batch.pdf");
        QFile::remove(pdf);
        const auto [status, said] = batch(run.fill, pdf);
        QVERIFY2(status == 0, qPrintable(said));
        QCOMPARE(pdfPage(pdf, 100), pdfPage(run.like, 100));
    }
    const auto [status, said] = batch({"--fill", "bak"}, dir.filePath("fout.pdf"));
    QCOMPARE(status, 1);
    QVERIFY2(said.contains("--fill moet same (alle zegels gelijk) of tray (zegels uit de bak) zijn"), qPrintable(said));
    QVERIFY(!QFile::exists(dir.filePath("fout.pdf")));
}

QTEST_MAIN(TrayTest)
void TrayTest::miniatureShowsWhatEachLayoutPrints()
{
    keepThreeStamps();
    const QList<KeptStamp> kept = main->tray().stamps();
    const auto meanColour = [](const QImage &picture, QRect area) {
        area = area.intersected(picture.rect());
        double r = 0, g = 0, b = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x) {
                const QRgb p = picture.pixel(x, y);
                r += qRed(p), g += qGreen(p), b += qBlue(p);
            }
        const double n = std::max<qsizetype>(1, qsizetype(area.width()) * area.height());
        return std::array<double, 3>{r / n, g / n, b / n};
    };
    const auto distance = [](const std::array<double, 3> &a, const std::array<double, 3> &b) {
        return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
    };
    // Which kept stamp a place looks like, by its mean colour; -1 when none clearly.
    const auto whichStamp = [&](const std::array<double, 3> &seen) {
        for (int n = 0; n < kept.size(); ++n)
            if (distance(seen, meanColour(kept[n].picture, kept[n].picture.rect())) < 16)
                return n;
        return -1;
    };
    const auto inner = [](QRectF box) {
        return box.adjusted(box.width() * 0.2, box.height() * 0.2, -box.width() * 0.2, -box.height() * 0.2);
    };
    // Where the miniature shows each place of a layout, in its pixels.
    const auto miniaturePlaces = [](int layout) {
        struct Grid {
            QPoint origin, step;
            int columns, count;
            QSize size;
        };
        const QMap<int, Grid> grids{{1, {{7, 7}, {20, 24}, 6, 42, {16, 22}}},
                                    {2, {{42, 41}, {28, 22}, 2, 10, {23, 15}}},
                                    {3, {{8, 8}, {20, 24}, 6, 42, {12, 18}}},
                                    {4, {{5, 5}, {0, 0}, 1, 1, {120, 170}}},
                                    {5, {{15, 20}, {0, 0}, 1, 1, {99, 59}}}};
        const Grid grid = grids.value(layout);
        QList<QRectF> places;
        for (int n = 0; n < grid.count; ++n)
            places.append(QRectF(
                grid.origin + QPoint(n % grid.columns * grid.step.x(), n / grid.columns * grid.step.y()), grid.size));
        return places;
    };
    const auto pagePlaces = [](int layout) {
        QList<QRectF> places;
        for (const QRect &box : Layouts::stampPositions(layout))
            places.append(box);
        if (layout == 4)
            places.append(QRectF(450, 450, 10590, 15390));
        if (layout == 5)
            places.append(QRectF(900, 1050, 9800, 6600));
        return places;
    };
    main->printer().setOutputFormat(QPrinter::PdfFormat);
    main->printer().setOutputFileName(dir.filePath("voorbeeld.pdf"));
    QStringList differences;
    withPrintWindow([&](QDialog *window) {
        auto *afdrukken = qobject_cast<Afdrukken *>(window);
        struct Case {
            int layout, fill;
        };
        // Layout 1 with every stamp alike first: as the window opens, before the chooser moves.
        for (const Case c :
             {Case{1, 0}, Case{1, 1}, Case{2, 0}, Case{2, 1}, Case{3, 0}, Case{3, 1}, Case{4, 0}, Case{5, 0}}) {
            in<QScrollBar>(window, "ScrollBalk")->setValue(c.layout);
            if (c.layout <= 3)
                in<QComboBox>(window, "Vulling")->setCurrentIndex(c.fill);
            const QImage miniature = afdrukken->preview().convertToFormat(QImage::Format_RGB32);
            QList<std::array<double, 3>> onPage;
            whenWindowOpens("FullPreview", [&](QWidget *preview) {
                auto *view = preview->findChild<QPrintPreviewWidget *>()->findChild<QGraphicsView *>();
                QTRY_VERIFY(!view->items().isEmpty());
                QApplication::processEvents();
                const QImage shown = view->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
                const QGraphicsItem *page = view->items().constFirst();
                const double perTwip = main->printer().resolution() / 1440.0;
                for (const QRectF &place : pagePlaces(c.layout)) {
                    const QRectF twips = inner(place);
                    const QRect at(view->mapFromScene(page->mapToScene(twips.topLeft() * perTwip)),
                                   view->mapFromScene(page->mapToScene(twips.bottomRight() * perTwip)));
                    onPage.append(meanColour(shown, at.normalized()));
                }
                QTest::mouseClick(preview->findChild<QPushButton *>("Sluiten"), Qt::LeftButton);
            });
            QTest::mouseClick(in<QWidget>(window, "Picture1"), Qt::LeftButton);
            const QList<QRectF> places = miniaturePlaces(c.layout);
            QCOMPARE(onPage.size(), places.size());
            const QString name = QStringLiteral("layout %1, fill %2").arg(c.layout).arg(c.fill);
            if (c.layout == 5) {
                // The photo in its frame: alike on the whole.
                const std::array<double, 3> small = meanColour(miniature, inner(places[0]).toRect());
                if (distance(small, onPage[0]) > 12)
                    differences << name;
                continue;
            }
            // The same stamps, as often each: the miniature of the landscape
            // sheet is drawn turned, so places are counted, not matched one by one.
            QMap<int, int> shownCount, printedCount;
            for (int n = 0; n < places.size(); ++n) {
                ++shownCount[whichStamp(meanColour(miniature, inner(places[n]).toRect()))];
                ++printedCount[whichStamp(onPage[n])];
            }
            if (shownCount != printedCount || shownCount.contains(-1))
                differences << name;
        }
    });
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(QStringLiteral("; "))));
}

#include "tst_tray.moc"
