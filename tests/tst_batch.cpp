// A sheet of many photos as a person makes it: several photos chosen in the
// open dialog, dropped on the window or named on the command line become
// kept stamps in their order, each framed around its faces or its middle;
// the status line counts them, Escape stops and keeps what came, one
// message names the photos that could not be read and those the tray has
// no room for. A kept stamp brings back its photo to be framed anew and
// kept over the old one; the strip is reordered by dragging; undo covers it.
// "vellora --pdf" makes the sheet of the photos without a window.
#include "HostileFiles.h"
#include "MainWindowFixtures.h"
#include "PrintFixtures.h"
#include "app/Startup.h"
#include "app/StampTrayPanel.h"
#include "picture/PictureBox.h"
#include "print/Layouts.h"
#include "print/TraySheets.h"
#include "stamp/BatchStamp.h"
#include "stamp/DesignDocument.h"
#include "stamp/DesignFile.h"
#include "stamp/PhotoBatch.h"
#include "stamp/StampTray.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QProcess>
#include <QProgressBar>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

using namespace Fixtures;
using namespace PrintFixtures;

namespace {

// Her eyes and the tip of her nose, measured by eye in the 512 x 512 portrait.
const QList<QPoint> Features{{205, 110}, {240, 110}, {222, 128}};

// A soft landscape of one hue, with the portrait laid in at offset unless
// offset is (-1, -1): a photo whose only face is hers.
QImage photoOf(QSize size, QRgb tint, QPoint offset = QPoint(-1, -1))
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int light = 90 + (x * 100 / size.width() + y * 60 / size.height()) + ((x / 9 + y / 7) % 2) * 10;
            image.setPixel(x, y, qRgb(qRed(tint) * light / 255, qGreen(tint) * light / 255, qBlue(tint) * light / 255));
        }
    if (offset != QPoint(-1, -1)) {
        QPainter painter(&image);
        painter.drawImage(offset, QImage(QStringLiteral(TEST_DATA "/astronaut.jpg")));
    }
    return image;
}

// The largest frame of 127 : 163 in a photo of size, centred: worked out
// here from the proportions, not by the program.
QRectF centredFrame(QSize size)
{
    const double height = std::min<double>(size.height(), size.width() * 163.0 / 127.0);
    const double width = height * 127.0 / 163.0;
    return QRectF((size.width() - width) / 2, (size.height() - height) / 2, width, height);
}

// Photos from index on held back before they are read, until release() or
// the end of the test, failed or not: no making thread is left waiting.
class HeldPhotos
{
public:
    explicit HeldPhotos(int from)
    {
        // Shared with the hook: a thread in it outlives this object safely.
        PhotoBatch::setBeforeEachPhoto([gate = m_gate, from](int index) {
            if (index >= from)
                gate->acquire();
        });
    }
    ~HeldPhotos()
    {
        PhotoBatch::setBeforeEachPhoto({});
        release();
    }
    void release() { m_gate->release(StampTray::Capacity + 1); }

private:
    std::shared_ptr<QSemaphore> m_gate = std::make_shared<QSemaphore>();
};

bool near(const QRectF &a, const QRectF &b, double pixels)
{
    return std::abs(a.left() - b.left()) <= pixels && std::abs(a.top() - b.top()) <= pixels &&
           std::abs(a.right() - b.right()) <= pixels && std::abs(a.bottom() - b.bottom()) <= pixels;
}

QString describe(const QRectF &r)
{
    return QStringLiteral("(%1, %2) %3 x %4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

} // namespace

class BatchTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<MainWindow> main;
    QTemporaryDir dir;
    QStringList portraits; // 1200 x 900, her face at two places
    QStringList plain;     // 1000 x 800 without faces, red, green and blue

    StampTrayPanel *strip() const { return main->findChild<StampTrayPanel *>(QStringLiteral("Bak")); }
    QString info() const { return main->findChild<QLabel *>(QStringLiteral("InfoLabel"))->text(); }
    QStringList trayPaths() const
    {
        QStringList paths;
        for (const KeptStamp &stamp : main->tray().stamps())
            paths << (stamp.identity ? stamp.identity->path : QString());
        return paths;
    }
    void startWindow()
    {
        main = std::make_unique<MainWindow>();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }
    void waitForTheEnd()
    {
        QTRY_VERIFY_WITH_TIMEOUT(!main->isFillingTray(), 30000);
        QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading() && !main->showingFirstLook(), 30000);
    }
    void clickStamp(int place)
    {
        QTest::mouseClick(strip()->viewport(), Qt::LeftButton, Qt::NoModifier,
                          strip()->visualItemRect(strip()->item(place)).center());
    }
    static QList<QPoint> featuresAt(QPoint offset)
    {
        QList<QPoint> moved;
        for (const QPoint &feature : Features)
            moved << feature + offset;
        return moved;
    }
    void runProgram(const QStringList &arguments, int &status, QString &said)
    {
        QProcess run;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.remove("QT_QPA_PLATFORM");
        environment.remove("DISPLAY");
        run.setProcessEnvironment(environment);
        run.start(VELLORA_PROGRAM, arguments);
        QVERIFY(run.waitForFinished(120000));
        status = run.exitCode();
        said = QString::fromLocal8Bit(run.readAllStandardError());
    }

private slots:
    void initTestCase()
    {
        failOnUnexpectedWindows();
        QVERIFY(dir.isValid());
        prepareApplication(*qApp);
        for (const QPoint offset : {QPoint(600, 300), QPoint(80, 40)}) {
            portraits << dir.filePath(QStringLiteral("portret-%1.jpg").arg(portraits.size() + 1));
            QVERIFY(photoOf({1200, 900}, qRgb(200, 210, 230), offset).save(portraits.constLast(), "JPG", 92));
        }
        for (const QRgb tint : {qRgb(255, 40, 40), qRgb(40, 220, 60), qRgb(50, 70, 255)}) {
            plain << dir.filePath(QStringLiteral("vlak-%1.jpg").arg(plain.size() + 1));
            QVERIFY(photoOf({1000, 800}, tint).save(plain.constLast(), "JPG", 92));
        }
    }
    void cleanup()
    {
        checkAnswers();
        main.reset();
    }

    void aStampKeepsWhatTheSheetsPrintOfItsPhotoAtTheirSharpness_data();
    void aStampKeepsWhatTheSheetsPrintOfItsPhotoAtTheirSharpness();
    void photosChosenTogetherAreFramedInTheirOrderAndUndoneAsOne();
    void aDropNamesTheUnreadableInOneMessageAndTheRestGoOn();
    void escapeStopsHalfWayAndKeepsWhatCame();
    void photosBeyondTheTraysRoomAreLeftOutAndCounted();
    void aKeptStampComesBackOnItsPhotoToBeFramedAnewAndReplaced();
    void draggingAStampInTheStripMovesItUnlessPhotosAreComing();
    void theCommandLineOpensSeveralPhotosInTheWindow();
    void theCommandLineMakesTheSheetOfThePhotos();
    void closingWhilePhotosComeEndsCleanly();
    void aPhotoOpenedWhilePhotosComeStaysTheOneWorkedOn();
    void aDesignOpenedWhilePhotosComeStopsThem();
};

void BatchTest::aDesignOpenedWhilePhotosComeStopsThem()
{
    // A design of the two portraits.
    startWindow();
    main->loadFiles(portraits);
    waitForTheEnd();
    const QString design = dir.filePath("portretten.vellora");
    QCOMPARE(main->design().saveNow(design), QString());
    main.reset();

    startWindow();
    HeldPhotos held(1);
    main->loadFiles(plain);
    QTRY_COMPARE(main->tray().stamps().size(), 1);
    whenMessageBoxOpens([](QWidget *box) { clickButton(box, QStringLiteral("Niet opslaan")); });
    main->openDesign(design);
    QTRY_VERIFY(!main->isFillingTray());
    held.release();
    QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading() && !main->showingFirstLook(), 30000);
    QTest::qWait(200); // nothing of the photos stopped arrives late
    QCOMPARE(trayPaths(), portraits);
    // Its history starts at the design: no undo brings the stopped photos into its tray.
    QVERIFY(!menuItem(*main, "EditUndo")->isEnabled());

    // Photos given while a design opens are not taken on: its tray would take their place.
    main->openDesign(design);
    QVERIFY(main->isLoading());
    main->loadFiles(plain);
    QVERIFY(!main->isFillingTray());
    QCOMPARE(info(), QStringLiteral("Het ontwerp wordt nog geopend: zet de foto's daarna in de bak."));
    QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading() && !main->showingFirstLook(), 30000);
    QCOMPARE(trayPaths(), portraits);
}

void BatchTest::aPhotoOpenedWhilePhotosComeStaysTheOneWorkedOn()
{
    startWindow();
    HeldPhotos held(1);
    main->loadFiles(plain);
    QTRY_COMPARE(main->tray().stamps().size(), 1);
    openThroughMenu(*main, portraits.at(1));
    held.release();
    waitForTheEnd();
    QCOMPARE(trayPaths(), plain);
    QCOMPARE(main->backPic(), QImage(portraits.at(1)).convertToFormat(QImage::Format_RGB32));
}

void BatchTest::closingWhilePhotosComeEndsCleanly()
{
    startWindow();
    HeldPhotos held(1);
    main->loadFiles(plain + portraits);
    QTRY_COMPARE(main->tray().stamps().size(), 1);
    held.release();
    main.reset();
    // And while the last photo comes back.
    startWindow();
    main->loadFiles(plain);
    QTRY_VERIFY(!main->isFillingTray());
    main.reset();
}

void BatchTest::aStampKeepsWhatTheSheetsPrintOfItsPhotoAtTheirSharpness_data()
{
    // The sheets print a stamp at most 2040 twips high, 1.4167 inches: at 600
    // pixels per inch, 850 pixels along the frame's long side.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QSize>("stored");
    QTest::addColumn<int>("exifOrientation"); // 6: turned a quarter clockwise for showing
    QTest::addColumn<bool>("turned");  // "Roteren"
    QTest::addColumn<QSize>("upright");
    QTest::addColumn<double>("longSide"); // of the frame in the upright photo, worked out from 127 : 163
    QTest::newRow("JPEG, decoded at a quarter") << "JPG" << QSize(2400, 1800) << 0 << false << QSize(2400, 1800)
                                                << 1800.0;
    QTest::newRow("JPEG the camera stored turned")
        << "JPG" << QSize(1800, 2400) << 6 << false << QSize(2400, 1800)
        << 1800.0;
    QTest::newRow("PNG, decoded whole") << "PNG" << QSize(2400, 1800) << 0 << false << QSize(2400, 1800) << 1800.0;
    QTest::newRow("Roteren") << "JPG" << QSize(2400, 1800) << 0 << true << QSize(2400, 1800) << 1800.0 * 163 / 127;
    QTest::newRow("smaller than the sheets need") << "JPG" << QSize(400, 300) << 0 << false << QSize(400, 300)
                                                  << 300.0;
}

void BatchTest::aStampKeepsWhatTheSheetsPrintOfItsPhotoAtTheirSharpness()
{
    QFETCH(QString, format);
    QFETCH(QSize, stored);
    QFETCH(int, exifOrientation);
    QFETCH(bool, turned);
    QFETCH(QSize, upright);
    QFETCH(double, longSide);
    const QString path = dir.filePath(QStringLiteral("los.") + format.toLower());
    QImage photo = photoOf(upright, qRgb(230, 120, 40));
    if (exifOrientation) {
        photo = photo.transformed(QTransform().rotate(-90)); // stored so that the quarter turn makes it upright
        QCOMPARE(photo.size(), stored);
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(HostileFiles::jpegWithOrientation(photo, exifOrientation)) > 0);
    } else {
        QCOMPARE(photo.size(), stored);
        QVERIFY(photo.save(path, format.toLatin1()));
    }

    const BatchStamp::Made made = BatchStamp::make(path, turned, TraySheets::sheets());
    QVERIFY2(made.stamp, qPrintable(made.problem));
    const KeptStamp &stamp = *made.stamp;
    QCOMPARE(stamp.identity->pixels, upright);
    const double scale = std::min(1.0, 850.0 / longSide);
    QVERIFY2(std::abs(stamp.photoScale - scale) < 0.003, qPrintable(QString::number(stamp.photoScale)));
    // The part holds the frame at that scale, and what the narrower boxes
    // show beside it, within the photo.
    const QSize kept = stamp.photo.size();
    const int along = turned ? kept.width() : kept.height();
    const int photoAlong = turned ? upright.width() : upright.height();
    QVERIFY2(along >= std::lround(longSide * scale) - 2 && along <= std::lround(photoAlong * scale) + 2,
             qPrintable(QString::number(along)));
    // The frame, brought back to the photo's own pixels: as large as it
    // allows, in the middle.
    const QRectF frame = *stamp.selectionInIdentityPhoto();
    const QSizeF shape = turned ? QSizeF(163, 127) : QSizeF(127, 163);
    const QSizeF size = shape.scaled(QSizeF(upright), Qt::KeepAspectRatio);
    const QRectF expected(QPointF((upright.width() - size.width()) / 2, (upright.height() - size.height()) / 2), size);
    QVERIFY2(near(frame, expected, 3.0 / std::min(1.0, scale) + 1), qPrintable(describe(frame)));
    // The stamp shows that part of the photo, upright whatever the file's turn.
    QImage part = photoOf(upright, qRgb(230, 120, 40)).copy(expected.toRect());
    if (turned)
        part = part.transformed(QTransform().rotate(90));
    const double difference = meanDifference(
        stamp.picture, part.scaled(127, 163, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).convertToFormat(QImage::Format_RGB32));
    QVERIFY2(difference < 8, qPrintable(QString::number(difference)));
}

void BatchTest::photosChosenTogetherAreFramedInTheirOrderAndUndoneAsOne()
{
    startWindow();
    // The second photo and the third are held back until the status line has been read.
    HeldPhotos held(1);
    const QStringList chosen{portraits.at(0), plain.at(0), portraits.at(1)};
    whenWindowOpens("QFileDialog", [&](QWidget *dialog) {
        QStringList quoted;
        for (const QString &path : chosen)
            quoted << QStringLiteral("\"%1\"").arg(QFileInfo(path).fileName());
        qobject_cast<QFileDialog *>(dialog)->setDirectory(dir.path());
        typeFileName(dialog, quoted.join(QLatin1Char(' ')));
    });
    menuItem(*main, "FileLoad")->trigger();
    auto *progress = main->findChild<QProgressBar *>(QStringLiteral("FotoVoortgang"));
    QTRY_COMPARE(progress->text(), QStringLiteral("1 van 3 foto's"));
    QVERIFY(progress->isVisible());
    QCOMPARE(main->tray().stamps().size(), 1);
    held.release();
    waitForTheEnd();
    QVERIFY(!progress->isVisible());
    QCOMPARE(trayPaths(), chosen);
    QVERIFY2(info().startsWith(QStringLiteral("3 van 3 foto's in de bak gezet")), qPrintable(info()));

    // Each frame, in the photo's own pixels: around her face with room above,
    // or the photo's middle; as large as the photo allows (900 high).
    const QList<KeptStamp> &stamps = main->tray().stamps();
    for (const int n : {0, 2}) {
        const QRectF frame = *stamps.at(n).selectionInIdentityPhoto();
        QVERIFY2(std::abs(frame.height() - 900) < 3, qPrintable(describe(frame)));
        for (const QPoint &feature : featuresAt(n == 0 ? QPoint(600, 300) : QPoint(80, 40)))
            QVERIFY2(frame.contains(feature), qPrintable(describe(frame)));
    }
    const QRectF middle = *stamps.at(1).selectionInIdentityPhoto();
    QVERIFY2(near(middle, centredFrame({1000, 800}), 3), qPrintable(describe(middle)));

    // The last one is worked on, on its photo brought back whole.
    QCOMPARE(main->workingPicture(), stamps.at(2).picture);
    QCOMPARE(main->backPic().size(), QSize(1200, 900));
    QVERIFY(main->design().stampSource().hasPhotoOf(main->design().shownPhoto()));
    const QRectF onPhoto = main->design().stampSource().recipe->selection;
    QVERIFY2(near(onPhoto, *stamps.at(2).selectionInIdentityPhoto(), 0.01), qPrintable(describe(onPhoto)));

    // Taking the last one back, then the three, undone step by step.
    menuItem(*main, "EditUndo")->trigger();
    QCOMPARE(main->tray().stamps().size(), 3);
    QVERIFY(main->workingPicture() != stamps.at(2).picture);
    menuItem(*main, "EditUndo")->trigger();
    QVERIFY(main->tray().isEmpty());
    menuItem(*main, "EditRedo")->trigger();
    QCOMPARE(trayPaths(), chosen);
}

void BatchTest::aDropNamesTheUnreadableInOneMessageAndTheRestGoOn()
{
    startWindow();
    const QString broken = dir.filePath("kapot.jpg");
    QFile text(broken);
    QVERIFY(text.open(QIODevice::WriteOnly) && text.write("geen foto\n") > 0);
    text.close();
    const QString gone = dir.filePath("weg.jpg");
    QString said;
    whenMessageBoxOpens([&](QWidget *box) {
        said = qobject_cast<QMessageBox *>(box)->text();
        clickButton(box, QStringLiteral("OK"));
    });
    const DroppedLinks links({linkTo(portraits.at(0)), linkTo(broken), linkTo(gone), linkTo(plain.at(1))});
    QCOMPARE(dropOn(main.get(), links), std::pair(true, true));
    waitForTheEnd();
    QCOMPARE(trayPaths(), (QStringList{portraits.at(0), plain.at(1)}));
    QTRY_VERIFY(!said.isEmpty());
    QVERIFY2(said.startsWith(QStringLiteral("Deze foto's konden niet gelezen worden:")), qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("kapot.jpg: ")) && said.contains(QStringLiteral("weg.jpg: Het bestand "
                                                                                           "bestaat niet (meer).")),
             qPrintable(said));
    QVERIFY2(!said.contains(QStringLiteral("vlak-2")), qPrintable(said));
}

void BatchTest::escapeStopsHalfWayAndKeepsWhatCame()
{
    startWindow();
    HeldPhotos held(2);
    main->loadFiles(plain + portraits);
    QTRY_COMPARE(main->tray().stamps().size(), 2);
    QTest::keyClick(main.get(), Qt::Key_Escape);
    QVERIFY(!main->isFillingTray());
    held.release();
    QTRY_VERIFY(!main->isLoading() && !main->showingFirstLook());
    QTest::qWait(200); // nothing of the photos called off arrives late
    QCOMPARE(trayPaths(), plain.mid(0, 2));
    QCOMPARE(info(), QStringLiteral("Gestopt: 2 van 5 foto's in de bak gezet."));
    QVERIFY(!main->findChild<QProgressBar *>(QStringLiteral("FotoVoortgang"))->isVisible());
    // What came is the person's: worked on, and undone as one step.
    QCOMPARE(main->workingPicture(), main->tray().stamps().at(1).picture);
    menuItem(*main, "EditUndo")->trigger();
    menuItem(*main, "EditUndo")->trigger();
    QVERIFY(main->tray().isEmpty());
}

void BatchTest::photosBeyondTheTraysRoomAreLeftOutAndCounted()
{
    // One stamp kept by hand; then 42 photos for the 41 places left.
    startWindow();
    main->loadFiles({plain.at(0)});
    QTRY_VERIFY(main->pictureLoaded() && !main->isLoading());
    menuItem(*main, "EditKeep")->trigger();
    QStringList many;
    for (int n = 0; n < StampTray::Capacity; ++n) {
        many << dir.filePath(QStringLiteral("klein-%1.jpg").arg(n + 1));
        QVERIFY(photoOf({160, 120}, qRgb(40 + n * 5, 200 - n * 4, 120)).save(many.constLast(), "JPG"));
    }
    QString said;
    whenMessageBoxOpens([&](QWidget *box) {
        said = qobject_cast<QMessageBox *>(box)->text();
        clickButton(box, QStringLiteral("OK"));
    });
    main->loadFiles(many);
    waitForTheEnd();
    QCOMPARE(main->tray().stamps().size(), StampTray::Capacity);
    QCOMPARE(trayPaths().mid(1), many.mid(0, 41));
    QTRY_COMPARE(said, QStringLiteral("1 foto's zijn niet in de bak gezet: er passen 42 zegels in."));
    // A full tray takes none, and says so.
    said.clear();
    whenMessageBoxOpens([&](QWidget *box) {
        said = qobject_cast<QMessageBox *>(box)->text();
        clickButton(box, QStringLiteral("OK"));
    });
    main->loadFiles(portraits);
    QTRY_COMPARE(said, QStringLiteral("2 foto's zijn niet in de bak gezet: er passen 42 zegels in."));
    QCOMPARE(trayPaths().mid(1), many.mid(0, 41));
}

void BatchTest::aKeptStampComesBackOnItsPhotoToBeFramedAnewAndReplaced()
{
    startWindow();
    main->loadFiles({portraits.at(0), plain.at(2)});
    waitForTheEnd();
    const QList<KeptStamp> before = main->tray().stamps();
    QAction *replace = menuItem(*main, "EditReplace");
    QCOMPARE(replace->text(), QStringLiteral("Zegel vervangen"));
    QCOMPARE(replace->shortcut(), QKeySequence(QStringLiteral("Ctrl+R")));

    // The first stamp brings back her photo, whole, its frame on it.
    clickStamp(0);
    QCOMPARE(main->workingPicture(), before.at(0).picture);
    QTRY_COMPARE(main->backPic().size(), QSize(1200, 900));
    waitForTheEnd();
    QCOMPARE(main->backPic(), QImage(portraits.at(0)).convertToFormat(QImage::Format_RGB32));
    QVERIFY(main->design().stampSource().hasPhotoOf(main->design().shownPhoto()));
    QVERIFY(replace->isEnabled());

    // Framed anew by hand, and kept over the old one: same place, same id.
    menuItem(*main, "SizeProcent", 5)->trigger();
    drag(main->findChild<PictureBox *>("Pic"), QPoint(10, 10), QPoint(90, 110));
    const QImage reframed = main->workingPicture().copy();
    QVERIFY(reframed != before.at(0).picture);
    replace->trigger();
    QCOMPARE(main->tray().ids(), (QList<int>{before.at(0).id, before.at(1).id}));
    QCOMPARE(main->tray().stamps().at(0).picture, reframed);
    QCOMPARE(main->tray().stamps().at(1).picture, before.at(1).picture);
    QCOMPARE(info(), QStringLiteral("Zegel 1 in de bak vervangen."));

    // Undo brings the old stamp back into its place; redo the new one.
    menuItem(*main, "EditUndo")->trigger();
    QCOMPARE(main->tray().stamps().at(0).picture, before.at(0).picture);
    QCOMPARE(main->workingPicture(), reframed); // the stamp worked on stays
    menuItem(*main, "EditRedo")->trigger();
    QCOMPARE(main->tray().stamps().at(0).picture, reframed);

    // Once the stamp taken has gone, there is nothing to replace.
    main->design().removeKeptStamp(before.at(0).id);
    QVERIFY(!replace->isEnabled());
    QVERIFY(!main->design().replaceKeptStamp());
    QCOMPARE(main->tray().ids(), (QList<int>{before.at(1).id}));
}

void BatchTest::draggingAStampInTheStripMovesItUnlessPhotosAreComing()
{
    startWindow();
    main->loadFiles(plain);
    waitForTheEnd();
    const QList<int> ids = main->tray().ids();
    const QImage working = main->workingPicture().copy();
    const auto carry = [this](int from, int to) {
        QWidget *viewport = strip()->viewport();
        const QPoint start = strip()->visualItemRect(strip()->item(from)).center();
        const QPoint end = strip()->visualItemRect(strip()->item(to)).center();
        QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, start);
        QTest::mouseMove(viewport, start + QPoint(QApplication::startDragDistance() + 2, 0));
        QTest::mouseMove(viewport, end);
        QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, end);
    };
    carry(0, 2);
    QCOMPARE(main->tray().ids(), (QList<int>{ids.at(1), ids.at(2), ids.at(0)}));
    QCOMPARE(main->workingPicture(), working); // carried, not taken
    menuItem(*main, "EditUndo")->trigger();
    QCOMPARE(main->tray().ids(), ids);

    // While photos come, the strip stays as it is.
    HeldPhotos held(0);
    main->loadFiles(portraits);
    QVERIFY(main->isFillingTray());
    carry(0, 2);
    QCOMPARE(main->tray().ids(), ids);
    QVERIFY(!menuItem(*main, "EditUndo")->isEnabled());
    held.release();
    waitForTheEnd();
    QCOMPARE(main->tray().ids().mid(0, 3), ids);
}

void BatchTest::theCommandLineOpensSeveralPhotosInTheWindow()
{
    // The real program, started as a file manager starts it; the copy it
    // keeps of unsaved work shows what it made.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_DATA_HOME", home.filePath("data"));
    environment.insert("XDG_CONFIG_HOME", home.filePath("config"));
    run.setProcessEnvironment(environment);
    run.start(VELLORA_PROGRAM, {plain.at(1), QUrl::fromLocalFile(portraits.at(1)).toString(), plain.at(0)});
    QVERIFY(run.waitForStarted());
    const QString folder = home.filePath("data/Vellora/Vellora/herstel");
    std::optional<Design> copy;
    const auto trayOfTheCopy = [&] {
        for (const QString &name : QDir(folder).entryList({"*.vellora"}))
            if ((copy = DesignFile::read(QDir(folder).filePath(name)).design) && copy->tray.size() == 3)
                return true;
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT(trayOfTheCopy(), 30000);
    QStringList paths;
    for (const TrayStamp &stamp : copy->tray)
        paths << (stamp.photo ? stamp.photo->path : QString());
    QCOMPARE(paths, (QStringList{plain.at(1), portraits.at(1), plain.at(0)}));
    ::kill(pid_t(run.processId()), SIGTERM);
    QVERIFY(run.waitForFinished(20000));
    QCOMPARE(run.exitStatus(), QProcess::NormalExit);
}

void BatchTest::theCommandLineMakesTheSheetOfThePhotos()
{
    // Three photos larger than the sheets need, and one that is not there.
    QStringList large;
    for (const QRgb tint : {qRgb(255, 40, 40), qRgb(40, 220, 60), qRgb(50, 70, 255)}) {
        large << dir.filePath(QStringLiteral("groot-%1.jpg").arg(large.size() + 1));
        QVERIFY(photoOf({2400, 1800}, tint).save(large.constLast(), "JPG", 92));
    }
    const QString pdf = dir.filePath("vel.pdf");
    const QString design = dir.filePath("vel.vellora");
    int status = -1;
    QString said;
    runProgram({"--pdf", pdf, "--layout", "2", "--design", design, large.at(0), large.at(1),
                dir.filePath("nergens.jpg"), large.at(2)},
               status, said);
    QVERIFY2(status == 0, qPrintable(said));
    QVERIFY2(said.contains(QStringLiteral("nergens.jpg\" is overgeslagen. Het bestand bestaat niet (meer).")),
             qPrintable(said));

    // The ten positions in reading order: red, green, blue, red, ...
    const QImage page = pdfPage(pdf, 72);
    const QList<QRect> positions = Layouts::stampPositions(2);
    QCOMPARE(positions.size(), 10);
    for (int n = 0; n < positions.size(); ++n) {
        const QRect box = positions.at(n);
        const QImage shown = page.copy(QRect(QPoint(box.left() * 72 / 1440 + 3, box.top() * 72 / 1440 + 3),
                                             QPoint(box.right() * 72 / 1440 - 3, box.bottom() * 72 / 1440 - 3)));
        qint64 sum[3] = {0, 0, 0};
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                sum[0] += qRed(pixel);
                sum[1] += qGreen(pixel);
                sum[2] += qBlue(pixel);
            }
        const int strongest = int(std::max_element(sum, sum + 3) - sum);
        QVERIFY2(strongest == n % 3, qPrintable(QStringLiteral("position %1 shows colour %2").arg(n).arg(strongest)));
    }

    // The design alongside: the three stamps, each keeping of its photo what
    // the sheets print at 600 pixels per inch: 2040 twips of 1440 to the
    // inch are 850 pixels down, of the photo's 1800.
    const std::optional<Design> saved = DesignFile::read(design).design;
    QVERIFY(saved);
    QCOMPARE(saved->tray.size(), 3);
    for (int n = 0; n < 3; ++n) {
        const TrayStamp &stamp = saved->tray.at(n);
        QCOMPARE(stamp.photo->path, large.at(n));
        QCOMPARE(stamp.photo->pixels, QSize(2400, 1800));
        const std::optional<QImage> part = DesignFile::photoPartOf(stamp);
        QVERIFY(part);
        QVERIFY2(part->height() >= 850 && part->height() <= 852, qPrintable(QString::number(part->height())));
        QVERIFY2(std::abs(stamp.partScale - 850.0 / 1800) < 0.002, qPrintable(QString::number(stamp.partScale)));
    }

    // Only sheets of stamps are made of photos; nothing is written otherwise.
    QFile::remove(pdf);
    runProgram({"--pdf", pdf, "--layout", "4", large.at(0)}, status, said);
    QCOMPARE(status, 1);
    QVERIFY2(said.contains(QStringLiteral("Een vel van foto's heeft lay-out 1, 2 of 3")), qPrintable(said));
    QVERIFY(!QFile::exists(pdf));
    runProgram({"--pdf", pdf, dir.filePath("nergens.jpg")}, status, said);
    QCOMPARE(status, 1);
    QVERIFY2(said.contains(QStringLiteral("Geen van de foto's kon gelezen worden.")), qPrintable(said));
    QVERIFY(!QFile::exists(pdf));
}

QTEST_MAIN(BatchTest)
#include "tst_batch.moc"
