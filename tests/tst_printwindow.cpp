// The print window driven as a person uses it, printing into a PDF file.
#include "Fixtures.h"
#include "PrintFixtures.h"
#include "app/Startup.h"
#include "app/MainWindow.h"
#include "assets/PrintPictures.h"
#include "picture/PictureBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace Fixtures;
using namespace PrintFixtures;

class PrintWindowTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<MainWindow> main;
    QTemporaryDir dir;

    QAction *action(const char *name) const
    {
        return main->findChild<QAction *>(QString::fromLatin1(name));
    }
    // Opens the print window, lets check() look at it and use it, then closes it.
    void withPrintWindow(const std::function<void(QDialog *)> &check)
    {
        bool seen = false;
        whenDialogOpens([&](QWidget *window) {
            seen = true;
            check(qobject_cast<QDialog *>(window));
            if (window->isVisible())
                QTest::mouseClick(window->findChild<QWidget *>("ExitKnop"), Qt::LeftButton);
        });
        action("FilePrint")->trigger();
        QVERIFY(seen);
        QVERIFY(!QApplication::activeModalWidget());
    }
    void printToPdf(const QString &path)
    {
        main->printer().setOutputFormat(QPrinter::PdfFormat);
        main->printer().setOutputFileName(path);
    }
    template <typename T> static T *in(QWidget *window, const char *name)
    {
        return window->findChild<T *>(QString::fromLatin1(name));
    }
    static QString caption(QWidget *window) { return in<QLabel>(window, "Label1")->text(); }
    static QStringList items(QComboBox *box)
    {
        QStringList list;
        for (int i = 0; i < box->count(); ++i)
            list << box->itemText(i);
        return list;
    }
    static QString lastMessage;
    static void answerMessage()
    {
        whenMessageBoxOpens([](QWidget *box) {
            lastMessage = qobject_cast<QMessageBox *>(box)->text();
            qobject_cast<QMessageBox *>(box)->accept();
        });
    }

private slots:
    void initTestCase()
    {
        prepareApplication(*qApp);
    }
    void init()
    {
        main = std::make_unique<MainWindow>();
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
        const QString photo = dir.filePath("foto.bmp");
        filled(640, 480, qRgb(255, 0, 255)).save(photo, "BMP");
        whenDialogOpens([photo](QWidget *dialog) { typeFileName(dialog, photo); });
        action("FileLoad")->trigger();
        QTRY_VERIFY(main->pictureLoaded());
        drag(main->findChild<PictureBox *>("Pic"), QPoint(10, 10), QPoint(136, 172));
    }
    void cleanup() { main.reset(); }

    void opensWithDefaultsAndShowsEachLayout();
    void defaultsComeBackAfterReopening();
    void wrongSettingsAreExplainedAndTheWindowStays();
    void printsCopiesInTheRightOrientation();
    void inputDuringAJobIsIgnored();
    void failingPrinterIsReported();
    void setupPrinterShowsThePrintDialog();
};

QString PrintWindowTest::lastMessage;

void PrintWindowTest::opensWithDefaultsAndShowsEachLayout()
{
    withPrintWindow([&](QDialog *window) {
        QCOMPARE(window->windowTitle(), QStringLiteral(" Afdrukken"));
        QVERIFY(window->isModal());
        QCOMPARE(caption(window), QStringLiteral("Postzegelvel met afbeelding"));
        const QImage bare = in<QLabel>(window, "Picture1")->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(bare, PrintPictures::Img(1).convertToFormat(QImage::Format_RGB32));
        QCOMPARE(items(in<QComboBox>(window, "Combo1")),
                 (QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}));
        QCOMPARE(items(in<QComboBox>(window, "Combo2")),
                 (QStringList{"2009", "2010", "2011", "2012", "2013", "2014", "2015", "2016", "2017", "2018",
                              "2019", "2020"}));
        QVERIFY(in<QComboBox>(window, "Combo1")->isEditable() && in<QComboBox>(window, "Combo2")->isEditable());

        struct Shown {
            int layout;
            QString name;
            QStringList visible;
        };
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
            for (const char *name : {"Titel", "Text1", "Text2", "Label3", "Check1", "Combo2", "Label5"})
                QCOMPARE(in<QWidget>(window, name)->isVisible(), shown.visible.contains(QLatin1String(name)));
            QVERIFY(in<QWidget>(window, "Combo1")->isVisible());
        }
        // Back at layout 1 the grid carries 42 miniatures of the working picture.
        const QImage withStamps = in<QLabel>(window, "Picture1")->pixmap().toImage();
        QCOMPARE(withStamps.pixel(7 + 8, 7 + 11), qRgb(255, 0, 255));
        QVERIFY(withStamps != bare);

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
    withPrintWindow([&](QDialog *window) {
        in<QScrollBar>(window, "ScrollBalk")->setValue(3);
        in<QLineEdit>(window, "Text1")->setText("België");
        in<QLineEdit>(window, "Text2")->setText("1.00");
        in<QLineEdit>(window, "Titel")->setText("Anders");
        in<QCheckBox>(window, "Check1")->click();
        in<QComboBox>(window, "Combo1")->setEditText("4");
        in<QComboBox>(window, "Combo2")->setEditText("2015");
    });
    withPrintWindow([&](QDialog *window) {
        QCOMPARE(in<QScrollBar>(window, "ScrollBalk")->value(), 1);
        QCOMPARE(in<QLineEdit>(window, "Text1")->text(), QStringLiteral("Nederland"));
        QCOMPARE(in<QLineEdit>(window, "Text2")->text(), QStringLiteral("0.39"));
        QCOMPARE(in<QLineEdit>(window, "Titel")->text(), QStringLiteral("Titeltekst"));
        QVERIFY(in<QCheckBox>(window, "Check1")->isChecked());
        QCOMPARE(in<QCheckBox>(window, "Check1")->text(), QStringLiteral("Kleur zwart"));
        QCOMPARE(in<QComboBox>(window, "Combo1")->currentText(), QStringLiteral("1"));
        QCOMPARE(in<QComboBox>(window, "Combo2")->currentText(), QStringLiteral("2009"));
    });
}

void PrintWindowTest::wrongSettingsAreExplainedAndTheWindowStays()
{
    const QString pdf = dir.filePath("fout.pdf");
    printToPdf(pdf);
    withPrintWindow([&](QDialog *window) {
        struct Case {
            int layout;
            QString copies;
            QString year;
            QString expected;
        };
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
            QCOMPARE(in<QComboBox>(window, "Combo1")->currentText(), c.copies);
        }
        QVERIFY(!QFile::exists(pdf));

        // No printer at all: said so, nothing printed.
        main->printer().setOutputFormat(QPrinter::NativeFormat);
        main->printer().setPrinterName(QString());
        main->printer().setOutputFileName(QString());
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
    for (const Case &c : {Case{2, "3", true}, Case{1, "1", false}, Case{5, "2", false}}) {
        const QString pdf = dir.filePath(QStringLiteral("vel%1.pdf").arg(c.layout));
        printToPdf(pdf);
        withPrintWindow([&](QDialog *window) {
            in<QScrollBar>(window, "ScrollBalk")->setValue(c.layout);
            in<QComboBox>(window, "Combo1")->setEditText(c.copies);
            QTest::mouseClick(in<QWidget>(window, "PrintKnop"), Qt::LeftButton);
            QCOMPARE(caption(window), QStringLiteral("Print voorbeeld %1").arg(c.layout));
            QVERIFY(!in<QWidget>(window, "Lijn")->isVisible());
        });
        QCOMPARE(pdfPages(pdf), c.copies.toInt());
        const QSizeF size = pdfPageSize(pdf);
        QCOMPARE(size.width() > size.height(), c.landscape);
        if (c.layout == 1) // the grid and the working picture, each stored once
            QCOMPARE(pdfStoredImages(pdf), 2);
    }
}

void PrintWindowTest::inputDuringAJobIsIgnored()
{
    const QString pdf = dir.filePath("druk.pdf");
    printToPdf(pdf);
    withPrintWindow([&](QDialog *window) {
        bool scanning = false;
        QTimer::singleShot(500, window, [&] {
            scanning = caption(window) == QStringLiteral("Scanning...") && in<QWidget>(window, "Lijn")->isVisible();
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
    whenDialogOpens([&](QWidget *dialog) {
        title = dialog->metaObject()->className();
        qobject_cast<QDialog *>(dialog)->reject();
    });
    action("FileSetup")->trigger();
    QCOMPARE(title, QStringLiteral("QPrintDialog"));
    // Cancelled: the printer stays as it was.
    QCOMPARE(main->printer().outputFileName(), pdf);
    QVERIFY(!QApplication::activeModalWidget());
}

QTEST_MAIN(PrintWindowTest)
#include "tst_printwindow.moc"
