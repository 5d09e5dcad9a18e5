// Exit and the close box end the program: the event loop returns and no
// window stays open.
#include "app/MainWindow.h"

#include <QAction>
#include <QApplication>
#include <QTimer>
#include <QtTest>

// Runs the real event loop once per data row and ends it through the FileExit action or the
// window's close. The zero timer fires only after exec() has started, so the request always meets
// a running loop. A ten-second watchdog makes exec() return 1 instead of hanging when neither ends
// it.
class ExitTest : public QObject
{
    Q_OBJECT
private slots:
    void exitAndCloseBoxEndTheProgram_data()
    {
        QTest::addColumn<bool>("closeBox");
        QTest::newRow("Bestand > Exit") << false;
        QTest::newRow("close box") << true;
    }
    void exitAndCloseBoxEndTheProgram()
    {
        QFETCH(bool, closeBox);
        auto *main = new MainWindow;
        main->setAttribute(Qt::WA_DeleteOnClose);
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main));
        QTimer::singleShot(0, main, [main, closeBox] {
            if (closeBox)
                main->close();
            else
                main->findChild<QAction *>(QStringLiteral("FileExit"))->trigger();
        });
        QTimer watchdog;
        bool timedOut = false;
        watchdog.setSingleShot(true);
        connect(&watchdog, &QTimer::timeout, [&timedOut] {
            timedOut = true;
            QCoreApplication::exit(1);
        });
        watchdog.start(10000);
        QCOMPARE(QCoreApplication::exec(), 0);
        QVERIFY(!timedOut);
        // The loop may have ended before the delete-on-close window was destroyed; sending the
        // pending deletes first keeps it from still being listed among the top-level widgets.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(QApplication::topLevelWidgets().isEmpty());
    }
};

QTEST_MAIN(ExitTest)
#include "tst_exit.moc"
