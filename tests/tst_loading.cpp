// Opening pictures that are damaged, hostile or just slow, through the File
// menu: each is loaded, loaded with a warning, or refused with a reason, in
// bounded time and memory, and the window keeps answering meanwhile.
#include "HostileFiles.h"
#include "LoadHold.h"
#include "MainWindowFixtures.h"
#include "PhotoFormats.h"
#include "app/CommandLine.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "picture/BackgroundLoad.h"
#include "picture/LayerShape.h"
#include "picture/PictureBox.h"
#include "stamp/DesignFile.h"
#include "stamp/StampTray.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QScrollBar>
#include <QSemaphore>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <condition_variable>
#include <mutex>
#include <sys/stat.h>
#include <thread>

using namespace Fixtures;
using namespace HostileFiles;

namespace {

// Ends the whole test program when the interface thread stops answering,
// which no timeout inside that thread could notice.
class FreezeWatch
{
public:
    // Starts the watch at once, on a thread of its own, for as long as the object lives. The text
    // is kept as a pointer and read when the time runs out, so it must outlive the watch; the
    // callers pass string literals.
    explicit FreezeWatch(const char *what, int seconds = 20)
        : m_thread([this, what, seconds] {
              std::unique_lock lock(m_mutex);
              // The predicate is tested before the first wait as well as after each wake-up. A
              // destructor that sets m_finished before this thread has begun to wait is therefore
              // noticed at once, and its notify cannot be missed. A false result means that the
              // time ran out with the flag still unset.
              if (!m_done.wait_for(lock, std::chrono::seconds(seconds), [this] { return m_finished; })) {
                  std::fprintf(stderr, "FAIL: the window froze: %s\n", what);
                  // A QtTest failure could not be acted on here, since the thread that runs the
                  // tests is the one that hangs. Aborting runs no destructors, so temporary
                  // folders stay behind.
                  std::abort();
              }
          })
    {}
    // Reached when the watched scope ends, also when a failed check returns early from the test.
    // The join has to come before the members go: a std::thread destroyed while still joinable
    // ends the program.
    ~FreezeWatch()
    {
        {
            // The inner scope gives up the mutex before the notify, so the woken thread can take
            // it straight away.
            std::lock_guard lock(m_mutex);
            m_finished = true;
        }
        m_done.notify_one();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    // Read and written under m_mutex.
    bool m_finished = false;
    // Declared last so that the mutex, the condition and the flag exist before the thread starts
    // using them.
    std::thread m_thread;
};

} // namespace

// Each test gets a new window that has already loaded eerst.bmp, but dir, settingsDir and the
// settings file last for the whole run. Files written by one test are still there in the next, and
// a name used again is overwritten. init() writes eerst.bmp afresh, which lets a test replace or
// remove it.
class LoadingTest : public QObject
{
    Q_OBJECT
private:
    // Replaced halfway by tests that need a window as at program start. Pointers got from
    // findChild belong to the window they came from and end with it.
    std::unique_ptr<MainWindow> main;
    QTemporaryDir dir;
    QTemporaryDir settingsDir;
    // Answers every message box of a test and keeps its text; stopped after each test.
    QTimer messageAnswerer;
    // In the order the boxes appeared and emptied by init(), so a test that expects a second
    // message waits for a size of 2 unless it clears the list itself.
    QStringList messages;

    // The caption is the text of a menu entry: "eerst.bmp / W x H pixels" for a loaded picture,
    // "*.*" when there is none.
    QString caption() const { return menuItem(*main, "NaamBestand")->text(); }
    QString info() const { return main->findChild<QLabel *>("InfoLabel")->text(); }
    bool editEnabled() const { return menuEnabled("Edit"); }
    // The name has to be the object name of a menu in the window, as findChild gives null for an
    // unknown one. The state is read from the menu's own action, the entry that opens it.
    bool menuEnabled(const char *name) const { return main->findChild<QMenu *>(name)->menuAction()->isEnabled(); }
    // Replaces a file of the same name, since WriteOnly truncates. The QFile closes as the
    // function returns, so the bytes are written out before the caller uses the path.
    QString write(const QString &name, const QByteArray &bytes)
    {
        QFile file(dir.filePath(name));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
        return file.fileName();
    }
private slots:
    void initTestCase()
    {
        failOnUnexpectedWindows();
        prepareApplication(*qApp);
        // Remembered folders go to a settings file of this run only.
        QVERIFY(settingsDir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir.path());
        QVERIFY(dir.isValid());
        messageAnswerer.setInterval(5);
        // A modal box runs an event loop of its own inside the call that shows it, and timers keep
        // firing there. That is how a box gets closed from the same thread that waits for it. File
        // dialogs fail the cast and are left to the handlers the tests set up.
        connect(&messageAnswerer, &QTimer::timeout, this, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                messages << box->text();
                box->accept();
            }
        });
    }
    void init()
    {
        main = std::make_unique<MainWindow>();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        // Emptied before the timer starts, so texts from the previous test do not count in this
        // one.
        messages.clear();
        messageAnswerer.start();
        openThroughMenu(*main, write("eerst.bmp", encoded(photo(), "bmp")), Opening::DontWait);
        // Both conditions are needed: the tests compare against a picture that is in place and
        // against a window that has finished loading.
        QTRY_VERIFY(main->pictureLoaded() && !main->isLoading());
    }
    void cleanup()
    {
        checkAnswers();
        messageAnswerer.stop();
        main.reset();
    }

    void eachFileLoadsOrIsRefusedWithAReason_data();
    void eachFileLoadsOrIsRefusedWithAReason();
    void windowAnswersWhileAFileLoadsAndEscapeAbandonsIt();
    void aNewLoadAbandonsTheRunningOne();
    void photosAreShownUpright_data();
    void photosAreShownUpright();
    void commandLineNamingNoPictureLeavesTheBannerAndSaysWhy();
    void firstLookActsAsTheLoadedPicture();
    void firstLookGivesWayWhenTheLoadFailsOrIsCalledOff();
    void wholePictureIsDrawnAtOnceWhileItsHalvedCopiesCome();
    void noStampIsCutWhileAPhotoLoadsWithNothingToShow();
    void scrollingPastTheFirstLookFillsInFromAReducedWhole();
    void firstRowsShowWhileTheRestDecodes_data();
    void firstRowsShowWhileTheRestDecodes();
    void aPhotoSetAsideForALoadComesBackWhenItComesToNothing();
    void escapeAfterASecondPhotoBringsBackTheFirst();
    void aPhotoSetAsideWhoseFileChangesMeanwhileIsSaidToBeGone_data();
    void aPhotoSetAsideWhoseFileChangesMeanwhileIsSaidToBeGone();
    void turnedAndProgressivePhotosShowACoarseWholeFirst();
    void droppedFilesOpenAndOtherDropsAreRefused();
    void dialogsListPicturesOfAnyCaseAndRememberTheirFolders();
    void pipesNeitherFreezeTheDialogNorTheLoad();
};

// Every row goes through the same check. The rows fall into three groups: files that load, files
// that load with a note about damage, and files that are refused with a message.
void LoadingTest::eachFileLoadsOrIsRefusedWithAReason_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("outcome"); // "loaded", "warning" or the words the refusal must hold

    const QByteArray jpeg = encoded(photo(), "jpeg");
    const QByteArray png = encoded(photo(), "png");
    const QByteArray gif = HostileFiles::gif(photo());
    QByteArray corruptJpeg = jpeg;
    // Overwrites 40 bytes from the middle on and leaves the length as it was: in a file of 20000
    // bytes these are bytes 10000 to 10039. The file is damaged inside, not cut short.
    for (qsizetype i = jpeg.size() / 2; i < jpeg.size() / 2 + 40; ++i)
        corruptJpeg[i] = char(0xd3); // a restart marker in the wrong place
    QByteArray corruptPng = png;
    // indexOf finds the first letter of the chunk type and the data starts 4 bytes later, so this
    // is the 27th byte of the compressed data. An exclusive or with a value other than zero is
    // sure to change it.
    corruptPng[png.indexOf("IDAT") + 30] ^= 0x55; // the compressed data no longer inflates

    QTest::newRow("jpeg") << "foto.jpg" << jpeg << "loaded";
    QTest::newRow("progressive jpeg") << "foto.jpg" << encoded(photo(), "jpeg", true) << "loaded";
    QTest::newRow("png") << "foto.png" << png << "loaded";
    QTest::newRow("gif") << "foto.gif" << gif << "loaded";
    QTest::newRow("bmp") << "foto.bmp" << encoded(photo(), "bmp") << "loaded";
    // The name says GIF and the bytes say JPEG; that this loads shows that the extension does not
    // settle the format.
    QTest::newRow("jpeg behind a .gif name") << "foto.gif" << jpeg << "loaded";
    const QByteArray webp = PhotoFormats::webp(photo(), {"-q", "80"});
    // The last argument is the colour channel, so pixel (10, 20) holds 10, 30 and 50 in channels
    // 0, 1 and 2. The channels differ, except in the top row.
    const QByteArray tiff = PhotoFormats::tiff({.compression = COMPRESSION_LZW}, 320, 240,
                                               [](int, int x, int y, int c) { return (x + y * c) % 256; });
    const QByteArray heic = PhotoFormats::heif(photo(), {"-q", "80"});
    QTest::newRow("heic") << "telefoon.heic" << heic << "loaded";
    QTest::newRow("heic cut short") << "half.heic" << truncated(heic, 0.6) << "beschadigd";
    QTest::newRow("webp") << "foto.webp" << webp << "loaded";
    QTest::newRow("tiff") << "scan.tif" << tiff << "loaded";
    QTest::newRow("webp cut short") << "half.webp" << truncated(webp, 0.6) << "beschadigd";
    QTest::newRow("tiff cut short") << "half.tif" << truncated(tiff, 0.6) << "beschadigd";
    // 16384 x 16384 is some 268 million pixels, and the 100000 x 100000 of the next row is 10 000
    // million, a number that no longer fits in 32 bits. Both have to be refused on the size they
    // state.
    QTest::newRow("webp 16384 x 16384") << "groot.webp" << PhotoFormats::webpHeader(16384, 16384) << "te groot";
    QTest::newRow("tiff 100000 x 100000") << "groot.tif" << PhotoFormats::tiffHeader(100000, 100000) << "te groot";
    // Repeating a scan upsets the progression, which the decoder reports.
    QTest::newRow("199 scans") << "lagen.jpg" << jpegWithScans(199) << "warning";
    // A small file that unpacks to 25 million pixels, about 100 MB at 4 bytes each. That is large
    // but allowed, so a high compression ratio alone is no ground for refusal.
    QTest::newRow("zlib bomb 5000 x 5000") << "bom.png" << zlibBombPng(5000, 5000) << "loaded";

    // A JPEG, GIF or BMP that breaks off still counts as loaded, with a note about the damage. The
    // same cut in a HEIC, WebP, TIFF or PNG is a refusal, so the expected outcome depends on the
    // format.
    QTest::newRow("jpeg cut short") << "half.jpg" << truncated(jpeg, 0.6) << "warning";
    QTest::newRow("jpeg with corrupt data") << "kapot.jpg" << corruptJpeg << "warning";
    QTest::newRow("gif cut short") << "half.gif" << truncated(gif, 0.6) << "warning";
    QTest::newRow("bmp cut short") << "half.bmp" << truncated(encoded(photo(), "bmp"), 0.6) << "warning";

    // With the row of 199 scans this brackets the limit: that many still load, 10000 do not.
    QTest::newRow("10000 scans") << "lagen.jpg" << jpegWithScans(10000) << "lagen";
    // The expected words say that the chunk is larger than the whole file: the stated length is
    // held against the file's size.
    QTest::newRow("png chunk of 2 GiB") << "blok.png" << pngWithGiantChunk() << "groter dan het hele bestand";
    QTest::newRow("bmp 2000000 x 2000000") << "groot.bmp" << bmpHeader(2000000, 2000000) << "te groot";
    QTest::newRow("gif screen 65535 x 65535") << "groot.gif" << gifWithScreen(65535, 65535) << "te groot";
    // 100 million pixels of four 16-bit channels would take 800 MB once decoded, so the depth of
    // the samples adds to the cost as well as the pixel count.
    QTest::newRow("16-bit png of 100 megapixels")
        << "diep.png" << pngHeader(10000, 10000, 16) + pngChunk("IEND", {}) << "te groot";
    QTest::newRow("text behind a .jpg name") << "brief.jpg" << QByteArray("Beste Jan,\n") << "geen afbeelding";
    QTest::newRow("empty file") << "leeg.jpg" << QByteArray() << "leeg";
    // Qt's PNG decoder gives up on missing or broken data.
    QTest::newRow("png cut short") << "half.png" << truncated(png, 0.6) << "beschadigd";
    QTest::newRow("png with corrupt data") << "kapot.png" << corruptPng << "beschadigd";
    QTest::newRow("jpeg header only") << "kop.jpg" << truncated(jpeg, 0.05) << "beschadigd";
}

// A refused file must leave the caption and the status line as they were; an accepted one must
// change the caption and raise no message box. Either way the window ends up usable again.
void LoadingTest::eachFileLoadsOrIsRefusedWithAReason()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, outcome);
    const QString path = write(name, bytes);
    const QString captionBefore = caption();
    const QString infoBefore = info();
    const bool refusal = outcome != "loaded" && outcome != "warning";

    openThroughMenu(*main, path, Opening::DontWait);
    // The limit is part of the test: no file in the table may keep the window loading for longer
    // than 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading(), 10000);

    if (refusal) {
        // The text arrives through the timer that answers the boxes, which need not have run yet
        // when loading ends, hence another wait.
        QTRY_COMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains(name) && messages[0].contains(outcome), qPrintable(messages[0]));
        QCOMPARE(caption(), captionBefore);
        QCOMPARE(info(), infoBefore);
    } else {
        // The timer ticks every 5 ms, so 20 ms gives it time to catch a box that should not be
        // there before the list is checked for being empty.
        QTest::qWait(20);
        QVERIFY2(messages.isEmpty(), qPrintable(messages.join('|')));
        QVERIFY2(caption().startsWith(name + " / "), qPrintable(caption()));
        // Compared as two truth values, so it fails both when a damaged file lacks the note and
        // when a sound file carries it.
        QCOMPARE(info().contains("Let op: bestand beschadigd"), outcome == "warning");
    }
    QVERIFY(editEnabled());
    // Override cursors form a stack in Qt. A null result shows that each one set for the load has
    // been taken off again.
    QCOMPARE(QApplication::overrideCursor(), nullptr);
}

// Two things are shown in turn: that the interface thread keeps running during a decode, and that
// an abandoned decode has no effect when it ends later.
void LoadingTest::windowAnswersWhileAFileLoadsAndEscapeAbandonsIt()
{
    // 100 megapixels take a good second to decode, far longer than a tick of the clock.
    const QString path = write("traag.png", zlibBombPng(10000, 10000));
    const QImage shown = main->backPic();
    const QString captionBefore = caption();
    const QString infoBefore = info();
    auto *clock = main->findChild<QLabel *>("KlokLabel");
    // Emptied so that text found here later can only have been put there by a tick during the
    // load.
    clock->setText(QString());

    {
        // However fast this machine decodes, the whole picture waits until
        // the window has been seen answering: the clock ticks a second apart.
        LoadHold whole;
        openThroughMenu(*main, path, Opening::DontWait);
        QVERIFY(main->isLoading());
        // The open dialog had the focus. The key press below is meant for the window, so the
        // window has to be active again first.
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        QVERIFY(!editEnabled());
        QVERIFY(QApplication::overrideCursor());
        QCOMPARE(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        QVERIFY(info().contains("traag.png"));
        QTRY_VERIFY_WITH_TIMEOUT(!clock->text().isEmpty(), 2000); // the clock ticks on
        QVERIFY(main->isLoading());

        QTest::keyClick(main.get(), Qt::Key_Escape);
        // Checked without waiting: Escape frees the window at once, while the decode itself is
        // still held back.
        QVERIFY(!main->isLoading());
        QCOMPARE(caption(), captionBefore);
        QCOMPARE(info(), infoBefore);
        QVERIFY(editEnabled());
        QCOMPARE(QApplication::overrideCursor(), nullptr);
    }
    // This wait stands outside the scope of the hold, which would otherwise keep the decode from
    // ending. Only with no thread left can the checks below show that a late result was thrown
    // away.
    QTRY_COMPARE_WITH_TIMEOUT(BackgroundLoad::runningThreads(), 0, 20000); // the abandoned decode has ended
    QCOMPARE(main->backPic(), shown);
    QCOMPARE(caption(), captionBefore);
    QVERIFY(messages.isEmpty());
}

// The second file is a BMP, which loses nothing, so the picture can be compared exactly. It is
// compared twice: when its own load ends, and again after the abandoned thread has finished, when
// a stale result could have replaced it.
void LoadingTest::aNewLoadAbandonsTheRunningOne()
{
    openThroughMenu(*main, write("traag.png", zlibBombPng(10000, 10000)), Opening::DontWait);
    QVERIFY(main->isLoading());
    const QImage next = photo(200, 100);
    openThroughMenu(*main, write("volgende.bmp", encoded(next, "bmp")), Opening::DontWait);
    QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading(), 5000);
    QCOMPARE(main->backPic(), next);
    QTRY_COMPARE_WITH_TIMEOUT(BackgroundLoad::runningThreads(), 0, 20000);
    QCOMPARE(main->backPic(), next);
    QVERIFY(caption().startsWith("volgende.bmp / 200 x 100"));
}

// Opening a pipe for reading blocks until something opens it for writing, and here nothing does.
// Code that looks into the pipe in the dialog or in the load would hang for good, so both parts
// run under a FreezeWatch.
void LoadingTest::pipesNeitherFreezeTheDialogNorTheLoad()
{
    const QString folder = dir.filePath("pijpen");
    QVERIFY(QDir().mkpath(folder));
    const QString pipe = folder + "/wachtrij";
    QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString picture = folder + "/foto.bmp";
    QVERIFY(photo(120, 90).save(picture, "BMP"));

    {
        FreezeWatch watch("listing a folder with a pipe in the open dialog");
        // A failed QVERIFY inside the lambda returns from the lambda alone. The flag is set near
        // its end and checked outside, so the test also notices a lambda that stopped early or was
        // not called.
        bool listed = false;
        whenDialogOpens([&](QWidget *dialog) {
            // Look into the folder as a person would, then pick the picture.
            auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
            auto *model = fileDialog->findChild<QFileSystemModel *>();
            QVERIFY(model);
            // Connected before the folder is set, as the signal could otherwise come before anyone
            // listens.
            QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
            fileDialog->setDirectory(folder);
            fileDialog->setViewMode(QFileDialog::Detail);
            // Selecting the pipe in the detailed view makes the dialog deal with that entry
            // itself, not just with the folder around it.
            fileDialog->selectFile(pipe);
            QTRY_VERIFY_WITH_TIMEOUT(loaded.contains(QVariantList{folder}), 10000);
            QTRY_COMPARE(model->rowCount(model->index(folder)), 2); // the pipe and the picture, listed
            listed = true;
            typeFileName(dialog, picture);
        });
        // Returns once the dialog has closed, so the handler above must be set up before this line
        // and has run by the next.
        menuItem(*main, "FileLoad")->trigger();
        QVERIFY(listed);
        QTRY_VERIFY(!main->isLoading());
        QVERIFY(caption().startsWith("foto.bmp / 120 x 90"));
    }

    // The next dialog does not start in that folder again.
    QString startedIn;
    whenDialogOpens([&startedIn](QWidget *dialog) {
        startedIn = qobject_cast<QFileDialog *>(dialog)->directory().absolutePath();
        cancel(dialog);
    });
    menuItem(*main, "FileLoad")->trigger();
    // Without this check a handler that did not run would leave the text empty, and an empty text
    // differs from the folder too.
    QVERIFY(!startedIn.isEmpty());
    QVERIFY(startedIn != QDir(folder).absolutePath());

    // The pipe itself is refused without reading from it.
    {
        FreezeWatch watch("opening a pipe");
        openThroughMenu(*main, pipe, Opening::DontWait);
        QTRY_VERIFY(!main->isLoading());
        QTRY_COMPARE(messages.size(), 1);
        QVERIFY2(messages[0].contains("geen gewoon bestand"), qPrintable(messages[0]));
    }
}

void LoadingTest::photosAreShownUpright_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QSize>("shown");
    QTest::addColumn<QPoint>("topLeftFrom"); // the stored pixel that shows at the top left
    QTest::addColumn<QString>("openedFrom"); // the open dialog, or the command line in one of its forms
    QTest::newRow("upright") << 1 << QSize(320, 240) << QPoint(0, 0) << "dialog";
    // Orientation 6 asks for a quarter turn clockwise: 320 x 240 becomes 240 x 320, and the stored
    // bottom left pixel (0, 239) moves to the top left. Orientation 8 turns the other way and
    // brings the stored top right (319, 0) there.
    QTest::newRow("turned clockwise") << 6 << QSize(240, 320) << QPoint(0, 239) << "dialog";
    QTest::newRow("turned anticlockwise") << 8 << QSize(240, 320) << QPoint(319, 0) << "dialog";
    QTest::newRow("clockwise, vellora PHOTO OTHER") << 6 << QSize(240, 320) << QPoint(0, 239) << "path";
    QTest::newRow("anticlockwise, vellora file:///PHOTO") << 8 << QSize(240, 320) << QPoint(319, 0) << "url";
}

// The orientation has to count both for the picture and for the size in the caption, whether the
// file comes from the dialog, as a path or as a file URL.
void LoadingTest::photosAreShownUpright()
{
    QFETCH(int, orientation);
    QFETCH(QSize, shown);
    QFETCH(QPoint, topLeftFrom);
    QFETCH(QString, openedFrom);
    const QImage stored = photo(320, 240);
    const QString path = write("telefoon.jpg", jpegWithOrientation(stored, orientation));
    if (openedFrom == "dialog") {
        openThroughMenu(*main, path, Opening::DontWait);
    } else {
        // As the program starts: a new window, then what the command line names.
        main = std::make_unique<MainWindow>();
        main->show();
        const QString given = openedFrom == "url" ? QUrl::fromLocalFile(path).toString() : path;
        // A second picture is named as well, and the caption check below shows that the first one
        // is the one opened.
        main->loadFile(CommandLine::read({"vellora", given, write("tweede.bmp", encoded(photo(), "bmp"))}).file);
    }
    QTRY_VERIFY(!main->isLoading());
    QVERIFY(caption().startsWith("telefoon.jpg / "));
    QCOMPARE(main->backPic().size(), shown);
    QVERIFY(caption().endsWith(QStringLiteral("%1 x %2 pixels").arg(shown.width()).arg(shown.height())));
    // One corner is enough to tell the turns apart. With red rising across and green rising
    // downwards, the stored corners have red and green near 0 and 0, 0 and 253, or 254 and 0. The
    // margin of 16 leaves room for JPEG loss.
    const QRgb expected = stored.pixel(topLeftFrom), seen = main->backPic().pixel(0, 0);
    QVERIFY2(qAbs(qRed(seen) - qRed(expected)) < 16 && qAbs(qGreen(seen) - qGreen(expected)) < 16,
             qPrintable(QStringLiteral("%1 instead of %2").arg(seen, 0, 16).arg(expected, 0, 16)));
}

// Follows one load from first look to whole picture. The hold has to exist before the file is
// opened, as it keeps the whole from arriving while the window is examined.
void LoadingTest::firstLookActsAsTheLoadedPicture()
{
    auto *pic = main->findChild<PictureBox *>("Pic");
    const QString big = write("groot.jpg", encoded(photo(4000, 3000), "jpg"));
    const QImage workingBefore = main->workingPicture();
    LoadHold hold;
    openThroughMenu(*main, big, Opening::DontWait);
    QTRY_VERIFY(main->showingFirstLook());

    // While the whole still decodes, the window is that of the loaded picture.
    QVERIFY(main->isLoading());
    QCOMPARE(caption(), QStringLiteral("groot.jpg / 4000 x 3000 pixels"));
    QCOMPARE(info(), QStringLiteral("Selecteer met ingedrukte linker muisknop een willekeurige rechthoek ..."));
    QVERIFY(editEnabled() && menuEnabled("ZoomSize") && menuEnabled("Flip") && menuEnabled("FileSave"));
    QVERIFY(!menuItem(*main, "EditUndo")->isEnabled());
    QVERIFY(QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::BusyCursor);
    const QImage firstLook = pic->image();
    const QRgb corner = firstLook.pixel(470, 350); // the picture's own pixel (470, 350) at 100 %
    // Red should be 470 * 255 / 4000 = 29 and green 350 * 255 / 3000 = 29, both rounded down. The
    // margin of 6 is for what JPEG compression changes.
    QVERIFY(qAbs(qRed(corner) - 470 * 255 / 4000) <= 6 && qAbs(qGreen(corner) - 350 * 255 / 3000) <= 6);

    // Zoomed out, the view shows the whole picture from a reduced decode: at
    // 10 % view pixel (x, y) stands for the picture's 10 x 10 block there,
    // whose mean red and green the gradient gives; beyond 400 x 300, grey.
    menuItem(*main, "SizeProcent", 1)->trigger();
    QCOMPARE(info(), QStringLiteral("Zoomformaat : 10%  /  Picture : 400 x 300 pixels"));
    // Grey marks what has not been filled in. The pixel waited for lies near the far corner of the
    // 400 x 300 picture, where the gradient has red and green around 252, so grey there cannot be
    // taken for picture.
    QTRY_VERIFY(pic->image().pixel(395, 295) != qRgb(128, 128, 128));
    QVERIFY(main->isLoading());
    const QImage zoomedOut = pic->image();
    for (const QPoint at : {QPoint(5, 5), QPoint(200, 20), QPoint(20, 150), QPoint(395, 295), QPoint(250, 100)}) {
        // The 4.5 is the mean of 0 to 9, the offsets within a block of ten. For view pixel (200,
        // 20) red is 2004.5 * 255 / 4000 = 127 and green 204.5 * 255 / 3000 = 17.
        const int red = int((10 * at.x() + 4.5) * 255 / 4000), green = int((10 * at.y() + 4.5) * 255 / 3000);
        const QRgb seen = zoomedOut.pixel(at);
        QVERIFY2(qAbs(qRed(seen) - red) <= 6 && qAbs(qGreen(seen) - green) <= 6,
                 qPrintable(QStringLiteral("at %1,%2: %3").arg(at.x()).arg(at.y()).arg(seen, 0, 16)));
    }
    // The first point lies just right of the 400 columns, the second just below the 300 rows, and
    // the third is the last pixel of the 480 x 360 view.
    for (const QPoint at : {QPoint(401, 10), QPoint(10, 301), QPoint(479, 359)})
        QCOMPARE(zoomedOut.pixel(at), qRgb(128, 128, 128));

    // A selection and a filter wait for the whole picture, and then give
    // what they give on a loaded one.
    drag(pic, QPoint(100, 60), QPoint(227, 223));
    main->findChild<QMenu *>("Edit")->actions().first()->trigger(); // Grayscale
    QCOMPARE(main->workingPicture(), workingBefore);
    // The zoom changes while the drag and the filter are still waiting, so they have to be carried
    // out for the 10 % they were made at. The comparison with deferred further down depends on
    // this.
    menuItem(*main, "SizeProcent", 10)->trigger();
    QCOMPARE(pic->image(), firstLook);
    hold.release();
    QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading(), 20000);
    QCOMPARE(pic->image(), firstLook); // the whole swaps in unseen
    QCOMPARE(QApplication::overrideCursor(), nullptr);
    QCOMPARE(caption(), QStringLiteral("groot.jpg / 4000 x 3000 pixels"));
    const QImage deferred = main->workingPicture();
    QVERIFY(deferred != workingBefore);
    QVERIFY(menuItem(*main, "EditUndo")->isEnabled());

    // The same steps on the loaded picture, at the zoom of the first drag. The result must equal
    // the stamp that the waiting commands produced.
    menuItem(*main, "SizeProcent", 1)->trigger();
    drag(pic, QPoint(100, 60), QPoint(227, 223));
    main->findChild<QMenu *>("Edit")->actions().first()->trigger();
    QCOMPARE(main->workingPicture(), deferred);

    // Zoomed out when the whole comes, the view goes over to what the
    // complete picture shows at that zoom.
    LoadHold again;
    openThroughMenu(*main, write("tweede.jpg", encoded(photo(4000, 3000), "jpg")), Opening::DontWait);
    QTRY_VERIFY(main->showingFirstLook());
    menuItem(*main, "SizeProcent", 2)->trigger();
    again.release();
    QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading() && !main->showingFirstLook(), 20000);
    const QImage whenComplete = pic->image();
    // Leaving the zoom and coming back makes the view draw again from the complete picture, which
    // must give the same pixels as the view held when the whole came in.
    menuItem(*main, "SizeProcent", 10)->trigger();
    menuItem(*main, "SizeProcent", 2)->trigger();
    QCOMPARE(pic->image(), whenComplete);
    QVERIFY(messages.isEmpty());
}

// The window is recorded before the load and compared afterwards, for a load that is called off
// and for one that fails. A third load is then replaced by another photo.
void LoadingTest::firstLookGivesWayWhenTheLoadFailsOrIsCalledOff()
{
    auto *pic = main->findChild<PictureBox *>("Pic");
    auto *layer = main->findChild<LayerShape *>("Layer");
    const QImage viewBefore = pic->image(), workingBefore = main->workingPicture();
    const QString captionBefore = caption(), infoBefore = info();
    const QRect frameBefore = layer->geometry();
    QVERIFY(captionBefore.startsWith("eerst.bmp") && layer->isVisible());
    // Takes in the zoom and the scroll bars too, because the loop below zooms out on the first
    // look before the load comes to nothing.
    const auto expectWindowAsBefore = [&] {
        QVERIFY(!main->isLoading() && !main->showingFirstLook());
        QCOMPARE(pic->image(), viewBefore);
        QCOMPARE(layer->geometry(), frameBefore);
        QVERIFY(layer->isVisible());
        QCOMPARE(caption(), captionBefore);
        QCOMPARE(info(), infoBefore);
        QCOMPARE(main->workingPicture(), workingBefore);
        QVERIFY(menuItem(*main, "SizeProcent", 10)->isChecked());
        QVERIFY(!main->findChild<QScrollBar *>("HScroll1")->isEnabled() ||
                main->findChild<QScrollBar *>("HScroll1")->maximum() == 0);
    };

    // The order counts: calling off gives no message, so the failing load that follows can expect
    // a total of exactly 1.
    for (const bool escape : {true, false}) {
        const QString name = escape ? QStringLiteral("afgebroken.jpg") : QStringLiteral("vervangen.jpg");
        const QString path = write(name, encoded(photo(4000, 3000), "jpg"));
        LoadHold hold;
        openThroughMenu(*main, path, Opening::DontWait);
        QTRY_VERIFY(main->showingFirstLook());
        // A zoom, a selection and a filter are all made on the first look, so there is something
        // to put back and something waiting to be dropped.
        menuItem(*main, "SizeProcent", 2)->trigger();
        drag(pic, QPoint(10, 10), QPoint(200, 200));
        main->findChild<QMenu *>("Edit")->actions().first()->trigger();
        if (escape) {
            main->activateWindow(); // back from the open dialog
            QVERIFY(QTest::qWaitForWindowActive(main.get()));
            QTest::keyClick(main.get(), Qt::Key_Escape);
            QVERIFY(messages.isEmpty());
        } else {
            // The file changes under the load: the whole cannot be read.
            write(name, "geen afbeelding meer");
            hold.release();
            QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading(), 20000);
            QCOMPARE(messages.size(), 1);
            QVERIFY(messages.first().startsWith("\"vervangen.jpg\" kon niet geladen worden."));
        }
        expectWindowAsBefore();
        QVERIFY(editEnabled());
    }

    // Another photo opened on a first look replaces that load and what was
    // queued for it.
    messages.clear();
    LoadHold hold;
    openThroughMenu(*main, write("eerste.jpg", encoded(photo(4000, 3000), "jpg")), Opening::DontWait);
    QTRY_VERIFY(main->showingFirstLook());
    drag(pic, QPoint(10, 10), QPoint(200, 200));
    hold.release();
    openThroughMenu(*main, write("tweede.bmp", encoded(photo(400, 300), "bmp")), Opening::DontWait);
    QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading(), 20000);
    QVERIFY(!main->showingFirstLook());
    QCOMPARE(caption(), QStringLiteral("tweede.bmp / 400 x 300 pixels"));
    QCOMPARE(main->backPic().size(), QSize(400, 300));
    // The drag belonged to the photo that was replaced, so it may not be carried out on the new
    // one.
    QCOMPARE(main->workingPicture(), workingBefore);
    QVERIFY(messages.isEmpty());
}

void LoadingTest::wholePictureIsDrawnAtOnceWhileItsHalvedCopiesCome()
{
    auto *pic = main->findChild<PictureBox *>("Pic");
    const QImage workingBefore = main->workingPicture();
    LoadHold whole;
    // A second hold, on the step before the halved copies, which stays in force to the end of the
    // test. Releasing just the first one brings about the state to be tested: the whole is there
    // and its reduced copies are not.
    LoadHold halved(&BackgroundLoad::setBeforeHalved);
    openThroughMenu(*main, write("groot.jpg", encoded(photo(4000, 3000), "jpg")), Opening::DontWait);
    QTRY_VERIFY(main->showingFirstLook());
    menuItem(*main, "SizeProcent", 2)->trigger();
    main->findChild<QMenu *>("Edit")->actions().first()->trigger(); // Grayscale, waiting for the whole
    whole.release();
    QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading(), 20000);

    // The command ran as soon as the whole was in place, and at 100 % the
    // view shows the photo's own pixels, though the halved copies are still held back.
    QVERIFY(main->workingPicture() != workingBefore);
    menuItem(*main, "SizeProcent", 10)->trigger();
    // Both values lie within range: a view of 480 x 360 on 4000 x 3000 pixels can scroll to 3520
    // and 2640.
    main->findChild<QScrollBar *>("HScroll1")->setValue(3000);
    main->findChild<QScrollBar *>("VScroll1")->setValue(2000);
    QCOMPARE(pic->image(), main->backPic().copy(3000, 2000, 480, 360));
    QVERIFY(messages.isEmpty());
}

// Here the hold comes before anything can be shown, so there are no pixels to select from. The
// drag must have no effect at all, neither during the load nor after it is abandoned.
void LoadingTest::noStampIsCutWhileAPhotoLoadsWithNothingToShow()
{
    auto *pic = main->findChild<PictureBox *>("Pic");
    const QImage workingBefore = main->workingPicture();
    LoadHold whole;
    openThroughMenu(*main, write("traag.png", encoded(photo(800, 600), "png")), Opening::DontWait);
    QVERIFY(main->isLoading() && !main->showingFirstLook());
    QVERIFY(!editEnabled());
    drag(pic, QPoint(10, 10), QPoint(200, 200));
    QCOMPARE(main->workingPicture(), workingBefore);
    // The frame does not follow the mouse, and the status line still says what loads.
    QCOMPARE(main->findChild<LayerShape *>("Layer")->geometry().size(), QSize(0, 0));
    QVERIFY(info().contains("traag.png"));
    main->abandonLoad();
    QCOMPARE(main->workingPicture(), workingBefore);
    // Undo stays disabled, so the drag did not leave a step behind either.
    QVERIFY(!menuItem(*main, "EditUndo")->isEnabled());
}

// The part scrolled to lies outside the first look and has to be filled in while the whole is
// still held back.
void LoadingTest::scrollingPastTheFirstLookFillsInFromAReducedWhole()
{
    auto *pic = main->findChild<PictureBox *>("Pic");
    LoadHold whole;
    openThroughMenu(*main, write("groot.jpg", encoded(photo(4000, 3000), "jpg")), Opening::DontWait);
    QTRY_VERIFY(main->showingFirstLook());
    main->findChild<QScrollBar *>("HScroll1")->setValue(2000);
    main->findChild<QScrollBar *>("VScroll1")->setValue(1500);
    // At 100 % the view shows the picture's pixel (2000 + x, 1500 + y): red
    // and green follow the gradient, from half the size while the whole decodes.
    QTRY_VERIFY_WITH_TIMEOUT(pic->image().pixel(240, 180) != qRgb(128, 128, 128), 10000);
    QVERIFY(main->isLoading());
    for (const QPoint at : {QPoint(0, 0), QPoint(240, 180), QPoint(479, 359)}) {
        // At (240, 180) this gives 2240 * 255 / 4000 = 142 and 1680 * 255 / 3000 = 142, more than
        // 6 away from the grey of 128, so an unfilled view fails there.
        const int red = (2000 + at.x()) * 255 / 4000, green = (1500 + at.y()) * 255 / 3000;
        const QRgb seen = pic->image().pixel(at);
        QVERIFY2(qAbs(qRed(seen) - red) <= 6 && qAbs(qGreen(seen) - green) <= 6,
                 qPrintable(QStringLiteral("at %1,%2: %3").arg(at.x()).arg(at.y()).arg(seen, 0, 16)));
    }
}

void LoadingTest::firstRowsShowWhileTheRestDecodes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QImage>("picture"); // what the file holds
    const QImage picture = photo(2000, 1500);
    QTest::newRow("png") << "rijen.png" << encoded(picture, "png") << picture;
    const QByteArray webp = PhotoFormats::webp(picture, {"-q", "90"});
    // WebP at this quality is lossy, so the expected picture is what dwebp makes of the same
    // bytes, not the photo that went in. The PNG and the TIFF lose nothing and are compared with
    // the photo itself.
    QTest::newRow("webp") << "rijen.webp" << webp << PhotoFormats::dwebpDecoded(webp);
    QTest::newRow("tiff") << "rijen.tif"
                          << PhotoFormats::tiff({.compression = COMPRESSION_ADOBE_DEFLATE}, 2000, 1500,
                                                [&picture](int, int x, int y, int c) {
                                                    // The shift comes before the mask: channel 0 shifts
                                                    // by 16 and gives red, channel 1 by 8 for green,
                                                    // channel 2 by 0 for blue.
                                                    return int(picture.pixel(x, y) >> (16 - 8 * c) & 0xff);
                                                })
                          << picture;
}

void LoadingTest::firstRowsShowWhileTheRestDecodes()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QImage, picture);
    // Stops here if the data function could not produce a file or its expected picture, instead of
    // failing later for a less clear reason.
    QVERIFY(!bytes.isEmpty() && !picture.isNull());
    auto *pic = main->findChild<PictureBox *>("Pic");
    // Holds the decoder right after it has sent the first look, so what the view shows next can
    // only come from the first rows.
    LoadHold rest(&BackgroundLoad::setAfterFirstLookSent);
    openThroughMenu(*main, write(name, bytes), Opening::DontWait);
    QTRY_VERIFY_WITH_TIMEOUT(main->showingFirstLook(), 10000);
    QVERIFY(main->isLoading());
    // At 100 % the view is the picture's own top left, pixel for pixel.
    const QImage shown = pic->image();
    QCOMPARE(shown, picture.copy(QRect(QPoint(), shown.size())));
    rest.release();
    QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading(), 20000);
    QCOMPARE(main->backPic(), picture);
}

// Goes through three loads that come to nothing: one that fails, one that is abandoned, and one
// for which the photo could not be set aside because its file had changed.
void LoadingTest::aPhotoSetAsideForALoadComesBackWhenItComesToNothing()
{
    // The photo shown came from a file that can give it again: while another
    // decodes, only the part the stamp prints from stays in memory.
    auto *pic = main->findChild<PictureBox *>("Pic");
    drag(pic, QPoint(20, 30), QPoint(147, 193));
    // A deep copy, so the test does not share the window's pixel buffer while it checks that the
    // window lets go of it.
    const QImage first = main->backPic().copy();
    const QImage stamp = main->workingPicture().copy();
    const QString captionBefore = caption();
    // The PNG is cut at 0.6: it holds enough rows for a first look and breaks off afterwards.
    const QByteArray failing = truncated(encoded(photo(2000, 1500), "png"), 0.6);
    const auto saveDesign = [this](const QString &path) {
        whenWindowOpens("QFileDialog", [path](QWidget *dialog) { typeFileName(dialog, path); });
        // Clears the status line first. The wait below would otherwise be satisfied by the text of
        // an earlier save.
        main->ShowInfo(QString());
        menuItem(*main, "DesignSaveAs")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(path) && info().startsWith("Ontwerp opgeslagen"), 10000);
    };
    saveDesign(dir.filePath("voor.vellora"));
    const DesignFile::Reading before = DesignFile::read(dir.filePath("voor.vellora"));
    // Read after the save, which changes the status line itself; this is the text that must be
    // back when the load has failed.
    const QString infoBefore = info();
    QVERIFY(before.design && before.design->recipe);
    {
        LoadHold rest(&BackgroundLoad::setAfterFirstLookSent);
        openThroughMenu(*main, write("half.png", failing), Opening::DontWait);
        QTRY_VERIFY_WITH_TIMEOUT(main->showingFirstLook(), 10000);
        QVERIFY(!main->pictureLoaded());
        QVERIFY(main->backPic().isNull());

        // A design saved meanwhile keeps the stamp's part of that photo.
        saveDesign(dir.filePath("tussendoor.vellora"));
        const DesignFile::Reading saved = DesignFile::read(dir.filePath("tussendoor.vellora"));
        QVERIFY2(saved.design, qPrintable(saved.problem));
        QVERIFY(saved.design->photo);
        QCOMPARE(QFileInfo(saved.design->photo->path).fileName(), QStringLiteral("eerst.bmp"));
        // The design states the size of the whole photo, although it carries just a part of it.
        QCOMPARE(saved.design->photo->pixels, first.size());
        const std::optional<QImage> part = DesignFile::photoPartOf(*saved.design);
        QVERIFY(part);
        QVERIFY(part->width() < first.width());
        // partOrigin is the place of the part's top left in the photo, so cutting the same
        // rectangle from the full copy must give identical pixels.
        QCOMPARE(*part, first.copy(QRect(saved.design->partOrigin, part->size())));
        // As saved with the photo whole: the same selection in the photo, the same part of it.
        QCOMPARE(saved.design->recipe->selection.translated(QPointF(saved.design->partOrigin)),
                 before.design->recipe->selection.translated(QPointF(before.design->partOrigin)));
        QCOMPARE(saved.design->partOrigin, before.design->partOrigin);
        QCOMPARE(*part, *DesignFile::photoPartOf(*before.design));
    }
    // The PNG breaks off; the photo is read again and all is as before.
    QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading(), 20000);
    QTRY_COMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains("half.png"), qPrintable(messages[0]));
    QCOMPARE(main->backPic(), first);
    QCOMPARE(main->workingPicture(), stamp);
    QCOMPARE(caption(), captionBefore);
    QCOMPARE(info(), infoBefore);

    // Escape brings it back the same way.
    {
        LoadHold rest(&BackgroundLoad::setAfterFirstLookSent);
        openThroughMenu(*main, write("groot.png", encoded(photo(2000, 1500), "png")), Opening::DontWait);
        QTRY_VERIFY_WITH_TIMEOUT(main->showingFirstLook(), 10000);
        QVERIFY(!main->pictureLoaded());
        // Called while the decoder is held, so the photo has to be read from its file again after
        // the scope ends. The wait below covers that second load.
        main->abandonLoad();
    }
    QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading(), 20000);
    QCOMPARE(main->backPic(), first);
    QCOMPARE(caption(), captionBefore);

    // A photo whose file has changed since it was loaded stays in memory.
    write("eerst.bmp", encoded(photo(100, 100), "bmp"));
    {
        LoadHold rest(&BackgroundLoad::setAfterFirstLookSent);
        openThroughMenu(*main, write("half.png", failing), Opening::DontWait);
        QTRY_VERIFY_WITH_TIMEOUT(main->showingFirstLook(), 10000);
        QVERIFY(main->pictureLoaded());
    }
    QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading(), 20000);
    // The second failure of half.png makes the count 2; the abandoned load in between added no
    // message.
    QTRY_COMPARE(messages.size(), 2);
    QCOMPARE(main->backPic(), first);
}

// The first photo is out of memory when a second load replaces the one that displaced it. One
// Escape has to go back past both loads to the photo that was last complete.
void LoadingTest::escapeAfterASecondPhotoBringsBackTheFirst()
{
    const QImage first = main->backPic().copy();
    {
        LoadHold rest(&BackgroundLoad::setAfterFirstLookSent);
        openThroughMenu(*main, write("groot.png", encoded(photo(2000, 1500), "png")), Opening::DontWait);
        QTRY_VERIFY_WITH_TIMEOUT(main->showingFirstLook(), 10000);
        QVERIFY(main->backPic().isNull()); // set aside: its file can give it back
        // Another photo before the first has come: Escape calls that one off too.
        openThroughMenu(*main, write("ander.png", encoded(photo(1800, 1200), "png")), Opening::DontWait);
        QVERIFY(main->isLoading());
        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main.get()));
        QTest::keyClick(main.get(), Qt::Key_Escape);
    }
    QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading(), 20000);
    QCOMPARE(main->backPic().size(), first.size());
    QCOMPARE(main->backPic(), first);
    QVERIFY(caption().startsWith("eerst.bmp / "));
    QVERIFY(messages.isEmpty());
}

void LoadingTest::aPhotoSetAsideWhoseFileChangesMeanwhileIsSaidToBeGone_data()
{
    QTest::addColumn<bool>("rewritten");
    QTest::newRow("removed") << false;
    // The stamp's recipe refers to the old pixels: the new ones must not come back in their place.
    QTest::newRow("rewritten: same name, size and pixel size") << true;
}

// The file of a photo that was set aside changes before it is needed again. The photo is then
// given up and reported, while the stamp cut from it lives on.
void LoadingTest::aPhotoSetAsideWhoseFileChangesMeanwhileIsSaidToBeGone()
{
    QFETCH(bool, rewritten);
    const QString path = dir.filePath("eerst.bmp");
    const qint64 bytes = QFileInfo(path).size();
    // Gives the stamp a selection in the photo, on which the design saved at the end depends.
    drag(main->findChild<PictureBox *>("Pic"), QPoint(20, 30), QPoint(147, 193));
    {
        LoadHold rest(&BackgroundLoad::setAfterFirstLookSent);
        openThroughMenu(*main, write("half.png", truncated(encoded(photo(2000, 1500), "png"), 0.6)), Opening::DontWait);
        QTRY_VERIFY_WITH_TIMEOUT(main->showingFirstLook(), 10000);
        QVERIFY(!main->pictureLoaded());
        if (rewritten) {
            // Mirrored both ways, the picture has other pixels in a BMP of the same length. The
            // next line confirms the length, so size alone cannot give the change away.
            write("eerst.bmp", encoded(photo().mirrored(true, true), "bmp"));
            QCOMPARE(QFileInfo(path).size(), bytes);
        } else {
            QVERIFY(QFile::remove(path));
        }
    }
    QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading(), 20000);
    // One message for the PNG that broke off and one for the photo that could not be read again.
    QTRY_COMPARE(messages.size(), 2);
    const QString said = messages.join('|');
    QVERIFY2(said.contains("\"half.png\" kon niet") && said.contains("\"eerst.bmp\" kon niet") &&
                 said.contains("niet opnieuw gelezen"),
             qPrintable(said));
    QVERIFY(!main->pictureLoaded());
    QCOMPARE(caption(), QStringLiteral("*.*"));
    QVERIFY(!main->workingPicture().isNull());
    // The stamp still has the part of the photo it prints from.
    const QString design = dir.filePath(rewritten ? "daarna-overschreven.vellora" : "daarna.vellora");
    whenWindowOpens("QFileDialog", [design](QWidget *dialog) { typeFileName(dialog, design); });
    menuItem(*main, "DesignSaveAs")->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(design) && info().startsWith("Ontwerp opgeslagen"), 10000);
    const DesignFile::Reading saved = DesignFile::read(design);
    QVERIFY(saved.design && saved.design->recipe);
    QVERIFY(DesignFile::photoPartOf(*saved.design));
}

void LoadingTest::turnedAndProgressivePhotosShowACoarseWholeFirst()
{
    // Their stored first rows are not the top left on screen: a coarse
    // whole, upright, stands in while the whole decodes.
    auto *pic = main->findChild<PictureBox *>("Pic");
    const QImage stored = photo(1600, 1200);
    struct Case {
        const char *name;
        QByteArray bytes;
        // The size once upright, so for the turned photo width and height are swapped.
        QSize size;
        // The lambdas refer to the stored picture above, which therefore has to live as long as
        // the cases do.
        std::function<QRgb(QPoint)> expected; // the upright picture's pixel
    };
    // Each read small apart from the whole, which waits meanwhile.
    const QList<Case> cases{
        {"gedraaid.jpg", jpegWithOrientation(stored, 6), QSize(1200, 1600),
         // A quarter turn clockwise: the stored left column is the top row.
         [&stored](QPoint at) { return stored.pixel(at.y(), 1199 - at.x()); }},
        {"lagen.jpg", encoded(stored, "jpeg", true), QSize(1600, 1200),
         [&stored](QPoint at) { return stored.pixel(at); }},
    };
    for (const Case &photoCase : cases) {
        LoadHold whole;
        openThroughMenu(*main, write(photoCase.name, photoCase.bytes), Opening::DontWait);
        QTRY_VERIFY_WITH_TIMEOUT(main->showingFirstLook(), 10000);
        QVERIFY(main->isLoading());
        QTRY_VERIFY(pic->image().pixel(240, 180) != qRgb(128, 128, 128));
        for (const QPoint at : {QPoint(8, 8), QPoint(240, 180), QPoint(470, 350)}) {
            const QRgb seen = pic->image().pixel(at);
            // For the turned photo, view pixel (240, 180) is stored pixel (180, 959), with red 28
            // and green 203. Shown without the turn it would have 38 for both, far outside the
            // margin of 8.
            const QRgb expected = photoCase.expected(at);
            QVERIFY2(qAbs(qRed(seen) - qRed(expected)) <= 8 && qAbs(qGreen(seen) - qGreen(expected)) <= 8,
                     qPrintable(QStringLiteral("%1 at %2,%3: %4 for %5")
                                    .arg(photoCase.name)
                                    .arg(at.x())
                                    .arg(at.y())
                                    .arg(seen, 0, 16)
                                    .arg(expected, 0, 16)));
        }
        whole.release();
        QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading(), 20000);
        QCOMPARE(main->backPic().size(), photoCase.size);
    }
}

// Starts from a window without a picture, so a failed load has nothing to go back to and the
// caption stays at "*.*".
void LoadingTest::commandLineNamingNoPictureLeavesTheBannerAndSaysWhy()
{
    main = std::make_unique<MainWindow>();
    main->show();
    const QString missing = dir.filePath("weg.jpg");
    QCOMPARE(CommandLine::read({"vellora"}).file, QString());
    // After "--" an argument that begins with a dash is taken as a file name, not as an option.
    QCOMPARE(CommandLine::read({"vellora", "--", "-streepje.jpg"}).file, QStringLiteral("-streepje.jpg"));
    main->loadFile(CommandLine::read({"vellora", missing}).file);
    QTRY_VERIFY(!main->isLoading());
    QTRY_COMPARE(messages.size(), 1);
    QVERIFY2(messages[0].contains("weg.jpg"), qPrintable(messages[0]));
    QCOMPARE(caption(), QStringLiteral("*.*"));
    QVERIFY(!main->pictureLoaded());
}

// Whether a drop is accepted and whether the file then loads are separate matters, and the cases
// below cover both. The steps build on each other: gesleept.bmp is written by the first accepted
// drop and dropped again in the next.
void LoadingTest::droppedFilesOpenAndOtherDropsAreRefused()
{
    const auto dropOn = [this](const QMimeData &data) { return Fixtures::dropOn(main.get(), data); };
    const std::pair refused{false, false};
    const QString captionBefore = caption();
    QMimeData text;
    text.setText(QStringLiteral("een foto"));
    QCOMPARE(dropOn(text), refused);
    // A web address is turned down even though it ends like a picture; only the links to local
    // files further down are accepted.
    QCOMPARE(dropOn(DroppedLinks({"https://example.org/foto.jpg"})), refused);
    // A file that is no picture is refused quietly, before anything is read.
    QCOMPARE(dropOn(DroppedLinks({linkTo(write("brief.txt", "Beste Jan,\n"))})), refused);
    QVERIFY(!main->isLoading());
    QCOMPARE(caption(), captionBefore);
    QVERIFY(messages.isEmpty());

    // One file from a file manager opens, as from the open dialog.
    QCOMPARE(dropOn(DroppedLinks({linkTo(write("gesleept.bmp", encoded(photo(150, 100), "bmp")))})),
             std::pair(true, true));
    QTRY_VERIFY(!main->isLoading());
    QVERIFY(caption().startsWith("gesleept.bmp / 150 x 100"));
    QVERIFY(messages.isEmpty());
    // Several become stamps in the tray, the last one then worked on.
    const DroppedLinks files({linkTo(dir.filePath("gesleept.bmp")),
                              linkTo(write("tweede.bmp", encoded(photo(160, 120), "bmp")))});
    QCOMPARE(dropOn(files), std::pair(true, true));
    // Filling the tray and loading the picture to work on are separate activities, and both have
    // to end before the stamps are counted.
    QTRY_VERIFY(!main->isFillingTray() && !main->isLoading());
    QCOMPARE(main->tray().stamps().size(), 2);
    QTRY_VERIFY(caption().startsWith("tweede.bmp / 160 x 120"));
    QVERIFY(messages.isEmpty());

    // A link to a photo that has gone meanwhile says so, as the open dialog would.
    QCOMPARE(dropOn(DroppedLinks({linkTo(dir.filePath("verdwenen.png"))})), std::pair(true, true));
    QTRY_VERIFY(!main->isLoading());
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains("verdwenen.png"), qPrintable(messages.first()));
    QVERIFY(caption().startsWith("tweede.bmp / 160 x 120"));
}

void LoadingTest::dialogsListPicturesOfAnyCaseAndRememberTheirFolders()
{
    const QString photos = dir.filePath("vakantie");
    const QString stamps = dir.filePath("zegels");
    QVERIFY(QDir().mkpath(photos) && QDir().mkpath(stamps));
    // All eleven are written as BMP whatever their name says. The dialog's filter goes by name,
    // and a.Jpg, opened below, still loads.
    for (const char *name :
         {"a.Jpg", "b.JPEG", "c.png", "d.GiF", "e.bmp", "g.WebP", "h.tif", "i.TIFF", "j.HEIC", "k.heif", "l.avif"})
        QVERIFY(photo(40, 30).save(photos + '/' + name, "BMP"));
    // Opening for writing is enough to create the file. It makes the folder hold twelve files, of
    // which eleven should be listed.
    QFile(photos + "/f.txt").open(QIODevice::WriteOnly);
    openThroughMenu(*main, photos + "/a.Jpg", Opening::DontWait);
    QTRY_VERIFY(!main->isLoading());
    // The name is typed without an extension; the check below expects .bmp to have been added.
    whenDialogOpens([&](QWidget *dialog) { typeFileName(dialog, stamps + "/zegel"); });
    menuItem(*main, "FileSaveAs", 1)->trigger();
    QVERIFY(QFile::exists(stamps + "/zegel.bmp"));

    // As in a new run: each dialog starts where its kind last ended, as kept in the settings file.
    QFile settingsFile(settingsDir.filePath("Vellora/Vellora.conf"));
    // Reads the settings file itself while the first window still exists, which shows that both
    // folders are on disk and not just remembered by that window.
    QVERIFY(settingsFile.open(QIODevice::ReadOnly));
    const QByteArray settings = settingsFile.readAll();
    QVERIFY2(settings.contains(QDir(photos).absolutePath().toUtf8()) &&
                 settings.contains(QDir(stamps).absolutePath().toUtf8()),
             settings.constData());
    main = std::make_unique<MainWindow>();
    main->show();
    QString openedIn, filter;
    int listed = 0;
    whenDialogOpens([&](QWidget *dialog) {
        auto *fileDialog = qobject_cast<QFileDialog *>(dialog);
        openedIn = fileDialog->directory().absolutePath();
        filter = fileDialog->findChild<QComboBox *>("fileTypeCombo")->currentText();
        auto *list = fileDialog->findChild<QListView *>("listView");
        // The dialog lists a folder in the background, so the count is waited for. If the wait
        // fails, the lambda returns with listed still 0, and the check after the dialog fails as
        // well.
        QTRY_COMPARE_WITH_TIMEOUT(list->model()->rowCount(list->rootIndex()), 11, 5000);
        listed = list->model()->rowCount(list->rootIndex());
        cancel(dialog);
    });
    menuItem(*main, "FileLoad")->trigger();
    QCOMPARE(openedIn, QDir(photos).absolutePath());
    QCOMPARE(filter,
             QStringLiteral("Foto's (*.jpg *.jpeg *.png *.bmp *.gif *.heic *.heif *.avif *.webp *.tif *.tiff)"));
    QCOMPARE(listed, 11); // every picture whatever the case of its name; not the text file

    // Opens from the photo folder once more before asking for the save dialog. That dialog must
    // still start in the stamp folder, so the two kinds do not overwrite each other's place.
    openThroughMenu(*main, photos + "/e.bmp", Opening::DontWait);
    QTRY_VERIFY(main->pictureLoaded() && !main->isLoading());
    QString savedIn;
    whenDialogOpens([&](QWidget *dialog) {
        savedIn = qobject_cast<QFileDialog *>(dialog)->directory().absolutePath();
        cancel(dialog);
    });
    // Another entry of the save menu than the one used above, and it starts in the same remembered
    // folder.
    menuItem(*main, "FileSaveAs", 2)->trigger();
    QCOMPARE(savedIn, QDir(stamps).absolutePath());
}

QTEST_MAIN(LoadingTest)
#include "tst_loading.moc"
