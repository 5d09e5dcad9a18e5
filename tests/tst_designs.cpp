// Designs as a person meets them: saved and opened through the Bestand
// menu, found again without their photo, dropped on the window, listed as
// recent, printed from the command line exactly as the PDF button prints
// them, and recovered after the program was killed.
#include "LoadHold.h"
#include "MainWindowFixtures.h"
#include "PrintFixtures.h"
#include "app/Startup.h"
#include "picture/PictureBox.h"
#include "stamp/DesignDocument.h"
#include "stamp/DesignFile.h"
#include "stamp/Recovery.h"
#include "stamp/StampTray.h"

#include <QCheckBox>
#include <QDeadlineTimer>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMimeData>
#include <QPrinter>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>

using namespace Fixtures;
using namespace PrintFixtures;

namespace {

// A photo with detail everywhere, so that any shift or resampling shows.
QImage detailedPhoto(int width, int height)
{
    QImage image = pattern(width, height);
    for (int y = 0; y < height; y += 3)
        for (int x = (y / 3) % 4; x < width; x += 4)
            image.setPixel(x, y, qRgb(255 - x % 256, (x * y) % 256, 40));
    return image;
}

// Fails the test when a modal window opens while action runs; closes it so that nothing hangs.
void withoutAnyDialog(const std::function<void()> &action)
{
    QString opened;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            opened = QString::fromLatin1(modal->metaObject()->className());
            modal->close();
        }
    });
    watch.start(5);
    action();
    QTest::qWait(50);
    watch.stop();
    QVERIFY2(opened.isEmpty(), qPrintable(QStringLiteral("a %1 opened").arg(opened)));
}

} // namespace

class DesignsTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<MainWindow> main;
    QTemporaryDir dir;
    QString lastMessage;

    QString info() const { return main->findChild<QLabel *>("InfoLabel")->text(); }

    // A stamp made as a person makes one: at 50 %, turned, a colour filter
    // and a mirror, the selection frame black.
    void makeStamp(const QString &photo)
    {
        showWithPhoto(main, photo, detailedPhoto(900, 700));
        menuItem(*main, "SizeProcent", 5)->trigger();
        menuItem(*main, "FlipRotatie")->trigger();
        drag(main->findChild<PictureBox *>("Pic"), QPoint(20, 30), QPoint(120, 110));
        menuItem(*main, "EditSwap", 1)->trigger();
        menuItem(*main, "FlipConvert", 0)->trigger();
        menuItem(*main, "ColorGrabber", 0)->trigger();
    }

    // Through "Ontwerp opslaan" or "Ontwerp opslaan als...", typing path when asked.
    void saveDesign(const char *item, const QString &path)
    {
        whenWindowOpens("QFileDialog", [path](QWidget *dialog) { typeFileName(dialog, path); });
        ShowInfo(QString());
        menuItem(*main, item)->trigger();
        const QString name = QFileInfo(path).fileName();
        const QString saved = name.endsWith(".vellora") ? name : name + ".vellora";
        QTRY_COMPARE_WITH_TIMEOUT(info(), "Ontwerp opgeslagen: " + saved, 10000);
    }
    void ShowInfo(const QString &text) { main->ShowInfo(text); }

    void openDesign(const QString &path)
    {
        whenWindowOpens("QFileDialog", [path](QWidget *dialog) { typeFileName(dialog, path); });
        menuItem(*main, "DesignOpen")->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading(), 10000);
    }

    void freshWindow()
    {
        main = std::make_unique<MainWindow>();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }

    // Opens the print window, lets use() look at it and use it, then closes it.
    void withPrintWindow(const std::function<void(QWidget *)> &use)
    {
        bool seen = false;
        whenWindowOpens("Afdrukken", [&](QWidget *window) {
            seen = true;
            use(window);
            QTest::mouseClick(in<QWidget>(window, "ExitKnop"), Qt::LeftButton);
        });
        menuItem(*main, "FilePrint")->trigger();
        QVERIFY(seen);
    }

    // The PDF button of the print window, at layout, into pdf.
    void pdfButton(int layout, const QString &pdf)
    {
        withPrintWindow([&](QWidget *window) {
            in<QScrollBar>(window, "ScrollBalk")->setValue(layout);
            whenWindowOpens("QFileDialog", [pdf](QWidget *dialog) { typeFileName(dialog, pdf); });
            QTest::mouseClick(in<QWidget>(window, "PdfKnop"), Qt::LeftButton);
        });
        QVERIFY(QFile::exists(pdf));
    }

    void answerMessage(QMessageBox::StandardButton button = QMessageBox::Ok)
    {
        whenMessageBoxOpens([this, button](QWidget *box) {
            auto *message = qobject_cast<QMessageBox *>(box);
            lastMessage = message->text();
            message->button(button) ? message->button(button)->click() : message->accept();
        });
    }

    static QProcessEnvironment dataIn(const QString &folder)
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("XDG_DATA_HOME", folder);
        return environment;
    }

    // What a real run of the program opened at its start: the design it
    // lists first among its recent designs (in data's settings), once listed.
    static std::optional<Design> openedByARun(const QString &program, const QStringList &arguments, const QString &data)
    {
        QProcess run;
        QProcessEnvironment environment = dataIn(data);
        environment.insert("XDG_CONFIG_HOME", data + "/config");
        run.setProcessEnvironment(environment);
        run.start(program, arguments);
        std::optional<Design> opened;
        const QDeadlineTimer deadline(20000);
        while (!opened && run.state() != QProcess::NotRunning && !deadline.hasExpired()) {
            QTest::qWait(50);
            const QSettings settings(data + "/config/Vellora/Vellora.conf", QSettings::IniFormat);
            const QStringList recent = settings.value("ontwerpen/recent").toStringList();
            if (!recent.isEmpty())
                opened = DesignFile::read(recent.first()).design;
        }
        run.kill();
        run.waitForFinished();
        return opened;
    }

    // A run that made a few steps and is killed; its expected picture in expected.
    void killedRun(const QString &data, const QString &photo, const QString &expected, bool kill = true,
                   QProcess *process = nullptr, int signal = SIGKILL, const QStringList &more = {})
    {
        QProcess own;
        QProcess &child = process ? *process : own;
        child.setProcessEnvironment(dataIn(data));
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(RECOVERY_CHILD, QStringList{photo, expected} + more);
        QVERIFY(child.waitForStarted());
        QByteArray said;
        const QDeadlineTimer deadline(30000);
        while (!said.contains("klaar") && child.state() == QProcess::Running && !deadline.hasExpired()) {
            child.waitForReadyRead(100);
            said += child.readAllStandardOutput();
        }
        QVERIFY2(said.contains("klaar"), qPrintable(QStringLiteral("the run ended with %1").arg(child.exitCode())));
        if (!kill)
            return;
        ::kill(pid_t(child.processId()), signal);
        QVERIFY(child.waitForFinished());
        // Asked to end, the program ends as it does when closed.
        QCOMPARE(child.exitStatus(), signal == SIGKILL ? QProcess::CrashExit : QProcess::NormalExit);
        if (signal != SIGKILL)
            QCOMPARE(child.exitCode(), 0);
    }

private slots:
    void initTestCase()
    {
        failOnUnexpectedWindows();
        QVERIFY(dir.isValid());
        prepareApplication(*qApp); // the program's name, and with it its data folder
    }
    void init()
    {
        lastMessage.clear();
        QSettings().remove("ontwerpen");
    }
    void cleanup()
    {
        checkAnswers();
        main.reset();
    }
    void savedDesignOpensAsItWas();
    void designWithoutItsPhotoPrintsFromItsOwnPart_data();
    void designWithoutItsPhotoPrintsFromItsOwnPart();
    void designOfAPictureAloneStartsANewHistory();
    void closingAsksAboutUnsavedChanges_data();
    void closingAsksAboutUnsavedChanges();
    void aStampKeepsItsPhotoWhenAnotherOpens();
    void designAwaitingItsPhotoIsKeptWhole();
    void aChangeWhileTheTrayIsReadStaysAChange();
    void failedSaveIsSaidAndKeepsTheOldFile();
    void batchPdfIsThePdfButtons_data();
    void batchPdfIsThePdfButtons();
    void batchPdfSaysWhyItFails();
    void damagedDesignChangesNothing();
    void droppedAndRecentDesignsOpen();
    void commandLineOpensADesign();
    void namesThatAreNotTextOpen();
    void autosaveWritesAtMostOnceASecondAndTheLastChangeLands();
    void killedProgramIsRecovered();
    void anEndAskedForKeepsOnlyWhatWasUnsaved_data();
    void anEndAskedForKeepsOnlyWhatWasUnsaved();
    void declinedRecoveryIsKeptAsideAndNotAskedAgain();
    void runningProgramsKeepTheirOwnCopies();
};

void DesignsTest::savedDesignOpensAsItWas()
{
    makeStamp(dir.filePath("foto.bmp"));
    const QImage stamp = main->workingPicture();
    // The last PDF's settings go with the design.
    withPrintWindow([&](QWidget *window) {
        in<QScrollBar>(window, "ScrollBalk")->setValue(3);
        in<QLineEdit>(window, "Text1")->setText("België");
        in<QLineEdit>(window, "Text2")->setText("1.25");
        in<QCheckBox>(window, "Check1")->click();
        whenWindowOpens("QFileDialog", [this](QWidget *dialog) { typeFileName(dialog, dir.filePath("vel.pdf")); });
        QTest::mouseClick(in<QWidget>(window, "PdfKnop"), Qt::LeftButton);
    });
    QVERIFY(QDir(dir.path()).mkpath("ontwerpen"));
    const QString design = dir.filePath("ontwerpen/mijn zegel.vellora");
    saveDesign("DesignSave", dir.filePath("ontwerpen/mijn zegel")); // asks the first time; the suffix is added
    QVERIFY(QFile::exists(design));
    QFile::remove(design);
    withoutAnyDialog([&] { menuItem(*main, "DesignSave")->trigger(); }); // then saves under that name
    QTRY_VERIFY(QFile::exists(design));

    // With no design open the print window opens as described.
    showWithPhoto(main, dir.filePath("andere.bmp"), pattern(300, 200));
    withPrintWindow([](QWidget *window) {
        QCOMPARE(in<QScrollBar>(window, "ScrollBalk")->value(), 1);
        QCOMPARE(in<QLineEdit>(window, "Text1")->text(), QStringLiteral("Nederland"));
    });
    openDesign(design);
    QVERIFY(main->pictureLoaded());
    QCOMPARE(main->workingPicture(), stamp);
    QVERIFY(!menuItem(*main, "EditUndo")->isEnabled()); // a new history
    QVERIFY(menuItem(*main, "ColorGrabber", 0)->isChecked());
    QVERIFY(main->menuBar()->findChild<QAction *>("NaamBestand")->text().startsWith("foto.bmp"));
    withPrintWindow([&](QWidget *window) {
        QCOMPARE(in<QScrollBar>(window, "ScrollBalk")->value(), 3);
        QCOMPARE(in<QLineEdit>(window, "Text1")->text(), QStringLiteral("België"));
        QCOMPARE(in<QLineEdit>(window, "Text2")->text(), QStringLiteral("1.25"));
        QCOMPARE(in<QCheckBox>(window, "Check1")->text(), QStringLiteral("Kleur wit"));
        QVERIFY(in<QCheckBox>(window, "Scherp")->isEnabled()); // the recipe came back
        // A PDF of the design is offered beside it, not where the last PDF went.
        QString offeredIn;
        whenWindowOpens("QFileDialog", [&](QWidget *dialog) {
            offeredIn = qobject_cast<QFileDialog *>(dialog)->directory().absolutePath();
            cancel(dialog);
        });
        QTest::mouseClick(in<QWidget>(window, "PdfKnop"), Qt::LeftButton);
        QCOMPARE(offeredIn, QFileInfo(design).absolutePath());
    });
    // The history goes on from the opened stamp.
    menuItem(*main, "FlipConvert", 1)->trigger();
    QCOMPARE(main->workingPicture(), stamp.mirrored(false, true));
    menuItem(*main, "EditUndo")->trigger();
    QCOMPARE(main->workingPicture(), stamp);
}

void DesignsTest::designWithoutItsPhotoPrintsFromItsOwnPart_data()
{
    QTest::addColumn<bool>("rewritten");
    QTest::newRow("photo moved away") << false;
    QTest::newRow("photo rewritten: same name, size and pixel size") << true;
}

void DesignsTest::designWithoutItsPhotoPrintsFromItsOwnPart()
{
    QFETCH(bool, rewritten);
    const QString photo = dir.filePath("weg.bmp");
    makeStamp(photo);
    const QImage stamp = main->workingPicture();
    const QString row = rewritten ? "overschreven" : "verhuisd";
    const QString whole = dir.filePath("heel " + row + ".pdf");
    pdfButton(1, whole);
    const QString design = dir.filePath("zonder foto " + row + ".vellora");
    saveDesign("DesignSaveAs", design);

    const QString aside = dir.filePath("verhuisd.bmp");
    QVERIFY(QFile::rename(photo, aside));
    const auto putBack = qScopeGuard([&] {
        QFile::remove(photo);
        QFile::rename(aside, photo);
    });
    if (rewritten) {
        QVERIFY(detailedPhoto(900, 700).mirrored(true, true).save(photo, "BMP"));
        QCOMPARE(QFileInfo(photo).size(), QFileInfo(aside).size());
    }
    // Opened over the work of before, in the same window: a new history.
    QVERIFY(menuItem(*main, "EditUndo")->isEnabled());
    openDesign(design);
    QCOMPARE(main->workingPicture(), stamp);
    QVERIFY(!menuItem(*main, "EditUndo")->isEnabled());
    QVERIFY2(info().contains("niet gevonden"), qPrintable(info()));
    QVERIFY(main->pictureLoaded()); // the design's part of the photo stands in for it
    const QString part = dir.filePath("deel " + row + ".pdf");
    pdfButton(1, part);
    // The sharp stamp is the very same, pixel for pixel.
    const QList<QImage> fromPhoto = pdfPictures(whole);
    const QList<QImage> fromPart = pdfPictures(part);
    QCOMPARE(pdfStoredImages(part), 1); // the stamp, once
    QVERIFY(fromPart.last().width() > 127);
    QCOMPARE(fromPart.last(), fromPhoto.last());

    // The command line prints it the same, without a window.
    const QString batch = dir.filePath("batch deel " + row + ".pdf");
    QProcess vellora;
    vellora.start(VELLORA_PROGRAM, {"--pdf", batch, "--layout", "1", design});
    QVERIFY(vellora.waitForFinished(60000));
    QVERIFY2(vellora.exitCode() == 0, vellora.readAllStandardError().constData());
    QCOMPARE(pdfPictures(batch).last(), fromPhoto.last());
}

void DesignsTest::designOfAPictureAloneStartsANewHistory()
{
    makeStamp(dir.filePath("eerder.bmp"));
    QVERIFY(menuItem(*main, "EditUndo")->isEnabled());
    // A design of the working picture only, as one made before any photo was cut.
    Design alone;
    alone.picture = filled(127, 163, qRgb(30, 160, 90));
    const QString path = dir.filePath("alleen plaatje.vellora");
    QVERIFY(DesignFile::write(path, alone).isEmpty());
    whenMessageBoxOpens([](QWidget *box) { clickButton(box, "Niet opslaan"); });
    openDesign(path);
    QCOMPARE(main->workingPicture(), alone.picture);
    QVERIFY(!menuItem(*main, "EditUndo")->isEnabled()); // nothing of the earlier stamp to go back to
}

void DesignsTest::closingAsksAboutUnsavedChanges_data()
{
    QTest::addColumn<QString>("answer");
    QTest::newRow("Annuleren") << "Annuleren";
    QTest::newRow("Niet opslaan") << "Niet opslaan";
    QTest::newRow("Opslaan") << "Opslaan";
}

void DesignsTest::closingAsksAboutUnsavedChanges()
{
    QFETCH(QString, answer);
    // Saved once, then changed: undone back to the file, nothing is asked.
    makeStamp(dir.filePath("sluiten.bmp"));
    const QString name = "sluiten " + answer + ".vellora";
    saveDesign("DesignSaveAs", dir.filePath(name));
    QCOMPARE(main->windowTitle(), name + " - Vellora");
    menuItem(*main, "FlipConvert", 1)->trigger();
    QCOMPARE(main->windowTitle(), name + "* - Vellora");
    menuItem(*main, "EditUndo")->trigger();
    QCOMPARE(main->windowTitle(), name + " - Vellora");
    withoutAnyDialog([&] { QVERIFY(main->close()); });
    QVERIFY(!main->isVisible());

    // A new design, never saved: a stamp and a kept one.
    freshWindow();
    makeStamp(dir.filePath("nieuw.bmp"));
    menuItem(*main, "EditKeep")->trigger();
    const QImage stamp = main->workingPicture();
    QCOMPARE(main->windowTitle(), QStringLiteral(" Vellora*"));
    QString asked;
    whenMessageBoxOpens([&](QWidget *box) {
        asked = qobject_cast<QMessageBox *>(box)->text();
        clickButton(box, answer);
    });
    const QString path = dir.filePath("nieuw " + answer + ".vellora");
    if (answer == "Opslaan") // a design without a name is saved as a new one
        whenWindowOpens("QFileDialog", [path](QWidget *dialog) { typeFileName(dialog, path); });
    menuItem(*main, "FileExit")->trigger();
    QCOMPARE(asked, QStringLiteral("Het ontwerp is gewijzigd. Wijzigingen opslaan?"));
    QCOMPARE(main->isVisible(), answer == "Annuleren");
    QCOMPARE(QFileInfo::exists(path), answer == "Opslaan");
    if (answer == "Opslaan") {
        const std::optional<Design> saved = DesignFile::read(path).design;
        QVERIFY(saved);
        QCOMPARE(saved->picture, stamp);
        QCOMPARE(saved->tray.size(), 1);
    }
    if (answer == "Annuleren") { // everything as it was, still to be saved
        QCOMPARE(main->workingPicture(), stamp);
        QCOMPARE(main->tray().stamps().size(), 1);
        QCOMPARE(main->windowTitle(), QStringLiteral(" Vellora*"));
        whenMessageBoxOpens([](QWidget *box) { clickButton(box, "Niet opslaan"); });
        QVERIFY(main->close());
    }
}

void DesignsTest::aStampKeepsItsPhotoWhenAnotherOpens()
{
    const QString firstPhoto = dir.filePath("eerste foto.bmp");
    makeStamp(firstPhoto);
    const QImage stamp = main->workingPicture();
    const QString before = dir.filePath("met eerste.pdf");
    pdfButton(1, before);

    // Another photo opens: the stamp still prints sharp from the first.
    QVERIFY(detailedPhoto(700, 500).mirrored(true, true).save(dir.filePath("tweede foto.bmp"), "BMP"));
    openThroughMenu(*main, dir.filePath("tweede foto.bmp"));
    QCOMPARE(main->workingPicture(), stamp);
    withPrintWindow([](QWidget *window) { QVERIFY(in<QCheckBox>(window, "Scherp")->isEnabled()); });
    const QString after = dir.filePath("na tweede.pdf");
    pdfButton(1, after);
    QCOMPARE(pdfPictures(after).last(), pdfPictures(before).last());

    // A design saved now names the photo the stamp was cut from, with its part.
    const QString path = dir.filePath("na tweede.vellora");
    saveDesign("DesignSaveAs", path);
    const std::optional<Design> saved = DesignFile::read(path).design;
    QVERIFY(saved && saved->photo && saved->recipe);
    QCOMPARE(saved->photo->path, QFileInfo(firstPhoto).absoluteFilePath());
    QCOMPARE(saved->photo->pixels, QSize(900, 700));
    QVERIFY(DesignFile::photoPartOf(*saved));
}

void DesignsTest::aChangeWhileTheTrayIsReadStaysAChange()
{
    makeStamp(dir.filePath("bak.bmp"));
    menuItem(*main, "EditKeep")->trigger();
    menuItem(*main, "EditKeep")->trigger();
    const QString path = dir.filePath("met bak.vellora");
    saveDesign("DesignSaveAs", path);
    freshWindow();
    // The colour changes the moment the stamp is in place, while the tray is still decoding.
    QObject::connect(&main->design(), &DesignDocument::opened, main.get(),
                     [this] { menuItem(*main, "ColorGrabber", 2)->trigger(); });
    main->openDesign(path);
    QTRY_VERIFY_WITH_TIMEOUT(!main->isLoading(), 10000);
    QCOMPARE(main->tray().stamps().size(), 2);
    QCOMPARE(main->windowTitle(), QStringLiteral("met bak.vellora* - Vellora"));
    // The recovery copy comes to hold the change and the tray.
    std::optional<Design> copy;
    QTRY_VERIFY_WITH_TIMEOUT((copy = DesignFile::read(main->recovery().ownFile()).design) && copy->tray.size() == 2,
                             5000);
    QCOMPARE(copy->layerColour, 2);
}

void DesignsTest::designAwaitingItsPhotoIsKeptWhole()
{
    makeStamp(dir.filePath("traag.bmp"));
    const QString path = dir.filePath("traag.vellora");
    saveDesign("DesignSaveAs", path);
    const Design saved = *DesignFile::read(path).design;
    QVERIFY(saved.recipe);
    freshWindow();
    {
        // Its photo decodes slowly: a copy made after a change meanwhile is still the whole design.
        LoadHold hold;
        main->openDesign(path);
        QTRY_COMPARE(main->workingPicture(), saved.picture); // shown before the photo
        QVERIFY(main->isLoading());
        menuItem(*main, "ColorGrabber", 1)->trigger();
        std::optional<Design> copy;
        QTRY_VERIFY_WITH_TIMEOUT((copy = DesignFile::read(main->recovery().ownFile()).design).has_value(), 5000);
        QCOMPARE(copy->recipe, saved.recipe);
        QCOMPARE(copy->photo, saved.photo);
        QCOMPARE(DesignFile::photoPartOf(*copy).value_or(QImage()), DesignFile::photoPartOf(saved).value_or(QImage()));
    }
    QTRY_VERIFY(!main->isLoading());
    withPrintWindow([](QWidget *window) { QVERIFY(in<QCheckBox>(window, "Scherp")->isEnabled()); });
}

void DesignsTest::failedSaveIsSaidAndKeepsTheOldFile()
{
    makeStamp(dir.filePath("alleen.bmp"));
    const QString path = dir.filePath("alleen lezen.vellora");
    saveDesign("DesignSaveAs", path);
    QFile saved(path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray before = saved.readAll();
    saved.close();
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    menuItem(*main, "EditConvert", 1)->trigger();
    answerMessage();
    menuItem(*main, "DesignSave")->trigger();
    QTRY_VERIFY(!lastMessage.isEmpty());
    QVERIFY2(lastMessage.contains("kon niet worden opgeslagen") && lastMessage.contains("alleen-lezen"),
             qPrintable(lastMessage));
    QVERIFY(saved.open(QIODevice::ReadOnly));
    QCOMPARE(saved.readAll(), before);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

void DesignsTest::batchPdfIsThePdfButtons_data()
{
    QTest::addColumn<int>("layout");
    for (int layout = 1; layout <= 5; ++layout)
        QTest::addRow("layout %d", layout) << layout;
}

void DesignsTest::batchPdfIsThePdfButtons()
{
    QFETCH(int, layout);
    makeStamp(dir.filePath("vel.bmp"));
    const QString design = dir.filePath(QStringLiteral("vel %1.vellora").arg(layout));
    saveDesign("DesignSaveAs", design);
    freshWindow();
    openDesign(design);
    const QString button = dir.filePath(QStringLiteral("knop %1.pdf").arg(layout));
    pdfButton(layout, button);

    // Without a display, as a script runs it.
    const QString batch = dir.filePath(QStringLiteral("batch %1.pdf").arg(layout));
    QProcess vellora;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("DISPLAY");
    environment.remove("WAYLAND_DISPLAY");
    environment.remove("QT_QPA_PLATFORM");
    vellora.setProcessEnvironment(environment);
    vellora.start(VELLORA_PROGRAM, {"--pdf", batch, "--layout", QString::number(layout), design});
    QVERIFY(vellora.waitForFinished(60000));
    QCOMPARE(vellora.exitStatus(), QProcess::NormalExit);
    QVERIFY2(vellora.exitCode() == 0, vellora.readAllStandardError().constData());
    QCOMPARE(pdfImageList(batch).size(), pdfImageList(button).size());
    QCOMPARE(pdfPictures(batch), pdfPictures(button));
    const QImage page = pdfPage(batch, 72);
    QVERIFY(!page.isNull());
    QCOMPARE(page, pdfPage(button, 72));
}

void DesignsTest::batchPdfSaysWhyItFails()
{
    QTemporaryDir dir; // its own, so that only its PDFs are in it
    QFile foreign(dir.filePath("vreemd.vellora"));
    QVERIFY(foreign.open(QIODevice::WriteOnly));
    foreign.write("GIF89a, geen ontwerp");
    foreign.close();
    Design design;
    design.picture = filled(127, 163, qRgb(200, 100, 0));
    const QString good = dir.filePath("goed.vellora");
    QVERIFY(DesignFile::write(good, design).isEmpty());
    struct Case {
        QStringList arguments;
        const char *reason;
    };
    const QList<Case> cases{
        {{"--pdf", dir.filePath("a.pdf"), foreign.fileName()}, "geen Vellora-ontwerp"},
        {{"--pdf", dir.filePath("b.pdf"), dir.filePath("bestaat-niet.vellora")}, "bestaat niet"},
        {{"--pdf", dir.filePath("c.pdf"), "--layout", "6", good}, "1 tot en met 5"},
        {{"--pdf", "/proc/vellora/d.pdf", good}, "kon niet worden opgeslagen"},
        {{"--pdf", dir.filePath("e.pdf")}, "Geef het ontwerp"},
    };
    for (const Case &c : cases) {
        QProcess vellora;
        vellora.start(VELLORA_PROGRAM, c.arguments);
        QVERIFY(vellora.waitForFinished(60000));
        const QString error = QString::fromLocal8Bit(vellora.readAllStandardError());
        QCOMPARE(vellora.exitCode(), 1);
        QVERIFY2(error.contains(QString::fromUtf8(c.reason)), qPrintable(error));
    }
    QVERIFY(QDir(dir.path()).entryList({"*.pdf"}).isEmpty());

    // Past a file-size limit the PDF fails as on a full disk, with the older
    // one left as it was; the program is not ended by the limit's signal.
    const auto writeFile = [](const QString &path, const QByteArray &bytes) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
    };
    const QString limited = dir.filePath("beperkt.pdf");
    QFile older(limited);
    QVERIFY(writeFile(limited, "%PDF-1.4 ouder\n%%EOF\n"));
    QProcess underLimit;
    underLimit.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_DFL); // as a shell gives it, whatever the test does
        const rlimit limit{512, 512};  // a page of the sheet takes more
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    underLimit.start(VELLORA_PROGRAM, {"--pdf", limited, good});
    QVERIFY(underLimit.waitForFinished(60000));
    QCOMPARE(underLimit.exitStatus(), QProcess::NormalExit);
    QCOMPARE(underLimit.exitCode(), 1);
    const QString said = QString::fromLocal8Bit(underLimit.readAllStandardError());
    QVERIFY2(said.contains("kon niet worden opgeslagen"), qPrintable(said));
    QVERIFY(older.open(QIODevice::ReadOnly));
    QCOMPARE(older.readAll(), QByteArray("%PDF-1.4 ouder\n%%EOF\n"));
    older.close();
    QFile::remove(limited);

    // A read-only PDF is left as it is, whoever runs the program (root too).
    const QString readOnly = dir.filePath("alleen lezen.pdf");
    QFile kept(readOnly);
    QVERIFY(writeFile(readOnly, "%PDF-1.4 blijft\n%%EOF\n"));
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    QProcess refused;
    refused.start(VELLORA_PROGRAM, {"--pdf", readOnly, good});
    QVERIFY(refused.waitForFinished(60000));
    QCOMPARE(refused.exitCode(), 1);
    const QString why = QString::fromLocal8Bit(refused.readAllStandardError());
    QVERIFY2(why.contains("kon niet worden opgeslagen") && why.contains("alleen-lezen"), qPrintable(why));
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("%PDF-1.4 blijft\n%%EOF\n"));
    kept.close();
    QVERIFY(QFile::setPermissions(readOnly, QFile::ReadOwner | QFile::WriteOwner));
    QFile::remove(readOnly);

    // A PDF put in an older one's place keeps who may read it: here its owner alone.
    QVERIFY(writeFile(dir.filePath("goed.pdf"), "%PDF-1.4 oud\n%%EOF\n"));
    QVERIFY(QFile::setPermissions(dir.filePath("goed.pdf"), QFile::ReadOwner | QFile::WriteOwner));
    QProcess vellora;
    vellora.start(VELLORA_PROGRAM, {"--pdf", dir.filePath("goed.pdf"), good});
    QVERIFY(vellora.waitForFinished(60000));
    QCOMPARE(vellora.exitCode(), 0);
    QCOMPARE(pdfPages(dir.filePath("goed.pdf")), 1);
    const QFile::Permissions readWrite = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::WriteGroup |
                                         QFile::ReadOther | QFile::WriteOther;
    QCOMPARE(QFile(dir.filePath("goed.pdf")).permissions() & readWrite, QFile::ReadOwner | QFile::WriteOwner);
    QFile::remove(dir.filePath("goed.pdf"));
}

void DesignsTest::damagedDesignChangesNothing()
{
    makeStamp(dir.filePath("blijft.bmp"));
    const QImage stamp = main->workingPicture();
    const QString caption = main->menuBar()->findChild<QAction *>("NaamBestand")->text();
    const QString good = dir.filePath("heel.vellora");
    saveDesign("DesignSaveAs", good);
    QFile whole(good);
    QVERIFY(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // Designs of another stamp, whose picture shows while they are read.
    Design other = *DesignFile::decode(bytes).design;
    other.picture.invertPixels();
    const QByteArray otherBytes = DesignFile::encode(other);
    // Whole, but its own part of the photo cut short, and the photo gone: it has nothing to show.
    Design partCut = other;
    partCut.photoPartFile.chop(partCut.photoPartFile.size() / 2);
    partCut.photo->path = dir.filePath("nergens.bmp");
    for (const QByteArray &damaged : {otherBytes.left(otherBytes.size() * 2 / 3), QByteArray("PK\x03\x04 een zip"),
                                      QByteArray(), DesignFile::encode(partCut)}) {
        const QString path = dir.filePath("kapot.vellora");
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(damaged);
        file.close();
        answerMessage();
        openDesign(path);
        QVERIFY2(lastMessage.contains("kon niet geopend worden"), qPrintable(lastMessage));
        QCOMPARE(main->workingPicture(), stamp);
        QCOMPARE(main->findChild<PictureBox *>("Orgineel")->image(), stamp); // the stamp read first is gone again
        QCOMPARE(main->menuBar()->findChild<QAction *>("NaamBestand")->text(), caption);
        QVERIFY(menuItem(*main, "EditUndo")->isEnabled()); // the history is still there
    }
}

void DesignsTest::droppedAndRecentDesignsOpen()
{
    makeStamp(dir.filePath("lijst.bmp"));
    const QString first = dir.filePath("eerste.vellora");
    saveDesign("DesignSaveAs", first);
    const QImage firstStamp = main->workingPicture();
    menuItem(*main, "EditConvert", 1)->trigger();
    QStringList saved;
    for (int i = 1; i <= 8; ++i) {
        saved.prepend(dir.filePath(QStringLiteral("ontwerp %1.vellora").arg(i)));
        saveDesign("DesignSaveAs", saved.first());
    }
    // The last eight, newest first; the ninth before them has dropped off.
    QStringList listed;
    for (QAction *action : main->findChild<QMenu *>("DesignRecent")->actions())
        if (action->isVisible())
            listed << action->text().section(' ', 1);
    QCOMPARE(listed, saved);

    freshWindow();
    QCOMPARE(dropOn(main.get(), DroppedLinks({linkTo(first)})), std::pair(true, true));
    QTRY_VERIFY(!main->isLoading());
    QCOMPARE(main->workingPicture(), firstStamp);

    main->findChild<QMenu *>("DesignRecent")->actions().at(1)->trigger(); // "ontwerp 7"
    QTRY_VERIFY(!main->isLoading());
    QCOMPARE(main->workingPicture(), DesignFile::read(saved.at(1)).design->picture);
}

void DesignsTest::commandLineOpensADesign()
{
    Design design;
    design.picture = detailedPhoto(127, 163);
    const QString path = dir.filePath("gestart.vellora");
    QVERIFY(DesignFile::write(path, design).isEmpty());
    const std::optional<Design> copy = openedByARun(VELLORA_PROGRAM, {path}, dir.filePath("data-gestart"));
    QVERIFY(copy);
    QCOMPARE(copy->picture, design.picture);
}

void DesignsTest::namesThatAreNotTextOpen()
{
    // A design named in Latin-1, as from an old archive: its name's bytes are no UTF-8.
    Design design;
    design.picture = detailedPhoto(127, 163).mirrored();
    QVERIFY(DesignFile::write(dir.filePath("latin.vellora"), design).isEmpty());
    const QByteArray raw = QFile::encodeName(dir.path()) + "/\xff\xfe ontwerp \xe9.vellora";
    QCOMPARE(std::rename(QFile::encodeName(dir.filePath("latin.vellora")).constData(), raw.constData()), 0);

    // Dropped from a file manager, the link carries the bytes.
    freshWindow();
    const DroppedLinks link({"file://" + raw.toPercentEncoding("/")});
    withoutAnyDialog(
        [&] { QCOMPARE(dropOn(main.get(), link), std::pair(true, true)); }); // no "kon niet geopend worden"
    QTRY_VERIFY(!main->isLoading());
    QCOMPARE(main->workingPicture(), design.picture);

    // Given on the command line, as a shell passes the bytes.
    QString printable;
    for (const char byte : raw)
        printable += byte >= ' ' && byte < 127 && byte != '%' && byte != '\\'
                         ? QString(QLatin1Char(byte))
                         : QStringLiteral("\\%1").arg(uchar(byte), 3, 8, QLatin1Char('0'));
    const std::optional<Design> copy = openedByARun(
        "/bin/sh", {"-c", "exec \"$0\" \"$(printf \"$1\")\"", VELLORA_PROGRAM, printable}, dir.filePath("data-latin"));
    QVERIFY(copy);
    QCOMPARE(copy->picture, design.picture);
}

void DesignsTest::autosaveWritesAtMostOnceASecondAndTheLastChangeLands()
{
    QTemporaryDir folder;
    Recovery recovery(folder.path());
    int gathered = 0;
    const auto change = [&](int n) {
        recovery.changed([&gathered, n] {
            ++gathered;
            DesignFile::Source source;
            source.stamp.picture = filled(127, 163, qRgb(n, 0, 0));
            return source;
        });
    };
    const auto copyShows = [&](int n) {
        const std::optional<Design> copy = DesignFile::read(recovery.ownFile()).design;
        return copy && copy->picture.pixel(0, 0) == qRgb(n, 0, 0);
    };
    // The first change is gathered at once, and its copy written.
    QElapsedTimer sinceFirst;
    sinceFirst.start();
    change(1);
    QTRY_COMPARE(gathered, 1);
    // Twenty more right after it wait until a second has passed since, and go into one copy.
    for (int n = 2; n <= 21; ++n)
        change(n);
    QTRY_VERIFY_WITH_TIMEOUT(copyShows(21), 5000);
    QVERIFY2(sinceFirst.elapsed() >= 950, qPrintable(QString::number(sinceFirst.elapsed())));
    QCOMPARE(gathered, 2);
}

void DesignsTest::killedProgramIsRecovered()
{
    const QString data = dir.filePath("data-gedood");
    const QString photo = dir.filePath("herstel.bmp");
    QVERIFY(detailedPhoto(800, 600).save(photo, "BMP"));
    const QString expected = dir.filePath("verwacht.png");
    // An older run killed before it: the newest copy is the one offered.
    const QString older = dir.filePath("ouder.bmp");
    QVERIFY(detailedPhoto(640, 480).mirrored(true, false).save(older, "BMP"));
    killedRun(data, older, dir.filePath("ouder.png"));
    killedRun(data, photo, expected);
    QVERIFY(QImage(expected) != QImage(dir.filePath("ouder.png")));

    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    freshWindow();
    answerMessage(QMessageBox::Yes);
    // What the command line asked for comes after the recovered design, as it did before the crash.
    QImage stampWhenThen;
    main->offerRecovery([&] { stampWhenThen = main->workingPicture(); });
    // Two left: each is named by its time.
    QVERIFY2(lastMessage.startsWith(QStringLiteral("Een ontwerp van ")) &&
                 lastMessage.endsWith(QStringLiteral(" is niet afgesloten. Herstellen?")),
             qPrintable(lastMessage));
    QTRY_VERIFY(!main->isLoading());
    QCOMPARE(main->workingPicture(), QImage(expected).convertToFormat(QImage::Format_RGB32));
    QCOMPARE(stampWhenThen, main->workingPicture());
    QCOMPARE(main->windowTitle(), QStringLiteral(" Vellora*")); // recovered work is still unsaved
    QVERIFY(main->pictureLoaded());                             // the photo is back too
    withPrintWindow([](QWidget *window) { QVERIFY(in<QCheckBox>(window, "Scherp")->isEnabled()); });
    // Closed normally, the older run's copy is offered next, never dropped unasked.
    main.reset();
    freshWindow();
    answerMessage(QMessageBox::Yes);
    main->offerRecovery();
    QCOMPARE(lastMessage, QStringLiteral("Het vorige ontwerp is niet afgesloten. Herstellen?"));
    QTRY_VERIFY(!main->isLoading());
    QCOMPARE(main->workingPicture(), QImage(dir.filePath("ouder.png")).convertToFormat(QImage::Format_RGB32));
    main.reset();
    freshWindow();
    withoutAnyDialog([&] { main->offerRecovery(); });
    qunsetenv("XDG_DATA_HOME");
}

void DesignsTest::anEndAskedForKeepsOnlyWhatWasUnsaved_data()
{
    QTest::addColumn<int>("signal");
    QTest::addColumn<bool>("saved");
    QTest::newRow("logout, unsaved") << int(SIGTERM) << false;
    QTest::newRow("logout, saved") << int(SIGTERM) << true;
    QTest::newRow("terminal closed, unsaved") << int(SIGHUP) << false;
}

void DesignsTest::anEndAskedForKeepsOnlyWhatWasUnsaved()
{
    QFETCH(int, signal);
    QFETCH(bool, saved);
    const QString data = dir.filePath(QStringLiteral("data-einde-%1-%2").arg(signal).arg(saved));
    const QString photo = dir.filePath("einde.bmp");
    QVERIFY(detailedPhoto(640, 480).save(photo, "BMP"));
    const QString expected = dir.filePath("einde.png");
    killedRun(data, photo, expected, true, nullptr, signal,
              saved ? QStringList{dir.filePath("einde.vellora")} : QStringList{});

    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    freshWindow();
    if (saved) {
        withoutAnyDialog([&] { main->offerRecovery(); }); // the design was in its file: nothing to recover
    } else {
        answerMessage(QMessageBox::Yes);
        main->offerRecovery();
        QCOMPARE(lastMessage, QStringLiteral("Het vorige ontwerp is niet afgesloten. Herstellen?"));
        QTRY_VERIFY(!main->isLoading());
        QCOMPARE(main->workingPicture(), QImage(expected).convertToFormat(QImage::Format_RGB32));
    }
    // The run's lock file went with it.
    QCOMPARE(QDir(main->recovery().folder()).entryList({"*.lock"}).size(), 1); // this run's own
    main.reset();
    qunsetenv("XDG_DATA_HOME");
}

void DesignsTest::declinedRecoveryIsKeptAsideAndNotAskedAgain()
{
    const QString data = dir.filePath("data-nee");
    const QString photo = dir.filePath("nee.bmp");
    QVERIFY(detailedPhoto(640, 480).save(photo, "BMP"));
    // Files anyone may read, as most desktops make them; the work kept is the owner's alone.
    const mode_t mask = ::umask(022);
    killedRun(data, photo, dir.filePath("nee.png"));
    ::umask(mask);
    const auto modeOf = [](const QString &path) {
        struct stat status {
        };
        return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
    };
    const QDir left(data + "/Vellora/Vellora/herstel");
    QCOMPARE(modeOf(left.path()), 0700);
    const QStringList copies = left.entryList({"*.vellora"});
    const QStringList locks = left.entryList({"*.lock"});
    QCOMPARE(copies.size(), 1);
    QCOMPARE(locks.size(), 1);
    QCOMPARE(modeOf(left.filePath(copies.first())), 0600);
    QCOMPARE(modeOf(left.filePath(locks.first())), 0600);

    // Declined before: eleven copies of the last hours, and one of 31 days ago.
    QVERIFY(left.mkpath("bewaard"));
    const auto declined = [&](const QString &name, const QDateTime &when) {
        QFile file(left.filePath("bewaard/" + name));
        return file.open(QIODevice::WriteOnly) && file.write("ontwerp") == 7 && file.flush() &&
               file.setFileTime(when, QFileDevice::FileModificationTime);
    };
    const QDateTime now = QDateTime::currentDateTime();
    for (int n = 1; n <= 11; ++n)
        QVERIFY(declined(QStringLiteral("herstel-eerder-%1.vellora").arg(n), now.addSecs(-3600 * n)));
    QVERIFY(declined("herstel-oud.vellora", now.addDays(-31)));

    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    freshWindow();
    const QImage before = main->workingPicture();
    answerMessage(QMessageBox::No);
    main->offerRecovery();
    QCOMPARE(main->workingPicture(), before);
    const QString folder = main->recovery().folder();
    // Kept, not deleted: the ten newest, the one just declined first.
    const QStringList kept = QDir(folder + "/bewaard").entryList({"*.vellora"}, QDir::Files, QDir::Time);
    QCOMPARE(kept.size(), 10);
    QCOMPARE(kept.first(), copies.first());
    QVERIFY(!kept.contains("herstel-oud.vellora"));
    QVERIFY(!kept.contains("herstel-eerder-10.vellora") && !kept.contains("herstel-eerder-11.vellora"));
    QCOMPARE(modeOf(folder + "/bewaard"), 0700);
    QCOMPARE(modeOf(folder + "/bewaard/" + copies.first()), 0600);
    main.reset();
    freshWindow();
    withoutAnyDialog([&] { main->offerRecovery(); });
    qunsetenv("XDG_DATA_HOME");
}

void DesignsTest::runningProgramsKeepTheirOwnCopies()
{
    const QString data = dir.filePath("data-samen");
    const QString photo = dir.filePath("samen.bmp");
    QVERIFY(detailedPhoto(640, 480).save(photo, "BMP"));
    QProcess other;
    killedRun(data, photo, dir.filePath("samen.png"), false, &other);

    qputenv("XDG_DATA_HOME", data.toLocal8Bit());
    freshWindow();
    withoutAnyDialog([&] { main->offerRecovery(); }); // the other run is alive: its copy is its own
    main.reset();
    other.kill();
    QVERIFY(other.waitForFinished());
    freshWindow();
    answerMessage(QMessageBox::No);
    main->offerRecovery(); // now it is left over
    QCOMPARE(lastMessage, QStringLiteral("Het vorige ontwerp is niet afgesloten. Herstellen?"));
    qunsetenv("XDG_DATA_HOME");
}

QTEST_MAIN(DesignsTest)
#include "tst_designs.moc"
