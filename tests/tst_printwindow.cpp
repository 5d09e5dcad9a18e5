// The print window driven as a person uses it, printing into a PDF file.
#include "MainWindowFixtures.h"
#include "PrintFixtures.h"
#include "SmallDisk.h"
#include "app/Language.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "assets/PrintPictures.h"
#include "picture/PictureBox.h"
#include "print/Afdrukken.h"
#include "print/Preview.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDirIterator>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace Fixtures;
using namespace PrintFixtures;

namespace {

// The calendar the year box proposes: this year's until the end of
// September, the next one from October.
QString proposedYear()
{
    // The date is read once, so month and year belong to the same day. On 30 September 2024 this
    // gives 2024, on 1 October 2024 it gives 2025.
    const QDate today = QDate::currentDate();
    return QString::number(today.month() >= 10 ? today.year() + 1 : today.year());
}

} // namespace

// Most checks run inside a callback while the modal print window is open. A failing QVERIFY or
// QCOMPARE there leaves only that callback, so the test function goes on after the window closes.
// Values needed later are carried out in local variables captured by reference.
class PrintWindowTest : public QObject
{
    Q_OBJECT
private:
    // Filled by init() and emptied by cleanup(), so a test starts with its own main window and
    // printer settings.
    std::unique_ptr<MainWindow> main;
    // One folder serves all tests and is removed with the test object. Files of earlier tests stay
    // in it, so a test that counts or compares files needs names of its own.
    QTemporaryDir dir;

    // Opens the print window, lets check() look at it and use it, then closes it.
    void withPrintWindow(const std::function<void(QDialog *)> &check)
    {
        // The callback has to be registered before the menu item is triggered, because trigger()
        // comes back only after the modal window has closed. If no window came up, seen stays
        // false and the check below fails.
        bool seen = false;
        whenDialogOpens([&](QWidget *window) {
            seen = true;
            check(qobject_cast<QDialog *>(window));
            // check() may have closed the window itself, as the keyboard test does; then there is
            // nothing left to click. After a failed check the window is still open, and this click
            // keeps it from blocking the rest of the run.
            if (window->isVisible())
                QTest::mouseClick(window->findChild<QWidget *>("ExitKnop"), Qt::LeftButton);
        });
        menuItem(*main, "FilePrint")->trigger();
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
    }
    void printToPdf(const QString &path)
    {
        // These settings stay on the main window's printer, so later jobs of the same test go to
        // this path until it is set again. Call it before the job starts.
        main->printer().setOutputFormat(QPrinter::PdfFormat);
        main->printer().setOutputFileName(path);
    }
    template <typename T> static T *in(QWidget *window, const char *name)
    {
        // Searches at any depth, and both the object name and the type must match, otherwise the
        // result is null. A control renamed in the window must be renamed in these tests as well.
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    // Label1 has two uses: while a layout is being chosen it shows the layout's name, and during
    // and after a job it shows the state, such as "Scanning..." or "Print voorbeeld 1".
    static QString caption(QWidget *window) { return in<QLabel>(window, "Label1")->text(); }
    static QStringList items(QComboBox *box)
    {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }
    // Prints one job with the window's settings changed by set first.
    void printJob(int layout, const std::function<void(QDialog *)> &set = {})
    {
        // The layout is chosen before set() runs, because some controls are visible in one layout
        // only: Check1, for example, can be clicked with the mouse at layout 3 but is hidden at
        // layout 5.
        withPrintWindow([&](QDialog *window) {
            in<QScrollBar>(window, "ScrollBalk")->setValue(layout);
            if (set)
                set(window);
            QTest::mouseClick(in<QWidget>(window, "PrintKnop"), Qt::LeftButton);
        });
    }
    // A white working picture, so that a text's ink is all that is dark on a stamp.
    void useWhiteStamp()
    {
        // The new photo replaces the magenta one of init(), so the selection has to be dragged
        // again. Without it darkestIn() could pick up a dark pixel of the picture in place of the
        // text.
        const QString photo = dir.filePath("wit.bmp");
        filled(640, 480, qRgb(255, 255, 255)).save(photo, "BMP");
        openThroughMenu(*main, photo);
        drag(main->findChild<PictureBox *>("Pic"), QPoint(10, 10), QPoint(136, 172));
    }
    static QRectF wordBox(const QString &pdf, const QString &text)
    {
        // The first word that matches exactly wins, so text has to be a single word without
        // spaces. An empty rectangle means that the word is not on the page, and the caller has to
        // test for that.
        for (const Word &word : pdfWords(pdf))
            if (word.text == text)
                return word.box;
        return QRectF();
    }
    static QMap<QString, QByteArray> contents(const QString &folder)
    {
        // Maps file name to bytes, so comparing two maps shows a changed, an added and a missing
        // file alike. Hidden files are included, which brings a leftover temporary file to light;
        // subfolders are not entered.
        QMap<QString, QByteArray> files;
        QDirIterator it(folder, QDir::Files | QDir::Hidden);
        while (it.hasNext()) {
            QFile file(it.next());
            file.open(QIODevice::ReadOnly);
            files.insert(it.fileName(), file.readAll());
        }
        return files;
    }
    // Static because answerMessage() and its callback work without a test object. Tests clear it
    // before each use, or the text of an earlier message would satisfy the wait for the next one.
    static QString lastMessage;
    static void answerMessage()
    {
        // Has to be called before the click that brings up the message, since the box is modal and
        // would hold up that click. The text is saved first and the box closed after that.
        whenMessageBoxOpens([](QWidget *box) {
            lastMessage = qobject_cast<QMessageBox *>(box)->text();
            qobject_cast<QMessageBox *>(box)->accept();
        });
    }

private slots:
    void initTestCase()
    {
        failOnUnexpectedWindows();
        prepareApplication(*qApp);
    }
    // Qt Test runs init() and cleanup() around each test function and also around each data row,
    // so rows cannot influence one another through the main window.
    void init()
    {
        showWithPhoto(main, dir.filePath("foto.bmp"), filled(640, 480, qRgb(255, 0, 255)));
        // Both corners count, so the selection is 136 - 10 + 1 = 127 pixels wide and 172 - 10 + 1
        // = 163 high. The expected resolutions in the tests below are worked out from these two
        // numbers.
        drag(main->findChild<PictureBox *>("Pic"), QPoint(10, 10), QPoint(136, 172));
    }
    // Qt Test calls this after a failed test too, so a main window does not live on into the next
    // one.
    void cleanup()
    {
        checkAnswers();
        main.reset();
    }

    void opensWithDefaultsAndShowsEachLayout();
    void defaultsComeBackAfterReopening();
    void wrongSettingsAreExplainedAndTheWindowStays();
    void printsCopiesInTheRightOrientation();
    void inputDuringAJobIsIgnored();
    void failingPrinterIsReported();
    void setupPrinterShowsThePrintDialog();
    void everyJobStartsFromBlackText();
    void pageOriginIsThePaperCorner();
    void stampPictureIsStoredUnchanged();
    // Qt Test first calls the function ending in _data to fill a table, then runs the test of the
    // same name once per row. The two names have to stay in step.
    void stampsPrintSharpFromThePhoto_data();
    void stampsPrintSharpFromThePhoto();
    void eachLayoutSaysHowSharpItPrints();
    void failedPdfLeavesTheOldOneAndSaysWhy_data();
    void failedPdfLeavesTheOldOneAndSaysWhy();
    void pdfButtonSavesTheJobAsPdf();
    void fullPagePreviewShowsTheJob();
    void calendarMiniatureShowsTheChosenYear();
    void pictureButtonsAnswerTheKeyboard();
    void controlsAndCaptionsNeverOverlap_data();
    void controlsAndCaptionsNeverOverlap();
    void fullPagePreviewShowsEveryDottedLineAtEveryZoom();
    void otherPaperGetsTheA4PageFitted();
    void tabFollowsTheScreenAndReachesTheChooser();
};

QString PrintWindowTest::lastMessage;

void PrintWindowTest::opensWithDefaultsAndShowsEachLayout()
{
    withPrintWindow([&](QDialog *window) {
        QCOMPARE(window->windowTitle(), QStringLiteral(" Afdrukken"));
        QVERIFY(window->isModal());
        QCOMPARE(caption(window), QStringLiteral("Postzegelvel met afbeelding"));
        // From the start the grid carries 42 miniatures of the working picture, first and last.
        const QImage opened = in<QLabel>(window, "Picture1")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        // Miniatures repeat every 20 pixels across and 24 down from an offset of 7, and (8, 11) is
        // a point inside one. The first is sampled at (15, 18), the last, in column 5 and row 6
        // counted from 0, at (115, 162). Magenta is the colour of the photo from init().
        QCOMPARE(opened.pixel(7 + 8, 7 + 11), qRgb(255, 0, 255));
        QCOMPARE(opened.pixel(7 + 5 * 20 + 8, 7 + 6 * 24 + 11), qRgb(255, 0, 255));
        QCOMPARE(items(in<QComboBox>(window, "Combo1")),
                 (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QStringList years;
        // Eleven years, this one up to ten years ahead. The proposed year is therefore in the list
        // in every month, first until September and second from October.
        for (int year = QDate::currentDate().year(); year <= QDate::currentDate().year() + 10; ++year)
            years.append(QString::number(year));
        QCOMPARE(items(in<QComboBox>(window, "Combo2")), years);
        QCOMPARE(in<QComboBox>(window, "Combo2")->currentText(), proposedYear());
        QVERIFY(in<QComboBox>(window, "Combo1")->isEditable() && in<QComboBox>(window, "Combo2")->isEditable());

        struct Shown {
            int layout;
            QString name;
            QStringList visible;
        };
        // The list begins at 2 because the window opens at 1, and a scroll bar set to the value it
        // already has signals nothing. It ends at 1 so that the miniature can be compared with the
        // one seen at opening.
        const QList<Shown> layouts = {
            {2, "Persoonlijk postzegelvel met 10 zegels en tekstregel", {"Titel"}},
            {3, "Postzegelvel met afbeelding en kartelrand", {"Text1", "Text2", "Label3", "Check1"}},
            {4, "Afbeelding in poster formaat.", {}},
            {5, "Jaarkalender met ingeladen foto", {"Combo2", "Label5"}},
            {1, "Postzegelvel met afbeelding", {}},
        };
        auto *chooser = in<QScrollBar>(window, "ScrollBalk");
        for (const Shown &shown : layouts) {
            chooser->setValue(shown.layout);
            QCOMPARE(caption(window), shown.name);
            // All seven controls are tested at each layout, so a control left visible by the
            // previous layout fails just as a missing one does.
            for (const char *name : {"Titel", "Text1", "Text2", "Label3", "Check1", "Combo2", "Label5"})
                QCOMPARE(in<QWidget>(window, name)->isVisible(), shown.visible.contains(QLatin1String(name)));
            QVERIFY(in<QWidget>(window, "Combo1")->isVisible());
        }
        // Back at layout 1 the miniature is the one of the start.
        QCOMPARE(in<QLabel>(window, "Picture1")->pixmap().toImage().convertToFormat(QImage::Format_RGB32), opened);

        // The box opens ticked with "Kleur zwart". The first click unticks it and the caption must
        // follow to "Kleur wit"; the second brings both back.
        auto *check = in<QCheckBox>(window, "Check1");
        chooser->setValue(3);
        check->click();
        QCOMPARE(check->text(), QStringLiteral("Kleur wit"));
        check->click();
        QCOMPARE(check->text(), QStringLiteral("Kleur zwart"));
    });
}

void PrintWindowTest::defaultsComeBackAfterReopening()
{
    // Each setting is given a value other than its default, and the window is then closed without
    // printing. The year 2015 lies before any year the box can propose, so a leftover cannot pass
    // for the default.
    withPrintWindow([&](QDialog *window) {
        in<QScrollBar>(window, "ScrollBalk")->setValue(3);
        in<QLineEdit>(window, "Text1")->setText("België");
        in<QLineEdit>(window, "Text2")->setText("1.00");
        in<QLineEdit>(window, "Titel")->setText("Anders");
        in<QCheckBox>(window, "Check1")->click();
        in<QComboBox>(window, "Combo1")->setEditText("4");
        in<QComboBox>(window, "Combo2")->setEditText("2015");
    });
    // The main window is still the same one, so the defaults must come from opening the print
    // window and not from a restart.
    withPrintWindow([&](QDialog *window) {
        QCOMPARE(in<QScrollBar>(window, "ScrollBalk")->value(), 1);
        QCOMPARE(in<QLineEdit>(window, "Text1")->text(), QStringLiteral("Nederland"));
        QCOMPARE(in<QLineEdit>(window, "Text2")->text(), QStringLiteral("0.39"));
        QCOMPARE(in<QLineEdit>(window, "Titel")->text(), QStringLiteral("Titeltekst"));
        QVERIFY(in<QCheckBox>(window, "Check1")->isChecked());
        QCOMPARE(in<QCheckBox>(window, "Check1")->text(), QStringLiteral("Kleur zwart"));
        QCOMPARE(in<QComboBox>(window, "Combo1")->currentText(), QStringLiteral("1"));
        QCOMPARE(in<QComboBox>(window, "Combo2")->currentText(), proposedYear());
    });
}

void PrintWindowTest::wrongSettingsAreExplainedAndTheWindowStays()
{
    const QString pdf = dir.filePath("fout.pdf");
    // A real output path is set, so a job that started in spite of a wrong setting would leave a
    // file behind, and the check after the loop would find it.
    printToPdf(pdf);
    withPrintWindow([&](QDialog *window) {
        struct Case {
            int layout;
            QString copies;
            QString year;
            QString expected;
        };
        // Each case has one wrong setting, so the message can be tied to it: copies below the
        // range, not a number and not whole, then a year that is a word and one that is out of
        // range. The year cases use layout 5, where the year box is shown.
        for (const Case &c : {Case{1, "0", "2009", "1 tot en met 99"}, Case{1, "abc", "2009", "1 tot en met 99"},
                              Case{1, "2.5", "2009", "1 tot en met 99"}, Case{5, "1", "twee", "jaartal"},
                              Case{5, "1", "1200", "jaartal"}}) {
            in<QScrollBar>(window, "ScrollBalk")->setValue(c.layout);
            in<QComboBox>(window, "Combo1")->setEditText(c.copies);
            in<QComboBox>(window, "Combo2")->setEditText(c.year);
            lastMessage.clear();
            answerMessage();
            QTest::mouseClick(in<QWidget>(window, "PrintKnop"), Qt::LeftButton);
            QTRY_VERIFY(!lastMessage.isEmpty());
            QVERIFY2(lastMessage.contains(c.expected), qPrintable(lastMessage));
            QVERIFY(window->isVisible());
            // The wrong text must stay in the box for the user to correct; it is not replaced by a
            // default.
            QCOMPARE(in<QComboBox>(window, "Combo1")->currentText(), c.copies);
        }
        QVERIFY(!QFile::exists(pdf));

        // No printer at all: said so, nothing printed.
        main->printer().setOutputFormat(QPrinter::NativeFormat);
        // The file name is emptied along with the printer name, so that the job has neither a
        // printer nor a file to go to.
        main->printer().setPrinterName(QString());
        main->printer().setOutputFileName(QString());
        // Layout 1 with one copy is a valid job, so the message should be about the printer. The
        // year box still holds 1200 from the last case, but it is hidden in this layout.
        in<QScrollBar>(window, "ScrollBalk")->setValue(1);
        in<QComboBox>(window, "Combo1")->setEditText("1");
        lastMessage.clear();
        answerMessage();
        QTest::mouseClick(in<QWidget>(window, "PrintKnop"), Qt::LeftButton);
        QTRY_VERIFY(!lastMessage.isEmpty());
        QVERIFY2(lastMessage.contains("printer"), qPrintable(lastMessage));
        QVERIFY(window->isVisible());
    });
}

void PrintWindowTest::printsCopiesInTheRightOrientation()
{
    struct Case {
        int layout;
        QString copies;
        bool landscape;
    };
    // The landscape job comes first. If its orientation stayed behind on the printer, the portrait
    // jobs after it would come out wider than high and fail.
    for (const Case &c : {Case{2, "3", true}, Case{1, "1", false}, Case{5, "2", false}}) {
        const QString pdf = dir.filePath(QStringLiteral("vel%1.pdf").arg(c.layout));
        printToPdf(pdf);
        withPrintWindow([&](QDialog *window) {
            in<QScrollBar>(window, "ScrollBalk")->setValue(c.layout);
            in<QComboBox>(window, "Combo1")->setEditText(c.copies);
            QTest::mouseClick(in<QWidget>(window, "PrintKnop"), Qt::LeftButton);
            // A finished job leaves the window open, with the result in the caption and the
            // scanning line hidden again. This can be checked right after the click because the
            // click returns when the job is done.
            QCOMPARE(caption(window), QStringLiteral("Print voorbeeld %1").arg(c.layout));
            QVERIFY(!in<QWidget>(window, "Lijn")->isVisible());
        });
        // Copies arrive in the PDF as separate pages: three copies give three pages.
        QCOMPARE(pdfPages(pdf), c.copies.toInt());
        const QSizeF size = pdfPageSize(pdf);
        QCOMPARE(size.width() > size.height(), c.landscape);
        if (c.layout == 1) // the working picture, stored once; the grid is drawn
            QCOMPARE(pdfStoredImages(pdf), 1);
    }
}

void PrintWindowTest::inputDuringAJobIsIgnored()
{
    const QString pdf = dir.filePath("druk.pdf");
    printToPdf(pdf);
    withPrintWindow([&](QDialog *window) {
        // Set inside the timer and checked after the job. A failing QVERIFY inside the timer would
        // leave it before the four attempts at disturbing the job were made.
        bool scanning = false;
        // The timer is started before the click, because the click does not return until the job
        // ends. It can fire only while the job lets events through, and the job has to last longer
        // than 500 ms for scanning to become true.
        QTimer::singleShot(500, window, [&] {
            scanning = caption(window) == QStringLiteral("Scanning...") && in<QWidget>(window, "Lijn")->isVisible();
            // Four ways of interfering: a second job, the exit button, another layout and closing
            // the window. The checks after the job expect an open window, layout 1 and the caption
            // of job 1.
            QTest::mouseClick(in<QWidget>(window, "PrintKnop"), Qt::LeftButton);
            QTest::mouseClick(in<QWidget>(window, "ExitKnop"), Qt::LeftButton);
            in<QScrollBar>(window, "ScrollBalk")->setValue(4);
            window->close();
        });
        QTest::mouseClick(in<QWidget>(window, "PrintKnop"), Qt::LeftButton);
        QVERIFY(scanning);
        QVERIFY(window->isVisible());
        QCOMPARE(in<QScrollBar>(window, "ScrollBalk")->value(), 1);
        QCOMPARE(caption(window), QStringLiteral("Print voorbeeld 1"));
    });
    QCOMPARE(pdfPages(pdf), 1);
}

void PrintWindowTest::failingPrinterIsReported()
{
    // A PDF in a folder where no file can be made: the printer cannot start.
    printToPdf(QStringLiteral("/proc/vellora-vel.pdf"));
    // The window opens with valid settings, layout 1 and one copy, so the message can only come
    // from the job itself. Afterwards the window must still be there for another try.
    withPrintWindow([&](QDialog *window) {
        lastMessage.clear();
        answerMessage();
        QTest::mouseClick(in<QWidget>(window, "PrintKnop"), Qt::LeftButton);
        QTRY_VERIFY(!lastMessage.isEmpty());
        QVERIFY2(lastMessage.contains("mislukt"), qPrintable(lastMessage));
        QVERIFY(window->isVisible());
    });
}

void PrintWindowTest::setupPrinterShowsThePrintDialog()
{
    const QString pdf = dir.filePath("gekozen.pdf");
    printToPdf(pdf);
    QString title;
    // Despite its name, title receives the dialog's class name. A subclass of QPrintDialog with
    // its own Q_OBJECT would report another name and fail the comparison.
    whenDialogOpens([&](QWidget *dialog) {
        title = dialog->metaObject()->className();
        qobject_cast<QDialog *>(dialog)->reject();
    });
    menuItem(*main, "FileSetup")->trigger();
    QCOMPARE(title, QStringLiteral("QPrintDialog"));
    // Cancelled: the printer stays as it was.
    QCOMPARE(main->printer().outputFileName(), pdf);
    QVERIFY(!QApplication::activeModalWidget());
}

void PrintWindowTest::everyJobStartsFromBlackText()
{
    // Each pair: a job that leaves another text colour behind, then one whose
    // texts must be black; printed one after the other from one window.
    useWhiteStamp();
    // The same resolution goes to pdfPage() and darkestIn(); with two different ones the word's
    // box would point at the wrong pixels.
    const int dpi = 150;
    // Returns an empty string when the text is black and otherwise a description, such as "2026 in
    // 200,40,40" or "no 0.39". Comparing with QString() makes a failure print that description.
    const auto blackInk = [&](const QString &pdf, const QString &text) {
        const QRectF box = wordBox(pdf, text);
        if (box.isEmpty())
            return QStringLiteral("no %1").arg(text);
        const QRgb ink = darkestIn(pdfPage(pdf, dpi), box, dpi);
        // Each channel has to be below 60 and not exactly 0, because thin strokes blend with the
        // white paper when the page is rendered.
        return qRed(ink) < 60 && qGreen(ink) < 60 && qBlue(ink) < 60
                   ? QString()
                   : QStringLiteral("%1 in %2,%3,%4").arg(text).arg(qRed(ink)).arg(qGreen(ink)).arg(qBlue(ink));
    };
    const QString first = dir.filePath("eerst.pdf"), second = dir.filePath("daarna.pdf");

    printToPdf(first);
    printJob(2);
    // The path changes between the two jobs, so the second one is read from its own file and does
    // not overwrite the first.
    printToPdf(second);
    printJob(5);
    QCOMPARE(blackInk(second, proposedYear()), QString());

    printToPdf(first);
    // The click turns the default black of layout 3 into white. If that white stayed behind, the
    // year on the calendar would not show up as dark ink.
    printJob(3, [](QDialog *window) { QTest::mouseClick(in<QCheckBox>(window, "Check1"), Qt::LeftButton); });
    printToPdf(second);
    printJob(5);
    QCOMPARE(blackInk(second, proposedYear()), QString());

    // The same check the other way round: here the calendar prints first, and the country and
    // value of layout 3 must be black.
    printToPdf(first);
    printJob(5);
    printToPdf(second);
    printJob(3);
    QCOMPARE(blackInk(second, "Nederland"), QString());
    QCOMPARE(blackInk(second, "0.39"), QString());
}

void PrintWindowTest::pageOriginIsThePaperCorner()
{
    // The poster starts 450 twips from the corner of a PDF's page, which is all printable.
    const QString pdf = dir.filePath("poster.pdf");
    printToPdf(pdf);
    printJob(4);
    // At 144 dpi one pixel is 10 twips, so the figures come out whole: the poster should start at
    // pixel 45 and be 1059 pixels wide. Another resolution would add rounding to the tolerances.
    const int dpi = 144;
    const QRect poster = inkBounds(pdfPage(pdf, dpi));
    QVERIFY2(qAbs(poster.left() - 450 * dpi / 1440) <= 1 && qAbs(poster.top() - 450 * dpi / 1440) <= 1,
             qPrintable(QStringLiteral("poster at %1, %2").arg(poster.left()).arg(poster.top())));
    QVERIFY(qAbs(poster.width() - 10590 * dpi / 1440) <= 2);
}

void PrintWindowTest::stampPictureIsStoredUnchanged()
{
    const QString pdf = dir.filePath("zegels.pdf");
    printToPdf(pdf);
    printJob(1);
    // QImage's == treats images of different formats as unequal, so the working picture is brought
    // to RGB32 first. The pixels have to match exactly, so storing the stamp with lossy
    // compression would fail here.
    const QImage working = main->workingPicture().convertToFormat(QImage::Format_RGB32);
    bool found = false;
    for (const QImage &picture : pdfPictures(pdf))
        found = found || picture == working;
    QVERIFY(found);
}

void PrintWindowTest::stampsPrintSharpFromThePhoto_data()
{
    QTest::addColumn<QString>("filter"); // the Edit menu item applied after the selection
    QTest::addColumn<int>("index");
    QTest::addColumn<bool>("sharp");     // "Scherp" as left in the print window
    QTest::addColumn<bool>("fromPhoto"); // whether the page's stamp is rendered from the photo
    QTest::addColumn<QString>("said");   // the line across the window's top as it prints
    // The stamp's box is 1560 x 2040 twips: 127 x 163 pixels give 115 ppi down.
    const QString sharpLine = "Elke zegel wordt met minstens 600 ppi afgedrukt";
    QTest::newRow("colour filters replayed") << "EditSwap" << 1 << true << true << sharpLine;
    QTest::newRow("neighbourhood filter replayed at the printer's size")
        << "EditConvert" << 10 << true << true << sharpLine;
    // The line names the lower of the two directions: 163 pixels over 2040 twips (1.417 inch) is
    // 115 ppi, while 127 pixels over 1560 twips (1.083 inch) is 117.
    QTest::newRow("Scherp off: the working picture")
        << "EditSwap" << 1 << false << false
        << "Zegel 1 wordt met 115 ppi afgedrukt: onscherp (Scherp afdrukken staat uit)";
}

void PrintWindowTest::stampsPrintSharpFromThePhoto()
{
    QFETCH(QString, filter);
    QFETCH(int, index);
    QFETCH(bool, sharp);
    QFETCH(bool, fromPhoto);
    QFETCH(QString, said);
    // A 1270 x 1630 photo of four flat quarters, shown whole at 10 % and selected whole.
    const QRgb quarters[4] = {qRgb(200, 40, 40), qRgb(40, 160, 60), qRgb(30, 60, 210), qRgb(230, 210, 50)};
    // The index adds 2 for the lower half and 1 for the right half, so quarters runs top left, top
    // right, bottom left, bottom right. The flat areas give the same colour at any resolution,
    // except near their borders.
    QImage photo(1270, 1630, QImage::Format_RGB32);
    for (int y = 0; y < 1630; ++y)
        for (int x = 0; x < 1270; ++x)
            photo.setPixel(x, y, quarters[(y >= 815) * 2 + (x >= 635)]);
    // Replaces the window that init() made, since this test needs a photo with more pixels than
    // the selection shows on screen.
    showWithPhoto(main, dir.filePath("kwarten.bmp"), photo);
    menuItem(*main, "SizeProcent", 1)->trigger(); // 10 %
    // At 10 % the photo measures 127 x 163 on screen, and both corners count, so (0, 0) to (126,
    // 162) takes in all of it.
    drag(main->findChild<PictureBox *>("Pic"), QPoint(0, 0), QPoint(126, 162));
    menuItem(*main, qPrintable(filter), index)->trigger();
    // Taken after the filter, so it holds the colours the print has to show. Taken earlier, it
    // would be compared with an unfiltered picture.
    const QImage working = main->workingPicture().convertToFormat(QImage::Format_RGB32);

    const QString pdf = dir.filePath("scherp.pdf");
    printToPdf(pdf);
    printJob(1, [&](QDialog *window) {
        auto *scherp = in<QCheckBox>(window, "Scherp");
        QCOMPARE(scherp->text(), QStringLiteral("Scherp afdrukken (foto-resolutie)"));
        // On at every opening where it can be; greyed out it is never ticked.
        QCOMPARE(scherp->isEnabled(), !(sharp && !fromPhoto));
        QCOMPARE(scherp->isChecked(), scherp->isEnabled());
        QVERIFY(scherp->width() >= scherp->sizeHint().width()); // the caption is not cut off
        // The box opens ticked, so one click turns it off, and the line across the top has to
        // change at once, before the job starts.
        if (!sharp)
            scherp->click();
        QCOMPARE(in<QLabel>(window, "Scherpte")->text(), said);
    });
    QCOMPARE(pdfStoredImages(pdf), 1); // the stamp, once for its 42 places; the grid is drawn
    const QList<QImage> pictures = pdfPictures(pdf);
    const QImage stamp = pictures.last();
    if (!fromPhoto) {
        // With "Scherp" off the working picture goes into the PDF pixel for pixel, so exact
        // equality is asked and the checks of size and resolution below do not apply.
        QCOMPARE(stamp, working);
        return;
    }
    // 600 pixels per inch at the stamp's 2040 twips (1.417 inch) of height: 850, and the width in proportion.
    QCOMPARE(stamp.size(), QSize(qRound(850 * 127 / 163.0), 850));
    // This is the resolution as placed on the page, not the stored size. 850 * 127 / 163 gives 662
    // pixels; over 1.083 inch that is 611 ppi across, and 850 over 1.417 inch is 600 down, well
    // above the 300 asked for.
    const PdfImage placed = pdfImageList(pdf).last();
    QVERIFY(placed.xPpi >= 300 && placed.yPpi >= 300);
    // In the middle of each quarter the colour is the working picture's, whatever the resolution.
    for (QPointF at : {QPointF(0.25, 0.25), QPointF(0.75, 0.25), QPointF(0.25, 0.75), QPointF(0.75, 0.75)}) {
        // One relative point is looked up in both pictures. For (0.25, 0.25) that is pixel (31,
        // 40) of the working picture and (165, 212) of the stamp. A difference of 3 per channel
        // allows for rounding in the filters.
        const QRgb expected = working.pixel(int(at.x() * 127), int(at.y() * 163));
        const QRgb seen = stamp.pixel(int(at.x() * stamp.width()), int(at.y() * stamp.height()));
        QVERIFY2(qAbs(qRed(seen) - qRed(expected)) <= 3 && qAbs(qGreen(seen) - qGreen(expected)) <= 3 &&
                     qAbs(qBlue(seen) - qBlue(expected)) <= 3,
                 qPrintable(QStringLiteral("%1 instead of %2").arg(seen, 0, 16).arg(expected, 0, 16)));
    }
}

void PrintWindowTest::eachLayoutSaysHowSharpItPrints()
{
    // The stamp is a selection of 127 x 163 pixels of a 640 x 480 photo:
    // nothing to print sharper than the working picture. Worked out from
    // the boxes' twips: layout 2's 1290 x 1890 give 141 x 124 ppi, layout
    // 3's 1485 x 1935 give 123 x 121, the poster's 10590 x 15390 give 17 x
    // 15; the calendar prints 640 x 431 of the photo in 9800 x 6600.
    const QMap<int, QString> expected{
        {1, "Zegel 1 wordt met 115 ppi afgedrukt: onscherp (te weinig pixels in de foto)"},
        {2, "Zegel 1 wordt met 124 ppi afgedrukt: onscherp (te weinig pixels in de foto)"},
        {3, "Zegel 1 wordt met 121 ppi afgedrukt: onscherp (te weinig pixels in de foto)"},
        {4, "De poster wordt met 15 ppi afgedrukt: onscherp (te weinig pixels in de foto)"},
        {5, "De foto wordt met 94 ppi afgedrukt: onscherp"},
    };
    // Each expected line names the lower of the two figures above: 124 out of 141 and 124 for
    // layout 2, 15 out of 17 and 15 for the poster. For the calendar both come to 94.
    withPrintWindow([&](QDialog *window) {
        auto *line = in<QLabel>(window, "Scherpte");
        // The line must already be right at opening, before any layout has been chosen.
        QCOMPARE(line->text(), expected[1]);
        // Layout 1 comes last, so that setting each value is a real change from the one before.
        for (int layout : {2, 3, 4, 5, 1}) {
            in<QScrollBar>(window, "ScrollBalk")->setValue(layout);
            QCOMPARE(line->text(), expected[layout]);
            // Shown whole, within the window.
            QVERIFY(line->isVisible());
            QVERIFY(line->fontMetrics().horizontalAdvance(line->text()) <= line->width());
            // The label's geometry is relative to its parent, so the parent's position is added to
            // get window coordinates. This holds as long as the parent is a direct child of the
            // window.
            QVERIFY(window->rect().contains(line->geometry().translated(line->parentWidget()->pos())));
        }
    });
}

void PrintWindowTest::failedPdfLeavesTheOldOneAndSaysWhy_data()
{
    QTest::addColumn<QString>("disk");
    QTest::addColumn<QString>("reason");
    // The two rows stop the writing in different ways, and the message has to tell them apart: no
    // room left on the disk, or a file that came out incomplete.
    QTest::newRow("full disk") << "tmpfs"
                               << "ruimte";
    QTest::newRow("writes fail at 4 KB") << "limit"
                                         << "onvolledig";
}

void PrintWindowTest::failedPdfLeavesTheOldOneAndSaysWhy()
{
    QFETCH(QString, disk);
    QFETCH(QString, reason);
    const QString folder = dir.filePath(QStringLiteral("pdf-%1").arg(disk));
    QDir().mkpath(folder);
    // Declared outside the if so that it lives to the end of the test; the folder is read once
    // more after the job.
    std::unique_ptr<SmallDisk::Tmpfs> tmpfs;
    if (disk == "tmpfs") {
        tmpfs = std::make_unique<SmallDisk::Tmpfs>(folder, 256);
        if (!tmpfs->mounted())
            QSKIP("mounting a tmpfs needs root; the file-size limit row shows the same failure");
    }
    const QString pdf = folder + "/vel.pdf";
    // The older PDF is written while there is still room, before the disk is filled up. It stands
    // for the sheet a user would lose if the new job wrote straight over it.
    QFile old(pdf);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("%PDF-1.4 een ouder vel\n%%EOF\n");
    old.close();
    if (tmpfs)
        QVERIFY(tmpfs->leaveFree(4096));
    // Taken after leaveFree(), so that whatever this puts into the folder to fill it belongs to
    // the starting state and is not seen as a change made by the job.
    const QMap<QString, QByteArray> before = contents(folder);

    printToPdf(pdf);
    withPrintWindow([&](QDialog *window) {
        in<QScrollBar>(window, "ScrollBalk")->setValue(5);
        lastMessage.clear();
        answerMessage();
        // The limit exists only around the click. It is lifted straight after, so files written
        // later in the test are not cut off as well.
        std::unique_ptr<SmallDisk::FileSizeLimit> limit;
        if (disk == "limit")
            limit = std::make_unique<SmallDisk::FileSizeLimit>(4096);
        QTest::mouseClick(in<QWidget>(window, "PrintKnop"), Qt::LeftButton);
        limit.reset();
        QTRY_VERIFY(!lastMessage.isEmpty());
        QVERIFY2(lastMessage.contains("mislukt") && lastMessage.contains(reason), qPrintable(lastMessage));
    });
    // The old file must be the same byte for byte, and no partial or hidden temporary file may lie
    // beside it.
    QCOMPARE(contents(folder), before);
}

void PrintWindowTest::pdfButtonSavesTheJobAsPdf()
{
    const QString existing = dir.filePath("bestaat.pdf");
    QFile old(existing);
    QVERIFY(old.open(QIODevice::WriteOnly));
    // Three letters that are not a PDF, so the two outcomes are easy to tell apart: "oud" means
    // untouched, one readable page means replaced.
    old.write("oud");
    old.close();
    withPrintWindow([&](QDialog *window) {
        QString question; // the dialog's question whether to replace a file
        // Presses the PDF button, handles the file dialog and returns the name it suggested. An
        // empty name cancels the dialog. NoButton means that no question about replacing is
        // expected; with Yes or No that question is answered and its text kept.
        const auto saveAs = [&](const QString &name, QMessageBox::StandardButton replace) -> QString {
            QString suggested;
            question.clear();
            whenWindowOpens("QFileDialog", [&, name](QWidget *dialog) {
                // Read before anything is typed over it. "fileNameEdit" is the object name in Qt's
                // own file dialog, so this does not work with a native dialog of the platform.
                suggested = dialog->findChild<QLineEdit *>("fileNameEdit")->text();
                if (name.isEmpty())
                    return cancel(dialog);
                // The answer to the question is registered before the name is typed, because
                // typing it can bring up the question straight away.
                if (replace != QMessageBox::NoButton)
                    whenMessageBoxOpens([&, replace](QWidget *box) {
                        question = qobject_cast<QMessageBox *>(box)->text();
                        qobject_cast<QMessageBox *>(box)->button(replace)->click();
                        // After No the file dialog asks for a name again, so it has to be
                        // cancelled or the click on the PDF button would not return.
                        if (replace == QMessageBox::No)
                            whenDialogOpens(cancel);
                    });
                typeFileName(dialog, name);
            });
            QTest::mouseClick(in<QWidget>(window, "PdfKnop"), Qt::LeftButton);
            return suggested;
        };

        // The suggested name follows the settings: the calendar's includes the year in the box,
        // the personal sheet's has no year. Both dialogs are cancelled, so nothing is saved yet.
        in<QScrollBar>(window, "ScrollBalk")->setValue(5);
        in<QComboBox>(window, "Combo2")->setEditText("2015");
        QCOMPARE(saveAs(QString(), QMessageBox::NoButton), QStringLiteral("Jaarkalender 2015.pdf"));
        in<QScrollBar>(window, "ScrollBalk")->setValue(2);
        QCOMPARE(saveAs(QString(), QMessageBox::NoButton), QStringLiteral("Persoonlijk postzegelvel.pdf"));

        const QString pdf = dir.filePath("mijn vel");
        // The name is typed without an ending, and ".pdf" has to be added both to the file and to
        // the name in the caption.
        saveAs(pdf, QMessageBox::NoButton);
        QCOMPARE(caption(window), QStringLiteral("Opgeslagen: mijn vel.pdf"));
        QCOMPARE(pdfPages(dir.filePath("mijn vel.pdf")), 1);
        QCOMPARE(pdfInfo(dir.filePath("mijn vel.pdf"), "Title"), Preview::layoutName(2));
        QCOMPARE(pdfInfo(dir.filePath("mijn vel.pdf"), "Creator"), QStringLiteral("Vellora"));
        const QSizeF size = pdfPageSize(dir.filePath("mijn vel.pdf"));
        QVERIFY(qAbs(size.width() - 842) < 1 && qAbs(size.height() - 595) < 1); // A4, landscape

        saveAs(existing, QMessageBox::No);
        QVERIFY(question.contains("bestaat.pdf"));
        QCOMPARE(contents(dir.path())["bestaat.pdf"], QByteArray("oud"));
        saveAs(existing, QMessageBox::Yes);
        QVERIFY(question.contains("bestaat.pdf"));
        QCOMPARE(pdfPages(existing), 1);

        lastMessage.clear();
        answerMessage();
        saveAs("/proc/vellora/vel.pdf", QMessageBox::NoButton);
        QTRY_VERIFY(!lastMessage.isEmpty());
        QVERIFY2(lastMessage.contains("kon niet worden opgeslagen"), qPrintable(lastMessage));
        QVERIFY(window->isVisible());
    });
    // Looks for hidden files with ".pdf." inside their name, such as ".vel.pdf.abc". It runs after
    // successful, refused and failed saves, so none of the three may leave a temporary file.
    QStringList leftovers = QDir(dir.path()).entryList({".*.pdf.*"}, QDir::Files | QDir::Hidden);
    QVERIFY2(leftovers.isEmpty(), qPrintable(leftovers.join(',')));
}

void PrintWindowTest::fullPagePreviewShowsTheJob()
{
    const QString pdf = dir.filePath("vanuit-voorbeeld.pdf");
    printToPdf(pdf);
    withPrintWindow([&](QDialog *window) {
        in<QScrollBar>(window, "ScrollBalk")->setValue(2);
        in<QLineEdit>(window, "Titel")->setText("Onze vakantie");
        int pages = 0;
        bool landscape = false;
        QString title;
        whenWindowOpens("FullPreview", [&](QWidget *preview) {
            title = preview->windowTitle();
            auto *widget = preview->findChild<QPrintPreviewWidget *>();
            // The pages are not sure to be there as soon as the window opens, so the count is
            // waited for before it is read.
            QTRY_VERIFY(widget->pageCount() > 0);
            pages = widget->pageCount();
            landscape = widget->orientation() == QPageLayout::Landscape;
            QTest::mouseClick(preview->findChild<QPushButton *>("Sluiten"), Qt::LeftButton);
        });
        QTest::mouseClick(in<QWidget>(window, "Picture1"), Qt::LeftButton);
        QCOMPARE(title, QStringLiteral(" Afdrukvoorbeeld"));
        QCOMPARE(pages, 1);
        QVERIFY(landscape);
        // Looking at the preview must leave the typed title alone and must not write to the
        // printer's output file, although that path is already set.
        QCOMPARE(in<QLineEdit>(window, "Titel")->text(), QStringLiteral("Onze vakantie"));
        QVERIFY(!QFile::exists(pdf));

        // Printing from the preview prints the job.
        whenWindowOpens("FullPreview", [](QWidget *preview) {
            QTest::mouseClick(preview->findChild<QPushButton *>("Afdrukken"), Qt::LeftButton);
        });
        QTest::mouseClick(in<QWidget>(window, "Picture1"), Qt::LeftButton);
        // The caption is waited for, because the job started from the preview may still be under
        // way when the click on the miniature returns.
        QTRY_COMPARE(caption(window), QStringLiteral("Print voorbeeld 2"));
    });
    QCOMPARE(pdfPages(pdf), 1);
    QVERIFY(pdfWords(pdf).size() >= 2); // "Onze vakantie"
}

void PrintWindowTest::calendarMiniatureShowsTheChosenYear()
{
    withPrintWindow([&](QDialog *window) {
        auto *afdrukken = qobject_cast<Afdrukken *>(window);
        in<QScrollBar>(window, "ScrollBalk")->setValue(5);
        const QImage withProposed = afdrukken->preview();
        // The miniature has to follow the typed text by itself, without a click or a change of
        // layout.
        in<QComboBox>(window, "Combo2")->setEditText("2016");
        const QImage with2016 = afdrukken->preview();
        QVERIFY(with2016 != withProposed);
        // Only the year band at the top differs.
        QCOMPARE(with2016.copy(0, 18, 130, 162), withProposed.copy(0, 18, 130, 162));
        // A text that is no year leaves the last valid miniature, that of 2016, in place. Going
        // back to the proposed year must then give exactly the first picture again.
        in<QComboBox>(window, "Combo2")->setEditText("geen jaar");
        QCOMPARE(afdrukken->preview(), with2016);
        in<QComboBox>(window, "Combo2")->setEditText(proposedYear());
        QCOMPARE(afdrukken->preview(), withProposed);
    });
}

void PrintWindowTest::pictureButtonsAnswerTheKeyboard()
{
    const QString pdf = dir.filePath("toetsen.pdf");
    printToPdf(pdf);
    // Kept outside the callback, so that the closing can still be checked after the window has
    // gone.
    bool closed = false;
    withPrintWindow([&](QDialog *window) {
        auto *ok = in<QWidget>(window, "PrintKnop");
        // The key goes to the button that has the focus. Space is tried on the print button and
        // Return on the exit button, so both keys are covered.
        ok->setFocus();
        QTest::keyClick(ok, Qt::Key_Space);
        QCOMPARE(caption(window), QStringLiteral("Print voorbeeld 1"));
        auto *exit = in<QWidget>(window, "ExitKnop");
        exit->setFocus();
        QTest::keyClick(exit, Qt::Key_Return);
        closed = !window->isVisible();
    });
    QVERIFY(closed);
    QCOMPARE(pdfPages(pdf), 1);
}

void PrintWindowTest::controlsAndCaptionsNeverOverlap_data()
{
    QTest::addColumn<bool>("english");
    QTest::newRow("Nederlands") << false;
    QTest::newRow("English") << true;
}

void PrintWindowTest::controlsAndCaptionsNeverOverlap()
{
    // The English captions are longer or shorter; they fit as well.
    QFETCH(bool, english);
    // Set before the print window opens, so that the window is built with the captions of this
    // language.
    Language::install(english ? Language::Choice::English : Language::Choice::Dutch);
    // Runs on every way out of the function, also after a failed check. Without it the later
    // tests, which compare Dutch captions, would meet an English window.
    const auto backToDutch = qScopeGuard([] { Language::install(Language::Choice::Dutch); });
    withPrintWindow([&](QDialog *window) {
        QWidget *frame = in<QWidget>(window, "Frame1");
        for (int layout = 1; layout <= 5; ++layout) {
            in<QScrollBar>(window, "ScrollBalk")->setValue(layout);
            // What each visible control covers; a caption by its text, as drawn.
            QList<std::pair<QString, QRect>> covered;
            // Only direct children are compared: a widget inside another one lies within its
            // parent and would count as an overlap.
            for (QWidget *control : frame->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
                if (!control->isVisible() || control->objectName().isEmpty())
                    continue;
                QRect area = control->geometry();
                // A label can be wider than its text, so its full area would report overlaps that
                // nobody sees. The text is measured from the label's top left corner.
                if (auto *label = qobject_cast<QLabel *>(control); label && !label->text().isEmpty())
                    area = QRect(label->pos(), label->fontMetrics().boundingRect(label->text()).size());
                covered.append({control->objectName(), area});
            }
            // Only the backgrounds hold what they frame.
            const QMap<QString, QString> frames{{"BackA4", "Picture1"}, {"BackScroll", "ScrollBalk"}};
            for (int i = 0; i < covered.size(); ++i)
                for (int j = i + 1; j < covered.size(); ++j) {
                    const auto &[a, areaA] = covered.at(i);
                    const auto &[b, areaB] = covered.at(j);
                    // Either one of a pair can come first in the list, so both directions are
                    // tried. A name not in frames gives an empty string, which matches nothing
                    // because controls without a name were skipped above.
                    if (frames.value(a) == b || frames.value(b) == a)
                        continue;
                    const auto text = [](QRect r) {
                        return QStringLiteral("(%1, %2 %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
                    };
                    QVERIFY2(!areaA.intersects(areaB), qPrintable(QStringLiteral("layout %1: %2 %3 over %4 %5")
                                                                      .arg(layout)
                                                                      .arg(a, text(areaA), b, text(areaB))));
                }
        }
    });
}

void PrintWindowTest::fullPagePreviewShowsEveryDottedLineAtEveryZoom()
{
    // The perforation grid's lines, as the stock picture places them, in twips on the page.
    const double left = 30, top = 90, across = 11400.0 / 902, down = 16390.0 / 1602;
    // A pixel of the stock picture is 11400 / 902 = 12.64 twips wide and 16390 / 1602 = 10.23
    // high, and 0.5 takes its middle. Column 47 therefore lies at 30 + 47.5 * 12.64 = 630 twips,
    // and row 52 at 90 + 52.5 * 10.23 = 627.
    QList<double> columns, rows;
    for (double x : {47, 183, 319, 456, 592, 729, 866})
        columns << left + (x + 0.5) * across;
    for (double y : {52, 266, 479, 693, 907, 1122, 1336, 1550})
        rows << top + (y + 0.5) * down;
    // Collects the missing lines of all zoom levels and is checked after the window has closed, so
    // one failure names them all.
    QStringList missed;
    withPrintWindow([&](QDialog *window) {
        whenWindowOpens("FullPreview", [&](QWidget *preview) {
            auto *pages = preview->findChild<QPrintPreviewWidget *>();
            QTRY_VERIFY(pages->pageCount() > 0);
            const auto look = [&](const QString &zoom) {
                // Lets the preview redraw at the new zoom before it is grabbed; otherwise the
                // picture could still show the previous one.
                QApplication::processEvents();
                const QImage shown = pages->grab().toImage().convertToFormat(QImage::Format_RGB32);
                // Grows to enclose every pure white pixel. That gives the sheet of paper only as
                // long as nothing around it in the preview is pure white.
                QRect page; // the white of the paper
                for (int y = 0; y < shown.height(); ++y)
                    for (int x = 0; x < shown.width(); ++x)
                        if (shown.pixel(x, y) == qRgb(255, 255, 255))
                            page |= QRect(x, y, 1, 1);
                // A4 is 11906 twips wide. With a page 500 pixels wide the scale is 0.042, so the
                // column at 630 twips is looked for 26 pixels from the page's left edge.
                const double scale = page.width() / 11906.0;
                // Along each line, over the page's middle, some pixels show its dots.
                const auto inked = [&](bool vertical, double at) {
                    int dark = 0, seen = 0;
                    const int line = int((vertical ? page.left() : page.top()) + at * scale);
                    // Only the middle half of a line is followed. On a page 800 pixels high that
                    // is from 200 below the top to 200 above the bottom, clear of the edges of the
                    // sheet.
                    const int from = vertical ? page.top() + page.height() / 4 : page.left() + page.width() / 4;
                    const int to = vertical ? page.bottom() - page.height() / 4 : page.right() - page.width() / 4;
                    for (int i = from; i < to; ++i, ++seen) {
                        bool any = false;
                        // One pixel on either side is looked at too, since the position is rounded
                        // down to a whole pixel. Grey below 225 is enough, because a small dot
                        // fades into the paper when the page is zoomed out.
                        for (int d = -1; d <= 1; ++d) {
                            const QPoint p = vertical ? QPoint(line + d, i) : QPoint(i, line + d);
                            any = any || (shown.valid(p) && qGray(shown.pixel(p)) < 225);
                        }
                        dark += any;
                    }
                    return dark * 5 >= seen; // a fifth of the way at least
                };
                for (double x : columns)
                    if (!inked(true, x))
                        missed << QStringLiteral("%1: column at %2 twips").arg(zoom).arg(x);
                for (double y : rows)
                    if (!inked(false, y))
                        missed << QStringLiteral("%1: row at %2 twips").arg(zoom).arg(y);
            };
            look("Hele pagina");
            QTest::mouseClick(preview->findChild<QPushButton *>("Uitzoomen"), Qt::LeftButton);
            look("Uitzoomen");
            QTest::mouseClick(preview->findChild<QPushButton *>("Uitzoomen"), Qt::LeftButton);
            look("Uitzoomen twice");
            QTest::mouseClick(preview->findChild<QPushButton *>("Sluiten"), Qt::LeftButton);
        });
        QTest::mouseClick(in<QWidget>(window, "Picture1"), Qt::LeftButton);
    });
    QVERIFY2(missed.isEmpty(), qPrintable(missed.join(QStringLiteral("; "))));
}

void PrintWindowTest::otherPaperGetsTheA4PageFitted()
{
    // A printer with US Letter paper: 612 x 792 points, no margins for a PDF.
    const QString pdf = dir.filePath("letter.pdf");
    printToPdf(pdf);
    main->printer().setPageSize(QPageSize(QPageSize::Letter));
    // Prints layout once and gives the caption the print window shows after it.
    const auto printedCaption = [this](int layout) {
        // Set while the window is open and returned after it has closed; the caption can no longer
        // be read from the window by then.
        QString shown;
        withPrintWindow([&](QDialog *window) {
            in<QScrollBar>(window, "ScrollBalk")->setValue(layout);
            QTest::mouseClick(in<QWidget>(window, "PrintKnop"), Qt::LeftButton);
            shown = caption(window);
        });
        return shown;
    };
    QString shown = printedCaption(4);
    // A4 (595.3 x 841.9 points) fits Letter at 792 / 841.9 = 94 %, centred across.
    QCOMPARE(shown, QStringLiteral("Geschaald naar Letter (94 %)"));
    const QSizeF size = pdfPageSize(pdf);
    QVERIFY(qAbs(size.width() - 612) < 1 && qAbs(size.height() - 792) < 1);
    // The scale is 0.941, so A4's 595.28 points of width become 560 and (612 - 560) / 2 = 26
    // points stay free on either side.
    const double scale = 792 / 841.89, across = (612 - 595.28 * scale) / 2;
    // At 72 dpi one pixel is one point, so the bounds can be compared with the expected box
    // directly: left 26 + 21.2 = 47.2, top 21.2, 498 wide and 724 high.
    const QRect poster = inkBounds(pdfPage(pdf, 72));
    // The poster: 450 twips (22.5 points) from the corner, 10590 x 15390 twips, all scaled alike.
    const QRectF expected(across + 22.5 * scale, 22.5 * scale, 529.5 * scale, 769.5 * scale);
    QVERIFY2(qAbs(poster.left() - expected.left()) <= 2 && qAbs(poster.top() - expected.top()) <= 2 &&
                 qAbs(poster.width() - expected.width()) <= 2 && qAbs(poster.height() - expected.height()) <= 2,
             qPrintable(QStringLiteral("poster at %1, %2, %3 x %4")
                            .arg(poster.left())
                            .arg(poster.top())
                            .arg(poster.width())
                            .arg(poster.height())));

    // The personal sheet, landscape: A4 across (841.9 x 595.3 points) fits
    // Letter across (792 x 612) at 792 / 841.9 = 94 % too, centred down.
    const QString landscape = dir.filePath("letter-liggend.pdf");
    // Only the output file changes here, so the paper is still Letter. The job has to turn it by
    // itself, as layout 2 is landscape.
    printToPdf(landscape);
    QCOMPARE(printedCaption(2), QStringLiteral("Geschaald naar Letter (94 %)"));
    const QSizeF turned = pdfPageSize(landscape);
    QVERIFY2(qAbs(turned.width() - 792) < 1 && qAbs(turned.height() - 612) < 1,
             qPrintable(QStringLiteral("%1 x %2").arg(turned.width()).arg(turned.height())));

    // Smaller paper: A4 (210 x 297 mm) fits A5 (148 x 210 mm) at 148 / 210 = 70 %, its width deciding.
    const QString small = dir.filePath("a5.pdf");
    printToPdf(small);
    // The smaller of the two ratios decides: 148 / 210 = 0.705 across against 210 / 297 = 0.707
    // down. The caption would say 71 % if the height were used.
    main->printer().setPageSize(QPageSize(QPageSize::A5));
    // The job before this one was landscape. Setting portrait outright keeps this check
    // independent of what that job left on the printer.
    main->printer().setPageOrientation(QPageLayout::Portrait);
    QCOMPARE(printedCaption(4), QStringLiteral("Geschaald naar A5 (70 %)"));

    // The PDF button's PDF stays A4, whatever the printer's paper.
    const QString own = dir.filePath("eigen.pdf");
    // The printer is still set to A5 here, so an A4 page shows that the PDF button does not take
    // over the printer's paper. The window opens at layout 1, hence the upright 595 x 842 points.
    withPrintWindow([&](QDialog *window) {
        whenWindowOpens("QFileDialog", [own](QWidget *dialog) { typeFileName(dialog, own); });
        QTest::mouseClick(in<QWidget>(window, "PdfKnop"), Qt::LeftButton);
    });
    const QSizeF a4 = pdfPageSize(own);
    QVERIFY(qAbs(a4.width() - 595) < 1 && qAbs(a4.height() - 842) < 1);
}

void PrintWindowTest::tabFollowsTheScreenAndReachesTheChooser()
{
    withPrintWindow([&](QDialog *window) {
        auto *chooser = in<QScrollBar>(window, "ScrollBalk");
        QVERIFY(chooser->focusPolicy() & Qt::TabFocus);
        // The buttons along the bottom, left to right, are the last stops of the Tab key.
        QStringList order;
        // Follows the focus chain from the chooser and passes over widgets the Tab key would skip:
        // those without tab focus, hidden or disabled. It stops when a name comes round again, or
        // after 20 stops.
        QWidget *at = chooser;
        for (int i = 0; i < 20 && !order.contains(at->objectName()); ++i) {
            order << at->objectName();
            at = at->nextInFocusChain();
            while (!(at->focusPolicy() & Qt::TabFocus) || !at->isVisible() || !at->isEnabled())
                at = at->nextInFocusChain();
        }
        // indexOf() gives -1 for a button that was not reached and 0 is the chooser itself, so pdf
        // > 0 rules out both before the other two are compared with it.
        const int pdf = order.indexOf("PdfKnop"), ok = order.indexOf("PrintKnop"), exit = order.indexOf("ExitKnop");
        QVERIFY2(pdf > 0 && ok == pdf + 1 && exit == ok + 1, qPrintable(order.join(' ')));
        // Reaching the chooser is not enough, it has to work from the keyboard too: Down must move
        // it from 1 to 2, and the caption must follow.
        chooser->setFocus();
        QTest::keyClick(chooser, Qt::Key_Down);
        QCOMPARE(chooser->value(), 2);
        QCOMPARE(caption(window), Preview::layoutName(2));
    });
}

// The test class is declared in a .cpp file, so moc's code for its Q_OBJECT has to be included
// below it; without that the program would not link.
QTEST_MAIN(PrintWindowTest)
#include "tst_printwindow.moc"
