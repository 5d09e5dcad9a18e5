// Printing through a real CUPS queue (cups-pdf), started for this test by
// tests/cups/with_cups_pdf_queue.sh: one PDF page per copy comes out.
#include "Fixtures.h"
#include "PrintFixtures.h"
#include "app/Startup.h"
#include "app/MainWindow.h"
#include "picture/PictureBox.h"

#include <QComboBox>
#include <QDir>
#include <QPrinter>
#include <QPrinterInfo>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace Fixtures;

class CupsPrintTest : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { prepareApplication(*qApp); }

    void copiesComeOutAsPages_data()
    {
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("copies");
        QTest::newRow("stamp sheet, 3 copies") << 1 << 3;
        QTest::newRow("personal sheet, 1 copy") << 2 << 1;
    }

    void copiesComeOutAsPages()
    {
        QFETCH(int, layout);
        QFETCH(int, copies);
        const QString queue = qEnvironmentVariable("VELLORA_TEST_PRINTER");
        const QDir out(qEnvironmentVariable("VELLORA_TEST_PDF_DIR"));
        QVERIFY2(!queue.isEmpty(), "run through tests/cups/with_cups_pdf_queue.sh");
        QVERIFY(QPrinterInfo::availablePrinterNames().contains(queue));

        MainWindow main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QTemporaryDir dir;
        const QString photo = dir.filePath("foto.bmp");
        pattern(640, 480).save(photo, "BMP");
        whenDialogOpens([photo](QWidget *dialog) { typeFileName(dialog, photo); });
        main.findChild<QAction *>("FileLoad")->trigger();
        QTRY_VERIFY(main.pictureLoaded());
        drag(main.findChild<PictureBox *>("Pic"), QPoint(10, 10), QPoint(136, 172));

        main.printer().setOutputFormat(QPrinter::NativeFormat);
        main.printer().setPrinterName(queue);
        const QStringList before = out.entryList({"*.pdf"}, QDir::Files);
        whenDialogOpens([&](QWidget *window) {
            window->findChild<QScrollBar *>("ScrollBalk")->setValue(layout);
            window->findChild<QComboBox *>("Combo1")->setEditText(QString::number(copies));
            QTest::mouseClick(window->findChild<QWidget *>("PrintKnop"), Qt::LeftButton);
            QTest::mouseClick(window->findChild<QWidget *>("ExitKnop"), Qt::LeftButton);
        });
        main.findChild<QAction *>("FilePrint")->trigger();

        // A job reported done proves nothing: wait for the file itself.
        QString pdf;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                const QStringList now = out.entryList({"*.pdf"}, QDir::Files);
                for (const QString &name : now)
                    if (!before.contains(name) && PrintFixtures::pdfPages(out.filePath(name)) > 0)
                        pdf = out.filePath(name);
                return !pdf.isEmpty();
            }(),
            90000);
        QCOMPARE(PrintFixtures::pdfPages(pdf), copies);
        QVERIFY(PrintFixtures::pdfStoredImages(pdf) >= 1); // the page carries the pictures
    }
};

QTEST_MAIN(CupsPrintTest)
#include "tst_cupsprint.moc"
