// Printing through a real CUPS queue (cups-pdf), started for this test by
// tests/cups/with_cups_pdf_queue.sh: one PDF page per copy comes out.
#include "MainWindowFixtures.h"
#include "PrintFixtures.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "picture/PictureBox.h"
#include "print/QueuePaper.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>

using namespace Fixtures;

class CupsPrintTest : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<MainWindow> main;
    QTemporaryDir dir;
    QString queue;
    QDir out;
    QStringList before;

    // Prints layout from the print window; returns the message it showed
    // when one is expected (a helper armed for one would outlive the job otherwise).
    QString print(int layout, int copies, bool expectMessage = false)
    {
        before = out.entryList({"*.pdf"}, QDir::Files);
        QString message;
        whenDialogOpens([&](QWidget *window) {
            // However the checks below end, the window closes: a failed one
            // must not leave the program waiting in it until the time-out.
            const auto closeWindow = qScopeGuard([window] {
                if (window->isVisible())
                    qobject_cast<QDialog *>(window)->done(QDialog::Rejected);
            });
            window->findChild<QScrollBar *>("ScrollBalk")->setValue(layout);
            window->findChild<QComboBox *>("Combo1")->setEditText(QString::number(copies));
            if (expectMessage)
                whenMessageBoxOpens([&message](QWidget *box) {
                    message = qobject_cast<QMessageBox *>(box)->text();
                    qobject_cast<QMessageBox *>(box)->accept();
                });
            QTest::mouseClick(window->findChild<QWidget *>("PrintKnop"), Qt::LeftButton);
            if (expectMessage)
                QTRY_VERIFY(!message.isEmpty());
            QTest::mouseClick(window->findChild<QWidget *>("ExitKnop"), Qt::LeftButton);
        });
        menuItem(*main, "FilePrint")->trigger();
        return message;
    }
    // The PDF the queue made of the last job, once it is complete; empty if none came.
    QString printed(int waitMs = 90000)
    {
        QString pdf;
        QElapsedTimer clock;
        clock.start();
        while (pdf.isEmpty() && clock.elapsed() < waitMs) {
            for (const QString &name : out.entryList({"*.pdf"}, QDir::Files))
                if (!before.contains(name) && PrintFixtures::pdfPages(out.filePath(name)) > 0)
                    pdf = out.filePath(name);
            QTest::qWait(100);
        }
        return pdf;
    }
    static void admin(const char *tool, const QString &queue) { QProcess::execute(QString::fromLatin1(tool), {queue}); }
    // The queue's jobs that have not come out yet, as lpstat lists them.
    QString jobs() const
    {
        QProcess lpstat;
        lpstat.start(QStringLiteral("lpstat"), {"-o", queue});
        lpstat.waitForFinished(10000);
        return QString::fromLocal8Bit(lpstat.readAllStandardOutput()).trimmed();
    }

    // Empty when the PDF's page is width x height points (within 2), else its size.
    static QString otherPaper(const QString &pdf, double width, double height)
    {
        const QSizeF size = PrintFixtures::pdfPageSize(pdf);
        return qAbs(size.width() - width) < 2 && qAbs(size.height() - height) < 2
                   ? QString()
                   : QStringLiteral("%1 x %2 points").arg(size.width()).arg(size.height());
    }

private slots:
    void initTestCase()
    {
        failOnUnexpectedWindows();
        prepareApplication(*qApp);
        queue = qEnvironmentVariable("VELLORA_TEST_PRINTER");
        out = QDir(qEnvironmentVariable("VELLORA_TEST_PDF_DIR"));
        QVERIFY2(!queue.isEmpty(), "run through tests/cups/with_cups_pdf_queue.sh");
        QVERIFY(QPrinterInfo::availablePrinterNames().contains(queue));
    }
    void init()
    {
        showWithPhoto(main, dir.filePath("foto.bmp"), pattern(640, 480));
        drag(main->findChild<PictureBox *>("Pic"), QPoint(10, 10), QPoint(136, 172));
        main->printer().setOutputFormat(QPrinter::NativeFormat);
        main->printer().setPrinterName(queue);
    }
    void cleanup()
    {
        checkAnswers();
        admin("cupsaccept", queue);
        admin("cupsenable", queue);
        main.reset();
    }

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
        print(layout, copies);
        // A job reported done proves nothing: wait for the file itself.
        const QString pdf = printed();
        QVERIFY(!pdf.isEmpty());
        QCOMPARE(PrintFixtures::pdfPages(pdf), copies);
        QVERIFY(PrintFixtures::pdfStoredImages(pdf) >= 1); // the page carries the pictures
    }

    void pageOriginIsThePrintableCorner()
    {
        QPrinter printer;
        printer.setPrinterName(queue);
        const QMarginsF margins = printer.pageLayout().minimumMargins();
        const double pointsPerUnit =
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), printer.pageLayout().units())
                .fullRect(QPageLayout::Point)
                .width() /
            printer.pageLayout().fullRect().width();
        print(4, 1);
        const QString pdf = printed();
        QVERIFY(!pdf.isEmpty());
        const int dpi = 144;
        const QRect poster = PrintFixtures::inkBounds(PrintFixtures::pdfPage(pdf, dpi));
        // The poster starts 450 twips (22.5 points) from the printable area's corner.
        const double left = (margins.left() * pointsPerUnit + 22.5) * dpi / 72;
        const double top = (margins.top() * pointsPerUnit + 22.5) * dpi / 72;
        QVERIFY2(qAbs(poster.left() - left) <= 2 && qAbs(poster.top() - top) <= 2,
                 qPrintable(QStringLiteral("poster at %1, %2; expected %3, %4")
                                .arg(poster.left())
                                .arg(poster.top())
                                .arg(left)
                                .arg(top)));
    }

    void aQueueSetToLetterMeanwhileGetsALetterPage()
    {
        // The program has read the queue's A4 already; its default changes while it runs.
        QVERIFY(QPrinterInfo::printerInfo(queue).defaultPageSize().isEquivalentTo(QPageSize(QPageSize::A4)));
        QCOMPARE(main->printer().pageLayout().pageSize().id(), QPageSize::A4);
        QProcess::execute("lpadmin", {"-p", queue, "-o", "PageSize=Letter"});
        const auto backToA4 = qScopeGuard([this] { QProcess::execute("lpadmin", {"-p", queue, "-o", "PageSize=A4"}); });
        print(1, 1);
        const QString pdf = printed();
        QVERIFY(!pdf.isEmpty());
        QVERIFY2(otherPaper(pdf, 612, 792).isEmpty(), qPrintable(otherPaper(pdf, 612, 792)));
        // Nothing is cut off: the sheet's last row ends above the paper's
        // edge, and the sheet is centred across.
        const int dpi = 72;
        const QRect sheet = PrintFixtures::inkBounds(PrintFixtures::pdfPage(pdf, dpi));
        QVERIFY2(sheet.bottom() < 792 - 5 && sheet.height() > 700,
                 qPrintable(QStringLiteral("sheet from %1 down to %2").arg(sheet.top()).arg(sheet.bottom())));
        QVERIFY2(qAbs(sheet.left() - (611 - sheet.right())) <= 24,
                 qPrintable(QStringLiteral("sheet from %1 to %2 across").arg(sheet.left()).arg(sheet.right())));

        // Set back to A4, the next job is A4 again.
        QProcess::execute("lpadmin", {"-p", queue, "-o", "PageSize=A4"});
        print(1, 1);
        const QString a4 = printed();
        QVERIFY(!a4.isEmpty());
        QVERIFY2(otherPaper(a4, 595, 842).isEmpty(), qPrintable(otherPaper(a4, 595, 842)));
    }

    void aPaperChosenInTheSetUpStays()
    {
        // As the printer set-up leaves the printer when A5 is picked there.
        main->printer().setPageSize(QPageSize(QPageSize::A5));
        QueuePaper::noteSetUp(main->printer());
        const auto queueDecidesAgain = qScopeGuard([this] {
            QProcess::execute("lpadmin", {"-p", queue, "-o", "PageSize=A4"});
            main->printer().setPageSize(QPageSize(QPageSize::A4));
            QueuePaper::noteSetUp(main->printer());
        });
        print(4, 1);
        const QString a5 = printed();
        QVERIFY(!a5.isEmpty());
        QVERIFY2(otherPaper(a5, 420, 595).isEmpty(), qPrintable(otherPaper(a5, 420, 595)));

        // Picking the queue's own paper hands the choice back to the queue.
        main->printer().setPageSize(QPageSize(QPageSize::A4));
        QueuePaper::noteSetUp(main->printer());
        QProcess::execute("lpadmin", {"-p", queue, "-o", "PageSize=Letter"});
        print(4, 1);
        const QString letter = printed();
        QVERIFY(!letter.isEmpty());
        QVERIFY2(otherPaper(letter, 612, 792).isEmpty(), qPrintable(otherPaper(letter, 612, 792)));
    }

    void aJobThePrinterCannotTakeIsReportedAsFailed()
    {
        // The job goes to a file, as "print to file" sends it, in a folder that is not there.
        main->printer().setOutputFileName(dir.filePath("geen map/vel.prn"));
        QCOMPARE(main->printer().outputFormat(), QPrinter::NativeFormat);
        const QString said = print(1, 1, true);
        QVERIFY2(said.contains("Het afdrukken is mislukt") && said.contains("niet aannemen"), qPrintable(said));
    }

    void refusingAndPausedQueuesAreReported()
    {
        admin("cupsreject", queue);
        const QString refused = print(1, 1, true);
        QVERIFY2(refused.contains("geen afdrukopdrachten aan"), qPrintable(refused));
        admin("cupsaccept", queue);
        QVERIFY(jobs().isEmpty()); // refused when it was sent: nothing waits to come out later

        admin("cupsdisable", queue);
        const QString held = print(1, 1, true);
        QVERIFY2(held.contains("gepauzeerd"), qPrintable(held));
        // Started again, the queue prints the job it held.
        admin("cupsenable", queue);
        QVERIFY(!printed().isEmpty());
    }
};

QTEST_MAIN(CupsPrintTest)
#include "tst_cupsprint.moc"
