// The main window driven as a person uses it: menus, dialogs, the mouse on
// the view; checked by what the window shows.
#include "MainWindowFixtures.h"
#include "app/AboutDialog.h"
#include "app/FileCaption.h"
#include "app/HelpText.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "app/WebLinks.h"
#include "filters/Filters.h"
#include "filters/Random.h"
#include "picture/BoxResample.h"
#include "picture/LayerShape.h"
#include "picture/PictureBox.h"

#include <QAbstractButton>
#include <QDesktopServices>
#include <QImageReader>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QWheelEvent>
#include <QtTest>

using namespace Fixtures;

class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Filled in the order the addresses arrive; linksOpenInTheBrowser compares the whole list, so
    // a missing, extra or swapped link shows.
    QList<QUrl> opened;
public slots:
    // QDesktopServices finds this by its name, "open", through the meta-object. It therefore has
    // to stay a slot that takes one QUrl, and the class needs Q_OBJECT.
    void open(const QUrl &url) { opened << url; }
};

// Drives one real MainWindow through its menus, keys and mouse events and reads the result back
// from the widgets. QtTest calls the private slots in the order they are declared; a slot ending
// in _data supplies the rows for the test of the same name. init() gives each test, and each row
// of a test, a fresh window, so no zoom, selection or history leaks from one into the next.
// Answers to dialogs are registered before the action that opens them, because a modal dialog
// holds trigger() until it closes.
class MainWindowTest : public QObject
{
    Q_OBJECT
private:
    // Owned here and replaced by init(); pointers taken from child() or menuItem() are good until
    // cleanup() resets it.
    std::unique_ptr<MainWindow> main;
    // One folder for the whole run, unlike the window. Tests reuse names such as "huis.bmp", so a
    // later fixture overwrites an earlier one.
    QTemporaryDir dir;

    // A missing control fails the one test; the stand-in keeps it from crashing.
    template <typename T> T *child(const char *name) const
    {
        // The search goes through the whole tree of children and matches both object name and
        // type: a control that keeps its name but changes its class is not found either.
        if (T *found = main->findChild<T *>(QString::fromLatin1(name)))
            return found;
        return missing<T>(QStringLiteral("no %1").arg(QLatin1String(name)));
    }
    // The picture as painted at the present zoom and scroll position, as large as the view: 480 x
    // 360 in a window of the starting size.
    QImage view() const { return child<PictureBox>("Pic")->image(); }
    // The 127 x 163 picture that selections fill and filters change.
    QImage working() const { return child<PictureBox>("Orgineel")->image(); }
    QString info() const { return child<QLabel>("InfoLabel")->text(); }
    QScrollBar *hScroll() const { return child<QScrollBar>("HScroll1"); }
    QScrollBar *vScroll() const { return child<QScrollBar>("VScroll1"); }

    // Writes a picture into the shared folder and returns its full path. The format is given
    // outright, so the extension in the name does not choose it; BMP loses no colour, which lets
    // tests compare the view with the generated picture pixel by pixel.
    QString fixture(const QString &name, const QImage &image)
    {
        const QString path = dir.filePath(name);
        image.save(path, "BMP");
        return path;
    }
    // The index is the percentage divided by ten: 5 is 50%, 15 is 150%. The menu has steps for 1
    // to 10, 15 and 20.
    void zoom(int index) { menuItem(*main, "SizeProcent", index)->trigger(); }

private slots:
    // Runs once before the tests, while init() and cleanup() run around each test and each data
    // row.
    void initTestCase();
    void init();
    void cleanup();
    void startsWithBannerPlaceholderAndMenus();
    void loadingShowsNameSizeAndResetsZoomAndScroll();
    void aNameOfMegabytesIsCutBeforeItIsLaidOut();
    void cancelledOrUnreadableLoadChangesNothing();
    void tooLargePictureIsRefusedWithAMessage();
    void zoomWritesInfoAndRanges_data();
    void zoomWritesInfoAndRanges();
    void scrollingShowsThePictureOneToOne();
    void selectionBecomesTheWorkingPicture_data();
    void selectionBecomesTheWorkingPicture();
    void selectionFollowsTheMouseAndIgnoresOtherReleases();
    void selectionPastTheViewIsGrey();
    void savesAsBmpAndJpgAddingTheExtension();
    void overwritingAsksFirst();
    void failedSaveSaysSo();
    void helpTogglesOverTheView();
    void aboutIsModal();
    void linksOpenInTheBrowser();
    void clockShowsTimeAndDate();
    void layerColourFollowsTheKleurMenu();
    void editAndFlipMenusChangeTheWorkingPicture();
    void editMenuItemsRunTheirFilters_data();
    void editMenuItemsRunTheirFilters();
    void keysReachTheirCommands();
    void altLettersOpenTheMenus_data();
    void altLettersOpenTheMenus();
    void checkMarksShowOnlyWhenOn_data();
    void checkMarksShowOnlyWhenOn();
    void longFileNameIsShortenedInTheMiddle();
    void undoAndRedoGiveBackEveryStepExactly();
    void shiftKeepsTheStampShape_data();
    void shiftKeepsTheStampShape();
    void dragShowsTheSelectionsPhotoPixels_data();
    void dragShowsTheSelectionsPhotoPixels();
    void aClickDuringAFilterRunWaitsForItsEnd();
    void fitShowsTheWholePhotoAndSelectsAsAnyZoom();
    void handbookShowsItsPictures();
    void aLargerWindowShowsMoreOfThePhoto();
};

// Sets up what the tests share before init() builds the first window. A failure here makes QtTest
// skip the tests.
void MainWindowTest::initTestCase()
{
    failOnUnexpectedWindows();
    // Has to come before the first MainWindow is made, so that the window starts in a prepared
    // application.
    prepareApplication(*qApp);
    // The fixtures are written into this folder; without it the loads would fail for a reason that
    // has nothing to do with the window.
    QVERIFY(dir.isValid());
}

// Builds and shows a new window, then waits until it is on screen. Visibility checks, grabs and
// key presses in the tests all count on that.
void MainWindowTest::init()
{
    main = std::make_unique<MainWindow>();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
}

// QtTest calls this after a failed test too, so the next test starts without the old window.
void MainWindowTest::cleanup()
{
    // Done first, while the window that was under test still exists.
    checkAnswers();
    main.reset();
}

// Pins down the window before anything is loaded: its size, the painted banner, the greyed menus
// and the complete captions in their order.
void MainWindowTest::startsWithBannerPlaceholderAndMenus()
{
    QCOMPARE(main->windowTitle(), QStringLiteral(" Vellora"));
    // A twip is a fifteenth of a pixel here: 10485 / 15 = 699 and 7290 / 15 = 486, and the frame
    // takes 6 across and 25 down, which leaves 693 x 461.
    QCOMPARE(main->size(), QSize(693, 461)); // 10485 x 7290 twips outside, less the frame

    const QImage banner = view();
    QCOMPARE(banner.size(), QSize(480, 360));
    // Columns near both edges must agree, so the gradient runs from top to bottom. The samples fit
    // a red of y / 2 in whole numbers: rows 0 and 1 give 0, row 121 gives 60, rows 358 and 359
    // give 179.
    for (int x : {0, 5, 470, 479}) {
        QCOMPARE(banner.pixel(x, 0), qRgb(0, 0, 0));
        QCOMPARE(banner.pixel(x, 1), qRgb(0, 0, 0));
        QCOMPARE(banner.pixel(x, 358), qRgb(179, 0, 0));
        QCOMPARE(banner.pixel(x, 359), qRgb(179, 0, 0));
        QCOMPARE(banner.pixel(x, 121), qRgb(60, 0, 0));
    }
    // The cyan title, the yellow maker's line: colours the gradient never has.
    const auto has = [&](QRect area, QRgb colour) {
        // Both ends count, since QRect::bottom() is the last row inside the rectangle: top 100 and
        // height 50 give rows 100 to 149.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (banner.pixel(x, y) == colour)
                    return true;
        return false;
    };
    // An exact match is asked for, so at least one pixel of the letters has to carry the full
    // colour; the blended pixels along their edges do not count.
    QVERIFY(has(QRect(120, 100, 160, 50), qRgb(0, 240, 240)));
    QVERIFY(has(QRect(78, 200, 300, 40), qRgb(240, 240, 0)));
    // Black does occur in the gradient, but at the top. In rows 250 to 274 its red runs from 125
    // to 137, so black found here was drawn over it.
    QVERIFY(has(QRect(225, 250, 60, 25), qRgb(0, 0, 0)));

    QCOMPARE(working().size(), QSize(127, 163));
    QCOMPARE(child<PictureBox>("Orgineel")->geometry(), QRect(545, 15, 127, 163));
    QCOMPARE(child<PictureBox>("Pic")->geometry(), QRect(15, 15, 480, 360));
    QVERIFY(!child<LayerShape>("Layer")->isVisible());
    // With no picture there is nothing to scroll; loading one enables both bars.
    QVERIFY(!hScroll()->isEnabled() && !vScroll()->isEnabled());
    QCOMPARE(info(), QStringLiteral("Selecteer een afbeelding met Bestand / Open Afbeelding..."));

    // Greyed until a picture is loaded; the rest usable.
    for (const char *name : {"ZoomSize", "Edit", "Flip", "FileSave"})
        QVERIFY2(!child<QMenu>(name)->menuAction()->isEnabled(), name);
    // Checked by itself because its menu, Bestand, stays usable without a picture.
    QVERIFY(!menuItem(*main, "FilePrint")->isEnabled());
    for (const char *name : {"FileLoad", "FileSetup", "FileExit", "HelpUitleg", "HelpAbout"})
        QVERIFY2(menuItem(*main, name)->isEnabled(), name);
    QVERIFY(child<QMenu>("Colors")->menuAction()->isEnabled());
    // Index 2 is white, the frame colour a new window starts with.
    QVERIFY(menuItem(*main, "ColorGrabber", 2)->isChecked());
    // Index 10 is 100%.
    QVERIFY(menuItem(*main, "SizeProcent", 10)->isChecked());
    QVERIFY(!menuItem(*main, "FlipRotatie")->isChecked());

    const QList<QAction *> bar = main->menuBar()->actions();
    QStringList captions;
    for (QAction *a : bar)
        captions << a->text();
    // The list is compared whole, so an added, lost or moved entry fails. The "|" and the "*.*"
    // are entries of the bar as well.
    QCOMPARE(captions, (QStringList{"Bestand", "Bewerken", "Flip", "Kleur", "Zoom", "Help", "|", "*.*"}));
    // The file caption sits in the bar as a disabled action: it can be read there but not chosen.
    QVERIFY(bar.last()->objectName() == "NaamBestand" && !bar.last()->isEnabled());

    // A separator is an action with an empty text, so it turns up in the list as "".
    QStringList zoomCaptions;
    for (QAction *a : child<QMenu>("ZoomSize")->actions())
        zoomCaptions << a->text();
    // The described steps, then the zoom that fits after a separator.
    QCOMPARE(zoomCaptions, (QStringList{"10%", "20%", "30%", "40%", "50%", "60%", "70%", "80%", "90%", "100%", "150%",
                                        "200%", "", "Passend"}));
    QStringList editCaptions;
    for (QAction *a : child<QMenu>("Edit")->actions())
        editCaptions << a->text();
    // The described items first, then the history and the tray, each after a separator.
    QCOMPARE(editCaptions,
             (QStringList{"Grayscale", "Negative",  "Light",        "Dark",      "Sharpen", "Contrast",
                          "Pixelize",  "Reliëf",    "Swap colors",  "Scattered", "Blur",    "Aquarel",
                          "Defuse",    "Add noise", "Edge",         "Contour",   "",        "Ongedaan maken",
                          "Opnieuw",   "",          "Zegel bewaren", "Kader kiezen",
                          "Zegel vervangen"}));
}

// Loads one picture, disturbs zoom and scroll, then loads a smaller one, and checks after each
// load what the window shows.
void MainWindowTest::loadingShowsNameSizeAndResetsZoomAndScroll()
{
    const QImage picture = pattern(640, 480);
    openThroughMenu(*main, fixture("huis & tuin.bmp", picture));
    // A single '&' in an action's text marks the next letter as its shortcut and is not shown, so
    // the caption doubles it to make the name readable.
    QCOMPARE(menuItem(*main, "NaamBestand")->text(), QStringLiteral("huis && tuin.bmp / 640 x 480 pixels"));
    QVERIFY(!menuItem(*main, "NaamBestand")->isEnabled());
    QCOMPARE(info(), QStringLiteral("Selecteer met ingedrukte linker muisknop een willekeurige rechthoek ..."));
    // At 100% and scrolled to the start, the view is the top left 480 x 360 pixels of the picture,
    // unscaled.
    QCOMPARE(view(), picture.copy(0, 0, 480, 360));
    QVERIFY(main->pictureLoaded());
    for (const char *name : {"ZoomSize", "Edit", "Flip", "FileSave"})
        QVERIFY2(child<QMenu>(name)->menuAction()->isEnabled(), name);
    QVERIFY(menuItem(*main, "FilePrint")->isEnabled());
    QVERIFY(hScroll()->isEnabled() && vScroll()->isEnabled());
    // The range is what does not fit in the view: 640 - 480 = 160 across and 480 - 360 = 120 down.
    QCOMPARE(hScroll()->maximum(), 160);
    QCOMPARE(vScroll()->maximum(), 120);
    QVERIFY(child<LayerShape>("Layer")->isVisible());
    QCOMPARE(child<LayerShape>("Layer")->geometry(), QRect(75, 51, 127, 157));

    // A second load resets zoom and scroll positions.
    zoom(15);
    // At 150% the picture is 960 wide and the range 480, so 200 is a real position and the next
    // load has something to reset.
    hScroll()->setValue(200);
    QVERIFY(!menuItem(*main, "SizeProcent", 10)->isChecked());
    const QImage small = pattern(200, 150);
    openThroughMenu(*main, fixture("klein.bmp", small));
    QVERIFY(menuItem(*main, "SizeProcent", 10)->isChecked());
    QVERIFY(!menuItem(*main, "SizeProcent", 15)->isChecked());
    QCOMPARE(hScroll()->value(), 0);
    // 200 - 480 would be negative; a picture smaller than the view gives an empty range, not a
    // negative one.
    QCOMPARE(hScroll()->maximum(), 0);
    QCOMPARE(vScroll()->maximum(), 0);
    QCOMPARE(view().copy(0, 0, 200, 150), small);
    // The first column right of the picture, and below it the first row under the picture: the
    // rest of the view is filled with grey.
    QCOMPARE(view().pixel(200, 0), qRgb(128, 128, 128));
    QCOMPARE(view().pixel(0, 150), qRgb(128, 128, 128));
}

// Calls showFileCaption() directly, so no file with such a name is needed.
void MainWindowTest::aNameOfMegabytesIsCutBeforeItIsLaidOut()
{
    // As a damaged design could name its photo: laid out whole, such a name held the window for good.
    const QString name = QStringLiteral("begin") + QString(10'000'000, QLatin1Char('m')) + QStringLiteral("eind.jpg");
    QAction *caption = menuItem(*main, "NaamBestand");
    showFileCaption(main->menuBar(), caption, name, QSize(10, 20));
    const QString shown = caption->text();
    // The limit covers the entire caption, the size behind the name included.
    QVERIFY2(shown.size() < 600, qPrintable(QString::number(shown.size())));
    QVERIFY(shown.startsWith(QStringLiteral("begin")));
    // The cut falls in the middle: the end of the name, with its extension, and the size in pixels
    // both survive.
    QVERIFY(shown.endsWith(QStringLiteral("eind.jpg / 10 x 20 pixels")));
    // U+2026 is the ellipsis that marks where the name was cut.
    QVERIFY(shown.contains(QChar(0x2026)));
}

// Brings the window into a state that differs from a new one, then fails to load in two ways: by
// cancelling and with a file that holds no picture. What was shown before must still stand.
void MainWindowTest::cancelledOrUnreadableLoadChangesNothing()
{
    const QImage picture = pattern(640, 480);
    openThroughMenu(*main, fixture("huis.bmp", picture));
    // Away from 100%, so that a load which reset the zoom before it failed would be noticed.
    zoom(5);
    const QImage shown = view();
    const QString caption = menuItem(*main, "NaamBestand")->text();
    const QString status = info();

    // Registered before trigger(), which does not return until the file dialog has been closed.
    whenDialogOpens(cancel);
    menuItem(*main, "FileLoad")->trigger();

    // The name promises a JPEG while the content is plain text, so the refusal has to come from
    // reading the file and not from its extension.
    QFile text(dir.filePath("brief.jpg"));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("geen foto");
    // Closing writes the buffered text to disk before the window reads the file.
    text.close();
    // A file that is no picture is refused, and the message says so.
    QString message;
    // The handler runs later, when the box appears. It keeps the text for the checks below and
    // closes the box, which would otherwise hold the test.
    whenMessageBoxOpens([&message](QWidget *box) {
        message = qobject_cast<QMessageBox *>(box)->text();
        qobject_cast<QMessageBox *>(box)->accept();
    });
    openThroughMenu(*main, text.fileName());
    // Keeps the event loop turning until the handler has stored a text, in case the box comes
    // after the load returns.
    QTRY_VERIFY(!message.isEmpty());
    QVERIFY2(message.contains("brief.jpg") && message.contains("geen afbeelding"), qPrintable(message));

    QVERIFY(!QApplication::activeModalWidget());
    QCOMPARE(view(), shown);
    QCOMPARE(menuItem(*main, "NaamBestand")->text(), caption);
    QCOMPARE(info(), status);
    QVERIFY(menuItem(*main, "SizeProcent", 5)->isChecked());
    // Qt returns null when no override cursor is set, so a wait cursor left behind by the failed
    // load fails here.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// A picture too large to load is refused by a message that gives its size, and the window stays as
// it was when new.
void MainWindowTest::tooLargePictureIsRefusedWithAMessage()
{
    const QString path = dir.filePath("enorm.png");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QByteArray::fromHex("89504e470d0a1a0a0000000d4948445200007530000075300802000000e9456fed"
                                   "0000000c49444154789c6360a03d00000064000186643c350000000049454e44ae426082"));
    file.close();
    QString message;
    // The path is captured by value, so the handler keeps its own copy for the moment the dialog
    // opens.
    whenDialogOpens([path](QWidget *dialog) { typeFileName(dialog, path); });
    whenMessageBoxOpens([&message](QWidget *box) {
        message = qobject_cast<QMessageBox *>(box)->text();
        qobject_cast<QMessageBox *>(box)->accept();
    });
    menuItem(*main, "FileLoad")->trigger();
    QTRY_VERIFY(!message.isEmpty());
    QVERIFY(message.contains("30000 x 30000"));
    // Nothing was loaded before either, so the window must still report no picture and show the
    // caption "*.*" it started with.
    QVERIFY(!main->pictureLoaded());
    QCOMPARE(menuItem(*main, "NaamBestand")->text(), QStringLiteral("*.*"));
}

// Gives a photo size, a zoom index, the status text expected and the largest value of both scroll
// bars.
void MainWindowTest::zoomWritesInfoAndRanges_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("hMax");
    QTest::addColumn<int>("vMax");
    QTest::newRow("640 x 480 at 50%") << QSize(640, 480) << 5 << "Zoomformaat : 50%  /  Picture : 320 x 240 pixels" << 0
                                      << 0;
    // 641 * 0.3 = 192.3: the text shows the size with its fraction, while 480 * 0.3 = 144 is
    // written without one.
    QTest::newRow("641 x 480 at 30%") << QSize(641, 480) << 3 << "Zoomformaat : 30%  /  Picture : 192.3 x 144 pixels"
                                      << 0 << 0;
    // 1280 - 480 = 800 and 960 - 360 = 600 pixels lie outside the view.
    QTest::newRow("640 x 480 at 200%") << QSize(640, 480) << 20 << "Zoomformaat : 200%  /  Picture : 1280 x 960 pixels"
                                       << 800 << 600;
    // The ranges round up to take in the half pixel: 1501.5 - 480 = 1021.5 becomes 1022, and
    // 1201.5 - 360 = 841.5 becomes 842.
    QTest::newRow("1001 x 801 at 150%") << QSize(1001, 801) << 15
                                        << "Zoomformaat : 150%  /  Picture : 1501.5 x 1201.5 pixels" << 1022 << 842;
}

void MainWindowTest::zoomWritesInfoAndRanges()
{
    QFETCH(QSize, size);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(int, hMax);
    QFETCH(int, vMax);
    openThroughMenu(*main, fixture("zoom.bmp", pattern(size.width(), size.height())));
    // Scrolled to the far end first, so that the zoom has to bring the position back to 0.
    hScroll()->setValue(hScroll()->maximum());
    zoom(index);
    QCOMPARE(info(), text);
    QCOMPARE(hScroll()->maximum(), hMax);
    QCOMPARE(vScroll()->maximum(), vMax);
    QCOMPARE(hScroll()->value(), 0);
    // Goes through the whole menu, so exactly the chosen step may be checked. An action without
    // the property reads as 0, which no row uses, and must therefore be unchecked.
    for (auto *item : child<QMenu>("ZoomSize")->actions())
        QCOMPARE(item->isChecked(), item->property("index").toInt() == index);
}

// Compares the view with the part of the photo that belongs under it, at 100% and then enlarged.
void MainWindowTest::scrollingShowsThePictureOneToOne()
{
    const QImage picture = pattern(1600, 1000);
    openThroughMenu(*main, fixture("breed.bmp", picture));
    // 1600 - 480 = 1120 and 1000 - 360 = 640.
    QCOMPARE(hScroll()->maximum(), 1120);
    QCOMPARE(vScroll()->maximum(), 640);
    hScroll()->setValue(720);
    QCOMPARE(view(), picture.copy(720, 0, 480, 360));
    vScroll()->setValue(640);
    hScroll()->setValue(1120);
    // The far corner is the picture's own corner, not squeezed.
    QCOMPARE(view(), picture.copy(1120, 640, 480, 360));

    // At 200% the view enlarges the part under the scroll position.
    zoom(20);
    hScroll()->setValue(100);
    // Scroll positions count enlarged pixels: position 100 at 200% is photo column 50. View
    // columns 0 and 1 both show it, since 101 / 2 is 50 in whole numbers.
    QCOMPARE(view().pixel(0, 0), picture.pixel(50, 0));
    QCOMPARE(view().pixel(1, 1), picture.pixel(50, 0));
    // The last view pixel: (100 + 479) / 2 = 289 across and 359 / 2 = 179 down.
    QCOMPARE(view().pixel(479, 359), picture.pixel(289, 179));
}

void MainWindowTest::selectionBecomesTheWorkingPicture_data()
{
    QTest::addColumn<bool>("turn");
    QTest::newRow("as framed") << false;
    QTest::newRow("turned") << true;
}

// Selects at exactly the size of the working picture, where no scaling is needed, and then at 2 x
// 2, where all of it is enlargement. With Roteren on, the selection is turned before it is fitted.
void MainWindowTest::selectionBecomesTheWorkingPicture()
{
    QFETCH(bool, turn);
    const QImage picture = pattern(640, 480);
    openThroughMenu(*main, fixture("huis.bmp", picture));
    if (turn)
        menuItem(*main, "FlipRotatie")->trigger();
    QCOMPARE(menuItem(*main, "FlipRotatie")->isChecked(), turn);
    auto *pic = child<PictureBox>("Pic");

    // Both ends belong to the frame: 10 to 136 is 127 pixels and 20 to 182 is 163, the size of the
    // working picture.
    drag(pic, QPoint(10, 20), QPoint(136, 182));
    // The frame disappears once its selection has been taken.
    QVERIFY(!child<LayerShape>("Layer")->isVisible());
    const QImage region = picture.copy(10, 20, 127, 163);
    if (!turn) {
        QCOMPARE(working(), region);
    } else {
        // Turned clockwise (top row to right column), squeezed from 163 x 127.
        QImage turned(163, 127, QImage::Format_RGB32);
        // Pixel (x, y) goes to (162 - y, x): the top left corner (0, 0) lands at (162, 0), the top
        // right.
        for (int y = 0; y < 163; ++y)
            for (int x = 0; x < 127; ++x)
                turned.setPixel(162 - y, x, region.pixel(x, y));
        // The turned picture is wider than high, so it is scaled to 127 x 163 with the program's
        // own resampler; the comparison can then be exact.
        QCOMPARE(working(), BoxResample::stretch(turned, 127, 163));
    }

    // A 2 x 2 selection fills the working picture with four blocks.
    drag(pic, QPoint(5, 5), QPoint(6, 6));
    const QImage blocks = working();
    // The blocks meet near 127 / 2 = 63.5 across and 163 / 2 = 81.5 down. The sampled points, 60
    // and 66 across and 80 and 84 down, stay a little clear of those seams.
    QCOMPARE(blocks.pixel(0, 0), blocks.pixel(60, 80));
    QCOMPARE(blocks.pixel(126, 162), blocks.pixel(66, 84));
    QVERIFY(blocks.pixel(0, 0) != blocks.pixel(126, 162));
    QVERIFY(blocks.pixel(0, 0) != blocks.pixel(126, 0));
}

// Follows the frame through presses, moves and releases that must not produce a selection. The
// working picture has to remain the placeholder throughout.
void MainWindowTest::selectionFollowsTheMouseAndIgnoresOtherReleases()
{
    auto *pic = child<PictureBox>("Pic");
    auto *layer = child<LayerShape>("Layer");
    // Before a picture is loaded a press shows the frame, but nothing is selected.
    const QImage placeholder = working();
    drag(pic, QPoint(10, 10), QPoint(100, 100));
    QCOMPARE(working(), placeholder);
    QVERIFY(layer->isVisible());
    // The frame appears at the pressed point, but without a picture the move does not make it
    // grow.
    QCOMPARE(layer->geometry(), QRect(10, 10, 0, 0));

    openThroughMenu(*main, fixture("huis.bmp", pattern(640, 480)));
    // The two buttons passed are the one that changed and those held down. The move that follows
    // therefore passes no changed button and the left one held.
    sendMouse(pic, QEvent::MouseButtonPress, QPoint(30, 40), Qt::LeftButton, Qt::LeftButton);
    sendMouse(pic, QEvent::MouseMove, QPoint(80, 90), Qt::NoButton, Qt::LeftButton);
    // From 30 to 80 and from 40 to 90, both ends included, is 51 pixels.
    QCOMPARE(layer->geometry(), QRect(30, 40, 51, 51));
    // Up-left of the pressed point the frame collapses to one pixel.
    sendMouse(pic, QEvent::MouseMove, QPoint(10, 10), Qt::NoButton, Qt::LeftButton);
    QCOMPARE(layer->geometry(), QRect(30, 40, 1, 1));
    sendMouse(pic, QEvent::MouseButtonRelease, QPoint(10, 10), Qt::LeftButton, Qt::NoButton);
    // Releasing on a frame of one pixel selects nothing, and the frame stays in sight.
    QCOMPARE(working(), placeholder);
    QVERIFY(layer->isVisible());

    // A right-button release after a left drag does nothing.
    drag(pic, QPoint(30, 40), QPoint(80, 90), Qt::RightButton);
    QCOMPARE(working(), placeholder);
    QVERIFY(layer->isVisible());
    // The frame did follow the drag to 51 x 51, so it is the release with the other button that
    // was ignored.
    QCOMPARE(layer->geometry(), QRect(30, 40, 51, 51));
}

void MainWindowTest::selectionPastTheViewIsGrey()
{
    // The photo is one flat blue and wider than the view, so grey in the result can come from
    // nowhere but beyond the view.
    openThroughMenu(*main, fixture("huis.bmp", filled(640, 480, qRgb(0, 0, 255))));
    drag(child<PictureBox>("Pic"), QPoint(353, 197), QPoint(606, 522));
    // 254 x 326 framed, half of it past the view: the right and lower halves grey.
    const QImage result = working();
    // From column 353 there are 480 - 353 = 127 view columns left, and from row 197 there are 360
    // - 197 = 163 rows. That is half of the 254 x 326 frame each way, so the left upper quarter
    // stays blue.
    QCOMPARE(result.pixel(10, 10), qRgb(0, 0, 255));
    QCOMPARE(result.pixel(60, 80), qRgb(0, 0, 255));
    QCOMPARE(result.pixel(126, 10), qRgb(128, 128, 128));
    QCOMPARE(result.pixel(10, 162), qRgb(128, 128, 128));
}

// Saves through both menu items, index 1 for BMP and 2 for JPG, and reads the files back.
void MainWindowTest::savesAsBmpAndJpgAddingTheExtension()
{
    openThroughMenu(*main, fixture("huis.bmp", pattern(640, 480)));
    // Nothing has been selected yet, so the first save writes the placeholder.
    const QImage placeholder = working();

    const QString bmp = dir.filePath("zegel_zonder_extensie");
    whenDialogOpens([bmp](QWidget *dialog) { typeFileName(dialog, bmp); });
    menuItem(*main, "FileSaveAs", 1)->trigger();
    // A name typed without an extension gets the format's.
    QVERIFY(!QFile::exists(bmp));
    QImage saved(bmp + ".bmp", "BMP");
    // Two QImages of different pixel formats are unequal even when their colours agree, so the
    // loaded file is converted before the comparison.
    QCOMPARE(saved.convertToFormat(QImage::Format_RGB32), placeholder);

    drag(child<PictureBox>("Pic"), QPoint(0, 0), QPoint(126, 162));
    const QString jpg = dir.filePath("zegel.jpg");
    whenDialogOpens([jpg](QWidget *dialog) { typeFileName(dialog, jpg); });
    menuItem(*main, "FileSaveAs", 2)->trigger();
    // JPEG changes colours a little, so the format and the size are checked and not the pixels.
    QImageReader reader(jpg);
    QCOMPARE(reader.format(), QByteArray("jpeg"));
    QCOMPARE(reader.size(), QSize(127, 163));
    QVERIFY(!QFile::exists(QCoreApplication::applicationDirPath() + "/mydummy.bmp"));

    // Cancelling writes nothing.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    whenDialogOpens(cancel);
    menuItem(*main, "FileSaveAs", 2)->trigger();
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), before);
}

// Saves over an existing file twice, declining the first time and agreeing the second. The size of
// the file on disk tells which picture it holds.
void MainWindowTest::overwritingAsksFirst()
{
    openThroughMenu(*main, fixture("huis.bmp", pattern(640, 480)));
    // 3 x 3 pixels, which cannot be mistaken for the 127 x 163 of the working picture.
    const QString path = fixture("bestaand.bmp", filled(3, 3, qRgb(1, 2, 3)));
    QString question;
    // Prepares the answers to the file dialog and to the question before it triggers the save,
    // since both windows open while trigger() is still running.
    const auto answerWith = [&](QMessageBox::StandardButton button) {
        whenDialogOpens([path](QWidget *dialog) { typeFileName(dialog, path); });
        whenMessageBoxOpens([&question, button](QWidget *box) {
            auto *messageBox = qobject_cast<QMessageBox *>(box);
            question = messageBox->text();
            messageBox->button(button)->click();
            // Declining returns to the file dialog: leave it.
            if (button == QMessageBox::No)
                whenDialogOpens(cancel);
        });
        menuItem(*main, "FileSaveAs", 1)->trigger();
    };
    answerWith(QMessageBox::No);
    QVERIFY(question.contains("bestaand.bmp"));
    QCOMPARE(QImage(path).size(), QSize(3, 3));
    // Emptied so that the second save has to ask again; the text left from the first would satisfy
    // the check below.
    question.clear();
    answerWith(QMessageBox::Yes);
    QVERIFY(!question.isEmpty());
    QCOMPARE(QImage(path).size(), QSize(127, 163));
}

// Tries a path that cannot be written in both formats and reads the title and the text of the
// message.
void MainWindowTest::failedSaveSaysSo()
{
    openThroughMenu(*main, fixture("huis.bmp", pattern(640, 480)));
    for (int index : {1, 2}) {
        // A folder in which nobody can create files.
        const QString path = index == 1 ? "/proc/zegel.bmp" : "/proc/zegel.jpg";
        QString message;
        whenDialogOpens([path](QWidget *dialog) { typeFileName(dialog, path); });
        whenMessageBoxOpens([&message](QWidget *box) {
            auto *messageBox = qobject_cast<QMessageBox *>(box);
            // Title and text are joined by '|', so one string can be checked for both.
            message = messageBox->windowTitle() + "|" + messageBox->text();
            messageBox->accept();
        });
        menuItem(*main, "FileSaveAs", index)->trigger();
        QTRY_VERIFY(!message.isEmpty());
        // For JPG the text is a fixed line and then, after the line break, a reason; section('\n',
        // 1) takes all that follows the first break. The BMP message has to name the path.
        if (index == 2)
            QVERIFY2(message.startsWith("Vellora|File save not as JPG!\n") && message.section('\n', 1).size() > 10,
                     qPrintable(message));
        else
            QVERIFY2(message.startsWith("Vellora|") && message.contains(path), qPrintable(message));
    }
}

// The help label takes the place of the view, at the same position and size, and gives it back
// when the menu item is triggered again.
void MainWindowTest::helpTogglesOverTheView()
{
    auto *help = child<QLabel>("HelpLabel");
    auto *pic = child<PictureBox>("Pic");
    openThroughMenu(*main, fixture("huis.bmp", pattern(640, 480)));
    QVERIFY(child<LayerShape>("Layer")->isVisible());
    menuItem(*main, "HelpUitleg")->trigger();
    QVERIFY(help->isVisible());
    QVERIFY(!pic->isVisible());
    QVERIFY(menuItem(*main, "HelpUitleg")->isChecked());
    QCOMPARE(help->geometry(), pic->geometry());
    const QStringList lines = help->text().split('\n');
    // The text is compared by line number; the empty lines before, between and after the
    // paragraphs count too.
    QCOMPARE(lines.size(), 15);
    QCOMPARE(lines[0], QString());
    QCOMPARE(lines[1], QStringLiteral("     Welkom bij Vellora"));
    QCOMPARE(lines[2], QStringLiteral("     ") + QString(43, '-'));
    QCOMPARE(lines[5], QString());
    QCOMPARE(lines[8], QStringLiteral("         1. Laad een afbeelding van een postzegel of uw eigen foto"));
    QCOMPARE(lines[12], QStringLiteral("         5. U kunt de afbeelding opslaan naar een Jpg of Bmp plaatje"));
    QCOMPARE(lines[13], QString());

    // Loading meanwhile keeps the help on screen; turning it off shows the new picture.
    const QImage other = filled(300, 200, qRgb(9, 99, 199));
    openThroughMenu(*main, fixture("ander.bmp", other));
    QVERIFY(help->isVisible());
    menuItem(*main, "HelpUitleg")->trigger();
    QVERIFY(!help->isVisible());
    QVERIFY(pic->isVisible());
    QVERIFY(!menuItem(*main, "HelpUitleg")->isChecked());
    QVERIFY(child<LayerShape>("Layer")->isVisible());
    QCOMPARE(view().pixel(10, 10), qRgb(9, 99, 199));
}

// The dialog's properties are read by the handler while it is open and checked after it has
// closed.
void MainWindowTest::aboutIsModal()
{
    QString title;
    bool modal = false;
    QString text;
    // Capturing the locals by reference works because trigger() returns after the dialog is gone,
    // so the handler runs while they still exist.
    whenDialogOpens([&](QWidget *dialog) {
        title = dialog->windowTitle();
        // Checks the dialog's own setting and also that Qt is holding back the other windows for
        // it at this moment.
        modal = dialog->isModal() && QApplication::activeModalWidget() == dialog;
        // Searched from the dialog, since the main window has a Label4 of its own.
        text = dialog->findChild<QLabel *>("Label4")->text();
        QCOMPARE(dialog->findChild<QLabel *>("Image2")->geometry().size(), QSize(246, 44));
        // Closes the dialog by its own button; until then trigger() does not return.
        dialog->findChild<QPushButton *>("OkKnop")->click();
    });
    menuItem(*main, "HelpAbout")->trigger();
    QCOMPARE(title, QStringLiteral(" About..."));
    QVERIFY(modal);
    QVERIFY(text.startsWith("Programma voor het ontwerpen van postzegel vellen. "));
    QVERIFY(!QApplication::activeModalWidget());
}

void MainWindowTest::linksOpenInTheBrowser()
{
    UrlCatcher catcher;
    // From here on https addresses go to the catcher's slot, so the test starts no browser.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    menuItem(*main, "HelpSoftware")->trigger();
    menuItem(*main, "HelpKorvel")->trigger();
    // Taken back before the first check, because a failing check leaves the function and the
    // catcher with it.
    QDesktopServices::unsetUrlHandler("https");
    QCOMPARE(catcher.opened, (QList<QUrl>{QUrl(WebLinks::SoftwarePage), QUrl(WebLinks::WebSite)}));
    // The ending .example is reserved for examples and belongs to no real site.
    QVERIFY(catcher.opened[0].host().endsWith(".example"));
    QVERIFY(catcher.opened[1].host().endsWith(".example"));
}

// Reads the clock before its first tick and after it.
void MainWindowTest::clockShowsTimeAndDate()
{
    auto *clock = child<QLabel>("KlokLabel");
    QCOMPARE(clock->text(), QStringLiteral("00:00:00"));
    // Waits up to two seconds for the label to leave its starting text.
    QTRY_VERIFY_WITH_TIMEOUT(clock->text() != QStringLiteral("00:00:00"), 2000);
    const QString date = QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
    // The hour has no leading zero, so 9 o'clock starts with " 9:", while minutes and seconds have
    // two digits. The date comes from the system's locale and may hold dots, which the escaping
    // makes literal.
    QVERIFY2(
        QRegularExpression("^ ([0-9]|1[0-9]|2[0-3]):[0-5][0-9]:[0-5][0-9] / " + QRegularExpression::escape(date) + "$")
            .match(clock->text())
            .hasMatch(),
        qPrintable(clock->text()));
    QVERIFY(clock->alignment() & Qt::AlignRight);
}

// The indexes of the Kleur menu are 0 for black, 1 for grey and 2 for white. Choosing one
// recolours the frame at once and moves the check mark.
void MainWindowTest::layerColourFollowsTheKleurMenu()
{
    auto *layer = child<LayerShape>("Layer");
    QCOMPARE(layer->borderColor(), QColor(255, 255, 255));
    menuItem(*main, "ColorGrabber", 1)->trigger();
    QCOMPARE(layer->borderColor(), QColor(120, 120, 120));
    QVERIFY(menuItem(*main, "ColorGrabber", 1)->isChecked());
    QVERIFY(!menuItem(*main, "ColorGrabber", 0)->isChecked() && !menuItem(*main, "ColorGrabber", 2)->isChecked());
    menuItem(*main, "ColorGrabber", 0)->trigger();
    QCOMPARE(layer->borderColor(), QColor(0, 0, 0));

    // The chosen colour draws the first frame.
    openThroughMenu(*main, fixture("wit.bmp", filled(640, 480, qRgb(255, 255, 255))));
    // Released with the right button, the drag leaves its frame standing; a normal release would
    // select and hide it.
    drag(child<PictureBox>("Pic"), QPoint(20, 20), QPoint(60, 60), Qt::RightButton);
    const QImage shown = main->grab().toImage();
    const QPoint corner = layer->mapTo(main.get(), QPoint(0, 0));
    QCOMPARE(shown.pixel(corner), qRgb(0, 0, 0));
    // Five pixels inside the corner of the 41 x 41 frame the photo shows through: the frame is an
    // outline, not a filled area.
    QCOMPARE(shown.pixel(corner + QPoint(5, 5)), qRgb(255, 255, 255));
}

// Runs a chain of changes on one selection and follows a single pixel, (7, 9), through the swap
// and both flips.
void MainWindowTest::editAndFlipMenusChangeTheWorkingPicture()
{
    const QImage picture = pattern(640, 480);
    openThroughMenu(*main, fixture("huis.bmp", picture));
    drag(child<PictureBox>("Pic"), QPoint(0, 0), QPoint(126, 162));
    const QImage region = picture.copy(0, 0, 127, 163);
    QCOMPARE(working(), region);

    menuItem(*main, "EditConvert", 1)->trigger(); // Negative
    QImage expected = region;
    expected.invertPixels();
    QCOMPARE(working(), expected);

    menuItem(*main, "EditSwap", 4)->trigger(); // RGB --> BGR
    // Read after the negative, since the swap works on the result of the filter before it.
    const QRgb p = expected.pixel(7, 9);
    QCOMPARE(working().pixel(7, 9), qRgb(qBlue(p), qGreen(p), qRed(p)));

    menuItem(*main, "FlipConvert", 0)->trigger(); // Horizontal
    // Mirrored across, column 7 becomes 126 - 7 = 119; the vertical flip below then takes row 9 to
    // 162 - 9 = 153.
    QCOMPARE(working().pixel(126 - 7, 9), qRgb(qBlue(p), qGreen(p), qRed(p)));
    menuItem(*main, "FlipConvert", 1)->trigger(); // Vertical
    QCOMPARE(working().pixel(126 - 7, 162 - 9), qRgb(qBlue(p), qGreen(p), qRed(p)));

    // Contrast on a flat picture changes nothing; Roteren leaves the picture alone.
    drag(child<PictureBox>("Pic"), QPoint(0, 0), QPoint(2, 2));
    const QImage before = working();
    menuItem(*main, "FlipRotatie")->trigger();
    // The second trigger switches Roteren off again, and neither changes a picture that has
    // already been cut.
    menuItem(*main, "FlipRotatie")->trigger();
    QVERIFY(!menuItem(*main, "FlipRotatie")->isChecked());
    QCOMPARE(working(), before);

    // A new selection replaces the filtered picture.
    menuItem(*main, "EditConvert", 0)->trigger();
    QVERIFY(working() != before);
    drag(child<PictureBox>("Pic"), QPoint(0, 0), QPoint(126, 162));
    // The selection is cut from the photo again, so nothing of the earlier filters is left in it.
    QCOMPARE(working(), region);
}

void MainWindowTest::aClickDuringAFilterRunWaitsForItsEnd()
{
    const QImage picture = pattern(640, 480);
    openThroughMenu(*main, fixture("huis.bmp", picture));
    drag(child<PictureBox>("Pic"), QPoint(0, 0), QPoint(126, 162));
    const QImage before = working();
    // Clicked while Grayscale runs: the click waits in the window's queue
    // and Negative runs after it, on its result. A run that handed events to
    // the window between its rows would take the click in the middle.
    Qt::CursorShape during = Qt::ArrowCursor;
    bool clicked = false;
    // Holds the hook that was in place before. It is captured by reference because setRowHook()
    // returns it after the lambda has been made; by the time a row runs, it is filled in.
    std::function<void()> programsHook;
    programsHook = Filters::setRowHook([&] {
        during = QApplication::overrideCursor() ? QApplication::overrideCursor()->shape() : Qt::ArrowCursor;
        // exchange() returns false for the first row and true from then on, so one click is posted
        // however many rows the filter has. The queued connection puts it behind the current work
        // instead of running it here.
        if (!std::exchange(clicked, true))
            QMetaObject::invokeMethod(menuItem(*main, "EditConvert", 1), &QAction::trigger, Qt::QueuedConnection);
        // Passes the call on, so the program does between rows what it does without the test.
        if (programsHook)
            programsHook();
    });
    menuItem(*main, "EditConvert", 0)->trigger();
    QVERIFY(clicked);
    QCOMPARE(during, Qt::WaitCursor);
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    // The click is still waiting at this point, because no event loop has run since trigger()
    // returned: the picture must be grey and not yet negated.
    for (const QPoint at : {QPoint(0, 0), QPoint(50, 60), QPoint(126, 162)}) {
        const QRgb p = before.pixel(at);
        // The plain average of the three channels in whole numbers: 10, 20 and 31 give 61 / 3 =
        // 20.
        const int grey = (qRed(p) + qGreen(p) + qBlue(p)) / 3;
        QCOMPARE(working().pixel(at), qRgb(grey, grey, grey));
    }
    // Put back before the queued Negative runs below, and before the locals used by the lambda go
    // out of scope.
    Filters::setRowHook(programsHook);
    const QRgb first = before.pixel(0, 0);
    const int negatedGrey = 255 - (qRed(first) + qGreen(first) + qBlue(first)) / 3;
    // Waiting here runs the event loop, which delivers the click. Negative then turns a grey of 20
    // into 255 - 20 = 235.
    QTRY_COMPARE(working().pixel(0, 0), qRgb(negatedGrey, negatedGrey, negatedGrey));
    menuItem(*main, "EditUndo")->trigger();
    menuItem(*main, "EditUndo")->trigger();
    QCOMPARE(working(), before); // two steps, each undone
}

void MainWindowTest::editMenuItemsRunTheirFilters_data()
{
    // Each item as a person finds it, with the filter number and parameter it
    // must run as the Edit menu's description gives them.
    QTest::addColumn<QStringList>("path");
    // The number and the parameter go to Filters::ApplyFilter() as they stand. Some items share a
    // number and differ in the parameter: Light and Dark are both 14, with 4 and -4.
    QTest::addColumn<int>("filterNumber");
    QTest::addColumn<int>("parameter");
    QTest::newRow("Grayscale") << QStringList{"Grayscale"} << 12 << 0;
    QTest::newRow("Negative") << QStringList{"Negative"} << 2 << 0;
    QTest::newRow("Light") << QStringList{"Light"} << 14 << 4;
    QTest::newRow("Dark") << QStringList{"Dark"} << 14 << -4;
    QTest::newRow("Sharpen") << QStringList{"Sharpen"} << 1 << 10;
    // Two captions name a submenu and the item in it.
    QTest::newRow("Contrast Positive") << QStringList{"Contrast", "Positive"} << 17 << 10;
    QTest::newRow("Contrast Negative") << QStringList{"Contrast", "Negative"} << 17 << -10;
    QTest::newRow("Pixelize") << QStringList{"Pixelize"} << 15 << 3;
    QTest::newRow("Relief") << QStringList{"Reliëf"} << 13 << 0;
    // The five swaps are one filter, 16, with the order of the colours chosen by the parameter, 1
    // to 5.
    QTest::newRow("BRG") << QStringList{"Swap colors", "RGB --> BRG"} << 16 << 1;
    QTest::newRow("GBR") << QStringList{"Swap colors", "RGB --> GBR"} << 16 << 2;
    QTest::newRow("RBG") << QStringList{"Swap colors", "RGB --> RBG"} << 16 << 3;
    QTest::newRow("BGR") << QStringList{"Swap colors", "RGB --> BGR"} << 16 << 4;
    QTest::newRow("GRB") << QStringList{"Swap colors", "RGB --> GRB"} << 16 << 5;
    QTest::newRow("Scattered") << QStringList{"Scattered"} << 23 << 15;
    QTest::newRow("Blur") << QStringList{"Blur"} << 3 << 0;
    QTest::newRow("Aquarel") << QStringList{"Aquarel"} << 24 << 0;
    QTest::newRow("Defuse") << QStringList{"Defuse"} << 4 << 6;
    QTest::newRow("Add noise") << QStringList{"Add noise"} << 29 << 50;
    QTest::newRow("Edge") << QStringList{"Edge"} << 6 << 1;
    // 255 + 65280 + 16711680 = 16777215, a colour with all three of its bytes at 255.
    QTest::newRow("Contour") << QStringList{"Contour"} << 7 << (255 + 256 * 255 + 65536 * 255);
}

// Runs the filter twice on equal pictures, through the menu and by a direct call, and expects the
// same pixels.
void MainWindowTest::editMenuItemsRunTheirFilters()
{
    QFETCH(QStringList, path);
    QFETCH(int, filterNumber);
    QFETCH(int, parameter);
    openThroughMenu(*main, fixture("huis.bmp", pattern(640, 480)));
    drag(child<PictureBox>("Pic"), QPoint(3, 5), QPoint(129, 167));
    // Taken before the menu item runs, so both runs start from the same picture.
    QImage expected = working();

    QMenu *menu = child<QMenu>("Edit");
    QAction *item = nullptr;
    // Looks the caption up in the present menu and, when the item has a submenu, goes on inside
    // it. The first match is taken; a caption that is not there fails by name.
    for (const QString &caption : path) {
        item = nullptr;
        for (QAction *a : menu->actions())
            if (a->text() == caption && !item)
                item = a;
        QVERIFY2(item, qPrintable("no item " + caption));
        if (item->menu())
            menu = item->menu();
    }
    // The filters that draw random numbers draw the same ones both times.
    const Filters::RandomGenerator generator = Filters::Rnd();
    item->trigger();
    Filters::Rnd() = generator;
    Filters::ApplyFilter(filterNumber, expected, parameter);
    QCOMPARE(working(), expected);
}

// Sends real key presses to the active window and checks what each one brings about, then turns
// the wheel over the view.
void MainWindowTest::keysReachTheirCommands()
{
    // Large enough to scroll both ways, which the wheel checks at the end need.
    openThroughMenu(*main, fixture("huis.bmp", pattern(1600, 1200)));
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    struct Case {
        QKeySequence keys;
        const char *window; // the window the keys open, closed again at once
    };
    for (const Case &c : {Case{QKeySequence(Qt::CTRL | Qt::Key_O), "QFileDialog"},
                          Case{QKeySequence(Qt::CTRL | Qt::Key_S), "QFileDialog"},
                          Case{QKeySequence(Qt::CTRL | Qt::Key_P), "Afdrukken"}}) {
        main->activateWindow(); // back from the last window, as a person clicks the main window
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        QString opened;
        // The handler notes that a window came and closes it at once, so the next keys do not
        // reach a dialog.
        whenWindowOpens(c.window, [&opened](QWidget *window) {
            opened = window->metaObject()->className();
            qobject_cast<QDialog *>(window)->reject();
        });
        QTest::keySequence(main.get(), c.keys);
        QTRY_VERIFY2(!opened.isEmpty(), qPrintable(c.keys.toString()));
        QTRY_VERIFY(!QApplication::activeModalWidget());
    }
    // Read and not pressed: the command would close the window under test.
    QCOMPARE(menuItem(*main, "FileExit")->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Q));
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));

    QTest::keySequence(main.get(), QKeySequence(Qt::Key_F1));
    QVERIFY(child<QLabel>("HelpLabel")->isVisible());
    QTest::keySequence(main.get(), QKeySequence(Qt::Key_F1));
    QVERIFY(!child<QLabel>("HelpLabel")->isVisible());

    // One step down from 100% is 90%. The two steps up that follow pass 100% and reach 150%, the
    // next one in the menu.
    QTest::keySequence(main.get(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    QVERIFY(menuItem(*main, "SizeProcent", 9)->isChecked());
    QTest::keySequence(main.get(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    QTest::keySequence(main.get(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    QVERIFY(menuItem(*main, "SizeProcent", 15)->isChecked());
    QTest::keySequence(main.get(), QKeySequence(Qt::CTRL | Qt::Key_0));
    QVERIFY(menuItem(*main, "SizeProcent", 10)->isChecked());
    QVERIFY(info().startsWith("Zoomformaat : 100%"));
    // The captions stay as described.
    QCOMPARE(menuItem(*main, "FileLoad")->text(), QStringLiteral("Open Afbeelding"));

    // The wheel scrolls the view, down and, with Shift, across.
    const auto wheel = [&](QPoint delta, Qt::KeyboardModifiers modifiers) {
        // The angle is in eighths of a degree: 120 is one notch of a common wheel, and a negative
        // value turns it towards the user, which scrolls down.
        QWheelEvent event(QPointF(100, 100), QPointF(main->mapToGlobal(QPoint(100, 100))), QPoint(), delta,
                          Qt::NoButton, modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(child<PictureBox>("Pic"), &event);
    };
    wheel(QPoint(0, -120), Qt::NoModifier);
    QVERIFY(vScroll()->value() > 0);
    QCOMPARE(hScroll()->value(), 0);
    // The same turn with Shift moves the horizontal bar instead.
    wheel(QPoint(0, -120), Qt::ShiftModifier);
    QVERIFY(hScroll()->value() > 0);
}

// Gives the keys, the object name of the menu they must open, and whether that works without a
// picture.
void MainWindowTest::altLettersOpenTheMenus_data()
{
    QTest::addColumn<QKeySequence>("keys");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<bool>("beforeAPicture"); // whether it opens while its menu is still greyed
    QTest::newRow("Bestand") << QKeySequence("Alt+B") << "File" << true;
    QTest::newRow("Bewerken") << QKeySequence("Alt+W") << "Edit" << false;
    QTest::newRow("Flip") << QKeySequence("Alt+F") << "Flip" << false;
    QTest::newRow("Kleur") << QKeySequence("Alt+K") << "Colors" << true;
    QTest::newRow("Zoom") << QKeySequence("Alt+Z") << "ZoomSize" << false;
    QTest::newRow("Help") << QKeySequence("Alt+H") << "Help" << true;
}

void MainWindowTest::altLettersOpenTheMenus()
{
    QFETCH(QKeySequence, keys);
    QFETCH(QString, menu);
    QFETCH(bool, beforeAPicture);
    // Presses the keys and returns the object name of the menu that opened, or an empty string
    // when none did. The menu is closed again so that the next press starts without one.
    const auto press = [&] {
        main->activateWindow();
        // The text returned here matches no menu name and is not empty either, so a window that
        // did not become active fails both comparisons.
        if (!QTest::qWaitForWindowActive(main.get()))
            return QStringLiteral("(window not active)");
        QTest::keySequence(main.get(), keys);
        QWidget *popup = QApplication::activePopupWidget();
        const QString opened = popup ? popup->objectName() : QString();
        if (popup)
            popup->close();
        return opened;
    };
    // A greyed menu must not open, so an empty name is expected for it; once a photo is loaded,
    // all six open.
    QCOMPARE(press(), beforeAPicture ? menu : QString());
    openThroughMenu(*main, fixture("huis.bmp", pattern(640, 480)));
    QCOMPARE(press(), menu);
    // The letter is underlined on screen; the caption's text has no '&'.
    QVERIFY(!child<QMenu>(qPrintable(menu))->title().contains('&'));
}

// Pairs items that are off with items that are on, by the menu that holds them. Roteren and the
// help item have no index, which the column gives as -1.
void MainWindowTest::checkMarksShowOnlyWhenOn_data()
{
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("on");
    QTest::newRow("Roteren off") << "Flip"
                                 << "FlipRotatie" << -1 << false;
    QTest::newRow("Help off") << "Help"
                              << "HelpUitleg" << -1 << false;
    QTest::newRow("zoom 100% on") << "ZoomSize"
                                  << "SizeProcent" << 10 << true;
    QTest::newRow("zoom 90% off") << "ZoomSize"
                                  << "SizeProcent" << 9 << false;
    QTest::newRow("White on") << "ColorsGrabber"
                              << "ColorGrabber" << 2 << true;
    QTest::newRow("Black off") << "ColorsGrabber"
                               << "ColorGrabber" << 0 << false;
}

// Opens the menu, takes a picture of one row and counts the dark pixels where the mark belongs.
// This checks what is drawn, not what isChecked() reports.
void MainWindowTest::checkMarksShowOnlyWhenOn()
{
    QFETCH(QString, menu);
    QFETCH(QString, item);
    QFETCH(int, index);
    QFETCH(bool, on);
    // Without a photo the Flip and Zoom menus would be greyed.
    openThroughMenu(*main, fixture("huis.bmp", pattern(640, 480)));
    auto *shown = child<QMenu>(qPrintable(menu));
    // popup() returns at once, where exec() would hold the test until the menu closed.
    shown->popup(main->mapToGlobal(QPoint(20, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QRect row = shown->actionGeometry(menuItem(*main, qPrintable(item), index));
    const QImage look = shown->grab(row).toImage();
    shown->close();
    // The column left of the caption, inside the menu's frame: the
    // background alone when off, a dark mark when on.
    const QRgb background = look.pixel(3, row.height() / 2);
    int ink = 0;
    // Leaves out two rows at the top and bottom and the first three columns. The area is about as
    // wide as the row is high, and qMin() keeps it within the picture. A pixel counts when it is
    // more than 60 grey levels darker than the background.
    for (int y = 2; y < look.height() - 2; ++y)
        for (int x = 3; x < qMin(row.height() + 4, look.width()); ++x)
            ink += qGray(background) - qGray(look.pixel(x, y)) > 60;
    // A mark must give at least five such pixels; a row without one may have none at all.
    QVERIFY2(on ? ink > 4 : ink == 0, qPrintable(QString::number(ink)));
}

// Loads a file with a very long name and checks that its caption is cut and still fits in the menu
// bar.
void MainWindowTest::longFileNameIsShortenedInTheMiddle()
{
    const QString name = QStringLiteral("vakantie in Zeeland met de hele familie en de hond, zomer 2026, dag 12 "
                                        "aan het strand bij Domburg.bmp");
    openThroughMenu(*main, fixture(name, pattern(640, 480)));
    const QString caption = menuItem(*main, "NaamBestand")->text();
    QVERIFY2(caption.startsWith("vakantie in") && caption.contains(QChar(0x2026)) &&
                 caption.endsWith("Domburg.bmp / 640 x 480 pixels"),
             qPrintable(caption));
    // In sight at the end of the bar, not behind the overflow button.
    QMenuBar *bar = main->menuBar();
    // An entry that does not fit is moved behind the bar's overflow button; then its rectangle is
    // not inside the bar.
    QVERIFY(bar->rect().contains(bar->actionGeometry(menuItem(*main, "NaamBestand"))));
    // The name Qt gives that button itself. It may be absent or hidden; both mean that all entries
    // fit.
    auto *overflow = bar->findChild<QWidget *>("qt_menubar_ext_button");
    QVERIFY(!overflow || overflow->isHidden());
}

// Records the working picture after each step, walks the whole history back and forward by keys,
// and compares every stop with its record.
void MainWindowTest::undoAndRedoGiveBackEveryStepExactly()
{
    openThroughMenu(*main, fixture("huis.bmp", pattern(640, 480)));
    QAction *undo = menuItem(*main, "EditUndo"), *redo = menuItem(*main, "EditRedo");
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    const auto press = [&](QKeySequence keys) {
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        QTest::keySequence(main.get(), keys);
    };

    // Every step's picture, the first one before any step.
    QList<QImage> pictures{working()};
    drag(child<PictureBox>("Pic"), QPoint(20, 30), QPoint(200, 250));
    pictures << working();
    for (auto [menu, index] : {std::pair{"EditConvert", 12}, // Defuse: random
                               {"EditConvert", 13},          // Add noise: random
                               {"FlipConvert", 0},
                               {"EditConvert", 0}}) {
        menuItem(*main, menu, index)->trigger();
        pictures << working();
        // A step that changed nothing would make the undo checks below prove nothing.
        QVERIFY(pictures.last() != pictures[pictures.size() - 2]);
    }
    QVERIFY(undo->isEnabled() && !redo->isEnabled());

    // Six pictures are recorded, so this runs from index 4 down to 0: five undos, one for each
    // step.
    for (int step = pictures.size() - 2; step >= 0; --step) {
        press(QKeySequence(Qt::CTRL | Qt::Key_Z));
        QVERIFY2(working() == pictures[step], qPrintable(QString::number(step)));
    }
    QVERIFY(!undo->isEnabled() && redo->isEnabled());
    // Redone, the random filters give what they gave the first time.
    for (int step = 1; step < pictures.size(); ++step) {
        // Odd steps are redone with Ctrl+Y and even ones with Ctrl+Shift+Z, so both keys are tried
        // in one walk.
        press(step % 2 ? QKeySequence(Qt::CTRL | Qt::Key_Y) : QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
        QVERIFY2(working() == pictures[step], qPrintable(QString::number(step)));
    }
    QVERIFY(!redo->isEnabled());

    // A new step after an undo drops what could be redone; through the menu items too.
    undo->trigger();
    QCOMPARE(working(), pictures[pictures.size() - 2]);
    // Replaces the step just undone. The undo after it must return to the picture before Negative
    // and not to the dropped one.
    menuItem(*main, "EditConvert", 1)->trigger();
    QVERIFY(!redo->isEnabled());
    undo->trigger();
    QCOMPARE(working(), pictures[pictures.size() - 2]);

    // Another photo starts a new history; the working picture stays.
    const QImage kept = working();
    openThroughMenu(*main, fixture("tuin.bmp", pattern(320, 240)));
    // Loading clears the history in both directions, although the working picture on screen is
    // kept.
    QVERIFY(!undo->isEnabled() && !redo->isEnabled());
    QCOMPARE(working(), kept);
}

void MainWindowTest::shiftKeepsTheStampShape_data()
{
    QTest::addColumn<bool>("shift");
    QTest::addColumn<bool>("turned");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QSize>("frame");
    // From (10, 10): the mouse spans 101 x 51 or 31 x 191 pixels.
    QTest::newRow("free") << false << false << QPoint(110, 60) << QSize(101, 51);
    // The frame grows to take in the mouse rather than shrink: 51 high would need a width of 40,
    // so the 101 across decide and the height becomes 129.6, rounded to 130.
    QTest::newRow("shift, wide drag") << true << false << QPoint(110, 60) << QSize(101, 130); // 101 * 163 / 127
    QTest::newRow("shift, tall drag") << true << false << QPoint(40, 200) << QSize(149, 191); // 191 * 127 / 163
    QTest::newRow("shift, Roteren") << true << true << QPoint(110, 60) << QSize(101, 79);     // 101 * 127 / 163
}

// Checks the frame in the middle of the drag, since it disappears on release.
void MainWindowTest::shiftKeepsTheStampShape()
{
    QFETCH(bool, shift);
    QFETCH(bool, turned);
    QFETCH(QPoint, to);
    QFETCH(QSize, frame);
    openThroughMenu(*main, fixture("huis.bmp", pattern(640, 480)));
    if (turned)
        menuItem(*main, "FlipRotatie")->trigger();
    auto *pic = child<PictureBox>("Pic");
    const Qt::KeyboardModifiers modifiers = shift ? Qt::ShiftModifier : Qt::NoModifier;
    // Shift goes along with all three events, as it would when held down.
    sendMouse(pic, QEvent::MouseButtonPress, QPoint(10, 10), Qt::LeftButton, Qt::LeftButton, modifiers);
    sendMouse(pic, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
    QCOMPARE(child<LayerShape>("Layer")->geometry(), QRect(QPoint(10, 10), frame));
    sendMouse(pic, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
    // Whatever the shape of the frame, the working picture keeps its size.
    QCOMPARE(working().size(), QSize(127, 163));
}

void MainWindowTest::dragShowsTheSelectionsPhotoPixels_data()
{
    QTest::addColumn<int>("zoomIndex");
    QTest::addColumn<QString>("shown");
    // A 127 x 163 frame; the stamp of layout 1 prints 2.75 x 3.60 cm (1.083 x 1.417 inch):
    // 163 / 1.417 = 115 and 1630 / 1.417 = 1150 pixels per inch, the smaller of across and down;
    // the sharp stamp is rendered at no more than 600 of them.
    QTest::newRow("100%") << 10 << "Selectie 127 x 163 pixels, afdruk 115 ppi";
    // At 10% one pixel of the view stands for ten of the photo, so the frame of 127 x 163 covers
    // 1270 x 1630.
    QTest::newRow("10%: what prints") << 1 << "Selectie 1270 x 1630 pixels, afdruk 600 ppi";
}

// Reads the status line while the button is still down; the drag is not finished here.
void MainWindowTest::dragShowsTheSelectionsPhotoPixels()
{
    QFETCH(int, zoomIndex);
    QFETCH(QString, shown);
    // At 10% this photo is shown as 160 x 180, so the frame of 127 x 163 still lies within it.
    openThroughMenu(*main, fixture("groot.bmp", pattern(1600, 1800)));
    zoom(zoomIndex);
    auto *pic = child<PictureBox>("Pic");
    sendMouse(pic, QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton, Qt::LeftButton);
    sendMouse(pic, QEvent::MouseMove, QPoint(126, 162), Qt::NoButton, Qt::LeftButton);
    QVERIFY(main->printer().resolution() >= 1150); // the printer is not what caps it
    QCOMPARE(info(), shown);
}

// Enlarges the window by 300 x 200, checks where the controls went and what the view shows, and
// shrinks it back to its smallest size, where the first layout must return.
void MainWindowTest::aLargerWindowShowsMoreOfThePhoto()
{
    const char *controls[] = {"Pic", "Layer", "VScroll1", "HScroll1", "Orgineel", "Label4", "InfoLabel", "KlokLabel"};
    // The places at the starting size; the checks below are expressed as shifts from these.
    QMap<QString, QRect> first;
    for (const char *name : controls)
        first.insert(name, child<QWidget>(name)->geometry());
    QVERIFY(main->maximumSize().width() > 2000 && main->maximumSize().height() > 2000);
    // The smallest size is the starting size, so the window can grow but the first layout is never
    // squeezed.
    QCOMPARE(main->minimumSize(), QSize(693, 461));
    const QImage picture = pattern(1600, 1200);
    openThroughMenu(*main, fixture("groot.bmp", picture));
    vScroll()->setValue(500);

    main->resize(main->size() + QSize(300, 200));
    // The view takes all of the extra room, 480 + 300 by 360 + 200, and keeps its corner.
    QTRY_COMPARE(child<QWidget>("Pic")->geometry(), QRect(15, 15, 780, 560));
    QCOMPARE(view().size(), QSize(780, 560));
    QCOMPARE(vScroll()->value(), 500);                               // the view still starts where it did
    QCOMPARE(view().pixel(779, 559), picture.pixel(779, 500 + 559)); // at 100 %
    QCOMPARE(hScroll()->maximum(), 1600 - 780);
    QCOMPARE(vScroll()->maximum(), 1200 - 560);
    // Moves right with the edge of the view and gets 200 longer at its lower end; the horizontal
    // bar below does the same the other way round.
    QCOMPARE(vScroll()->geometry(), first["VScroll1"].translated(300, 0).adjusted(0, 0, 0, 200));
    QCOMPARE(hScroll()->geometry(), first["HScroll1"].translated(0, 200).adjusted(0, 0, 300, 0));
    for (const char *beside : {"Orgineel", "Label4"})
        QCOMPARE(child<QWidget>(beside)->geometry(), first[beside].translated(300, 0));
    // Compares the position alone and leaves the label's size open.
    QCOMPARE(child<QWidget>("InfoLabel")->pos(), first["InfoLabel"].topLeft() + QPoint(0, 200));
    QCOMPARE(child<QWidget>("KlokLabel")->geometry(), first["KlokLabel"].translated(300, 200));

    // A stamp cut where the first window had no view.
    hScroll()->setValue(100);
    vScroll()->setValue(0);
    // Starts at column 600 and row 380, both outside the first view of 480 x 360. Scrolled by 100,
    // view column 600 is photo column 700.
    drag(child<PictureBox>("Pic"), QPoint(600, 380), QPoint(726, 542));
    QCOMPARE(working(), picture.copy(700, 380, 127, 163));
    // Passend fits the photo into the larger view: 560 / 1200 of it, 46 %.
    menuItem(*main, "SizeFit")->trigger();
    // 560 / 1200 is 46.67%, which the text cuts off to 46. Across, 780 / 1600 = 48.75% would fit,
    // so the height decides.
    QVERIFY2(info().startsWith("Zoomformaat : 46%"), qPrintable(info()));

    main->resize(main->minimumSize());
    QTRY_COMPARE(child<QWidget>("Pic")->geometry(), first["Pic"]);
    // Layer has been moved by the drag and InfoLabel is left out as before; the others must be
    // back exactly.
    for (const char *name : controls)
        if (QLatin1String(name) != QLatin1String("Layer") && QLatin1String(name) != QLatin1String("InfoLabel"))
            QCOMPARE(child<QWidget>(name)->geometry(), first[name]);
    QCOMPARE(view().size(), QSize(480, 360));
}

// Supplies main(), which makes the application and runs the class. The tests defined below it take
// part as well, because the class above declares them; the .moc include supplies the meta-object
// code for the Q_OBJECT classes of a .cpp file.
QTEST_MAIN(MainWindowTest)
#include "tst_mainwindow.moc"

void MainWindowTest::fitShowsTheWholePhotoAndSelectsAsAnyZoom()
{
    // Four flat quarters, so that every zoom shows their colours exactly.
    QImage picture(2000, 1000, QImage::Format_RGB32);
    // Indexed by row and then column: [0][1] is the upper right quarter.
    const QRgb quarters[2][2] = {{qRgb(200, 30, 30), qRgb(30, 200, 30)}, {qRgb(30, 30, 200), qRgb(220, 220, 40)}};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            picture.setPixel(x, y, quarters[y / 500][x / 1000]);
    openThroughMenu(*main, fixture("breed.bmp", picture));
    main->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    QVERIFY(menuItem(*main, "SizeProcent", 10)->isChecked());

    // 480 / 2000 = 24 %: 480 x 240 pixels, the whole width of the view.
    QTest::keySequence(main.get(), QKeySequence(Qt::CTRL | Qt::Key_9));
    QCOMPARE(info(), QStringLiteral("Zoomformaat : 24%  /  Picture : 480 x 240 pixels"));
    QVERIFY(menuItem(*main, "SizeFit")->isChecked());
    // All the steps share one object name, so this finds the whole set; while Passend is on, none
    // of them may be checked.
    for (QAction *step : main->findChildren<QAction *>("SizeProcent"))
        QVERIFY(!step->isChecked());
    QCOMPARE(hScroll()->maximum(), 0);
    QCOMPARE(vScroll()->maximum(), 0);
    // The photo's halved copies are made in the background: the view is complete once they are in.
    QTRY_VERIFY_WITH_TIMEOUT(view().pixel(477, 2) == quarters[0][1] && view().pixel(477, 237) == quarters[1][1], 5000);
    // Taken after the wait, so the coarser picture shown in the meantime is not what gets
    // compared.
    const QImage shown = view();
    QCOMPARE(shown.pixel(2, 2), quarters[0][0]);
    QCOMPARE(shown.pixel(477, 2), quarters[0][1]);
    QCOMPARE(shown.pixel(2, 237), quarters[1][0]);
    QCOMPARE(shown.pixel(477, 237), quarters[1][1]);
    // The photo fills 240 of the 360 rows, so row 300 lies under it.
    QCOMPARE(shown.pixel(240, 300), qRgb(128, 128, 128)); // below the photo, the view's grey

    // A stamp framed here is cut from what the view shows, as at any zoom:
    // across the middle of the photo, four quarters.
    drag(child<PictureBox>("Pic"), QPoint(177, 40), QPoint(303, 202));
    QCOMPARE(working(), shown.copy(177, 40, 127, 163));
    QCOMPARE(working().pixel(0, 0), quarters[0][0]);
    QCOMPARE(working().pixel(126, 162), quarters[1][1]);

    // The steps go on from the zoom that fits.
    QTest::keySequence(main.get(), QKeySequence(Qt::CTRL | Qt::Key_Plus));
    // From 24% the next step up is 30%, index 3; from the same zoom the next one down is 20%,
    // index 2.
    QVERIFY(menuItem(*main, "SizeProcent", 3)->isChecked());
    QTest::keySequence(main.get(), QKeySequence(Qt::CTRL | Qt::Key_9));
    QTest::keySequence(main.get(), QKeySequence(Qt::CTRL | Qt::Key_Minus));
    QVERIFY(menuItem(*main, "SizeProcent", 2)->isChecked());
    QVERIFY(info().startsWith("Zoomformaat : 20%"));

    // A photo that fits at a step keeps Passend checked, and the next photo opens at 100 %.
    QTest::keySequence(main.get(), QKeySequence(Qt::CTRL | Qt::Key_9));
    openThroughMenu(*main, fixture("klein.bmp", pattern(240, 120)));
    QVERIFY(menuItem(*main, "SizeProcent", 10)->isChecked());
    main->activateWindow(); // back from the open dialog
    QVERIFY(QTest::qWaitForWindowActive(main.get()));
    QTest::keySequence(main.get(), QKeySequence(Qt::CTRL | Qt::Key_9));
    // Passend enlarges too: 480 / 240 = 2 across and 360 / 120 = 3 down, and the smaller of the
    // two, 200%, applies.
    QCOMPARE(info(), QStringLiteral("Zoomformaat : 200%  /  Picture : 480 x 240 pixels"));
    QVERIFY(menuItem(*main, "SizeFit")->isChecked());
    // The zoom equals the 200% step, yet the mark stays with Passend, which is what was chosen.
    QVERIFY(!menuItem(*main, "SizeProcent", 20)->isChecked());
}

// Opens the guide, checks its place in the menu, its topics and its pictures, and opens it a
// second time.
void MainWindowTest::handbookShowsItsPictures()
{
    // Help / Handleiding comes after the described items and opens a guide
    // beside the window, with pictures the program draws.
    const QList<QAction *> items = child<QMenu>("Help")->actions();
    QCOMPARE(items.last(), menuItem(*main, "HelpHandbook"));
    QVERIFY(items.indexOf(menuItem(*main, "HelpKorvel")) < items.indexOf(menuItem(*main, "HelpHandbook")));
    QCOMPARE(menuItem(*main, "HelpHandbook")->text(), QStringLiteral("Handleiding"));
    menuItem(*main, "HelpHandbook")->trigger();
    // The guide is a child of the main window and exists as soon as trigger() returns; being
    // non-modal, it needs no handler to close it.
    auto *guide = main->findChild<QDialog *>("Handleiding");
    QVERIFY(guide);
    QTRY_VERIFY(guide->isVisible());
    QVERIFY(!guide->isModal());
    QCOMPARE(guide->windowTitle(), QStringLiteral("Handleiding"));
    auto *text = guide->findChild<QTextBrowser *>();
    QVERIFY(text);
    const QString html = text->toHtml();
    for (const char *topic :
         {"Passend", "Zegel bewaren", "Scherp afdrukken", "PDF", "Ontwerp opslaan", "Ongedaan maken"})
        QVERIFY2(html.contains(QLatin1String(topic)), topic);
    int pictures = 0;
    for (const char *name : {"selecteren", "bewerken", "passend", "layouts", "bak"}) {
        const QString url = QStringLiteral("vellora:") + QLatin1String(name);
        QVERIFY2(html.contains(url), name);
        // Asks the document for the picture behind the address, as the text does when it is laid
        // out. An address without a picture gives a null image, which fails below.
        const QImage picture = text->document()->resource(QTextDocument::ImageResource, QUrl(url)).value<QImage>();
        QVERIFY2(!picture.isNull() && picture.width() > 200, name);
        // A drawing, not an empty frame: many colours.
        QSet<QRgb> colours;
        // Every third pixel each way is enough to count colours and looks at a ninth of the
        // picture.
        for (int y = 0; y < picture.height(); y += 3)
            for (int x = 0; x < picture.width(); x += 3)
                colours.insert(picture.pixel(x, y));
        QVERIFY2(colours.size() > 50, name);
        ++pictures;
    }
    QCOMPARE(pictures, 5);
    // Asked again, the same guide comes forward.
    menuItem(*main, "HelpHandbook")->trigger();
    // A second dialog of this name would mean that the guide was built again instead of brought
    // forward.
    QCOMPARE(main->findChildren<QDialog *>("Handleiding").size(), 1);
}
