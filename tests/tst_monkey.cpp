// A seeded random walk through the real main window and print window:
// menus, drags, filters, flips, zoom, scrolling, printing to PDF, saving into
// a temporary folder and opening damaged and hostile files. It fails on a
// crash, a sanitizer report (in the sanitizer build) or a window that stops
// answering. Replay a run with VELLORA_MONKEY_SEED=<seed>; the number of
// actions comes from VELLORA_MONKEY_ACTIONS.
#include "Fixtures.h"
#include "HostileFiles.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "picture/PictureBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDesktopServices>
#include <QFileDialog>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QtTest>
#include <atomic>
#include <sys/stat.h>
#include <thread>

using namespace Fixtures;
using namespace HostileFiles;

namespace {

// An unset variable, or one that is not a plain decimal number, leaves ok false and gives the
// fixed default, so runs without the variable share one seed. A value of 0 counts as a seed like
// the others.
quint32 seed()
{
    bool ok = false;
    const quint32 fromEnvironment = qEnvironmentVariable("VELLORA_MONKEY_SEED").toUInt(&ok);
    return ok ? fromEnvironment : 20261213u;
}

int actionCount()
{
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("VELLORA_MONKEY_ACTIONS", &ok);
    return ok ? fromEnvironment : 600;
}

// Written by the interface thread and read by the watch thread, hence atomic. It holds the nowMs()
// of the last beat.
std::atomic<qint64> heartbeat{0};
// Stays -1 until the step loop begins, so a stall during the first load is reported as step -1.
std::atomic<int> lastStep{-1};
std::atomic<bool> walking{false};

// The steady clock does not jump when the system time is set. Only differences between two
// readings mean anything.
qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Takes the http and https links that the walk opens, so that they do not start a browser. It must
// be a QObject with a slot, because QDesktopServices calls the handler by the slot's name.
class UrlSink : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl &) {}
};

class MonkeyTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir;
    QStringList openable;
    // step(), answer() and saveName() draw from this one sequence, so adding or removing a single
    // draw shifts the choices that follow it for the same seed.
    QRandomGenerator random;
    UrlSink urls;
    QMap<QString, int> done; // what the walk did, for its report

    static void trace(const QString &what)
    {
        static const bool tracing = qEnvironmentVariableIsSet("VELLORA_MONKEY_TRACE");
        if (tracing)
            std::fprintf(stderr, "monkey: %s\n", qPrintable(what));
    }
    // Gives 0 up to and including count - 1, so pick(5) gives 0 to 4. The count must be at least
    // 1: callers use the result as an index.
    int pick(int count) { return int(random.bounded(quint32(count))); }

    QString saveName()
    {
        // Cases 0 to 2 come up once in five each: quotes in the name, a name of 300 characters
        // (common file systems stop at 255 bytes) and a folder that was not made. The other two in
        // five choose among six plain names, so later saves often land on a file that an earlier
        // one wrote.
        switch (pick(5)) {
        case 0: return dir.filePath("opgeslagen/zeg \"hallo\".bmp");
        case 1: return dir.filePath("opgeslagen/" + QString(300, 'z'));
        case 2: return dir.filePath("bestaat/niet/zegel.jpg");
        default: return dir.filePath(QStringLiteral("opgeslagen/zegel%1.%2").arg(pick(3)).arg(pick(2) ? "jpg" : "bmp"));
        }
    }

    // Answers whatever modal window is open, as a person clicking about would.
    void answer(QWidget *modal)
    {
        ++done[QStringLiteral("answered ") + modal->metaObject()->className()];
        trace(QStringLiteral("answer %1 %2").arg(modal->metaObject()->className(), modal->objectName()));
        // File dialogs and message boxes are QDialogs too, so they must be recognised before the
        // plain reject() at the end, which would otherwise cancel them all.
        if (auto *fileDialog = qobject_cast<QFileDialog *>(modal)) {
            if (pick(8) == 0)
                return fileDialog->reject();
            const QString name =
                fileDialog->acceptMode() == QFileDialog::AcceptOpen ? openable[pick(int(openable.size()))] : saveName();
            trace(QStringLiteral("typing %1").arg(name));
            typeFileName(fileDialog, name);
            trace(QStringLiteral("typed"));
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            const QList<QAbstractButton *> buttons = box->buttons();
            // Without this, pick() would get a count of 0 and the index below would fall outside
            // the empty list.
            if (buttons.isEmpty())
                return box->accept();
            return buttons[pick(int(buttons.size()))]->click();
        }
        if (modal->objectName() == QLatin1String("Afdrukken")) {
            // The + 1 makes the maximum reachable: a bar from 0 to 4 gives pick(5), so 0 to 4.
            if (auto *chooser = modal->findChild<QScrollBar *>(QStringLiteral("ScrollBalk")))
                chooser->setValue(chooser->minimum() + pick(chooser->maximum() - chooser->minimum() + 1));
            // One time in four the text is not a number. The year below gets the same treatment:
            // 2000 to 2039, or a word.
            if (auto *copies = modal->findChild<QComboBox *>(QStringLiteral("Combo1")))
                copies->setEditText(pick(4) ? QStringLiteral("1") : QStringLiteral("x"));
            if (auto *year = modal->findChild<QComboBox *>(QStringLiteral("Combo2")))
                year->setEditText(pick(4) ? QString::number(2000 + pick(40)) : QStringLiteral("geen"));
            // ExitKnop stands here twice, so it is chosen two times in five. The 5 in pick() must
            // follow the length of this list. If the window is still the active one after the
            // click, the next tick of the answering timer comes back here with new values.
            static const char *const buttons[] = {"PrintKnop", "PdfKnop", "Picture1", "ExitKnop", "ExitKnop"};
            if (auto *knop = modal->findChild<QWidget *>(QString::fromLatin1(buttons[pick(5)])))
                QTest::mouseClick(knop, Qt::LeftButton);
            return;
        }
        if (modal->objectName() == QLatin1String("Afdrukvoorbeeld")) {
            static const char *const buttons[] = {"Inzoomen", "Uitzoomen", "Passend", "Afdrukken", "Sluiten"};
            if (auto *knop = modal->findChild<QAbstractButton *>(QString::fromLatin1(buttons[pick(5)])))
                knop->click();
            return;
        }
        // Other dialogs are cancelled. A modal window that is no QDialog is left as it is.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    }

    // Searches the menu bar's whole object tree, so entries of submenus come along. Entries that
    // only open a submenu and separators do nothing by themselves, and step() counts by object
    // name, so unnamed ones are skipped. FileExit is left out to keep the walk from choosing it.
    QList<QAction *> menuItems(MainWindow &main)
    {
        QList<QAction *> items;
        for (QAction *action : main.menuBar()->findChildren<QAction *>()) {
            const QString name = action->objectName();
            if (action->menu() || action->isSeparator() || name.isEmpty() || name == QLatin1String("FileExit"))
                continue;
            items << action;
        }
        return items;
    }

    // Draws one of eleven equal chances: three for a menu item, two for a drag, and one each for a
    // lone press, a scroll bar, Escape, opening, printing and waiting. When an action runs its
    // dialog in a nested event loop, trigger() returns only after answer() has closed that dialog.
    void step(MainWindow &main, const QList<QAction *> &items)
    {
        auto *view = main.findChild<PictureBox *>(QStringLiteral("Pic"));
        // Gives -40 to 519 across and -40 to 399 down, so that drags also start and end outside
        // the widget.
        const auto point = [this] { return QPoint(pick(560) - 40, pick(440) - 40); };
        switch (pick(11)) {
        case 0:
        case 1:
        case 2: {
            // Only what the person could reach: enabled items in enabled menus.
            QList<QAction *> reachable;
            for (QAction *action : items) {
                bool enabled = action->isEnabled();
                // Climbs from the item through the menus that hold it and stops at the first
                // parent that is no menu. One disabled menu on the way makes the item unreachable,
                // even if it is enabled itself.
                for (QObject *p = action->parent(); enabled && qobject_cast<QMenu *>(p); p = p->parent())
                    enabled = static_cast<QMenu *>(p)->menuAction()->isEnabled();
                if (enabled)
                    reachable << action;
            }
            QAction *action = reachable[pick(int(reachable.size()))];
            ++done[action->objectName()];
            trace(QStringLiteral("menu %1 %2").arg(action->objectName(), action->property("index").toString()));
            action->trigger();
            // Mostly the person waits for the picture; sometimes not.
            if (main.isLoading() && pick(4) != 0)
                QTRY_VERIFY_WITH_TIMEOUT(!main.isLoading(), 10000);
            break;
        }
        case 3:
        case 4: drag(view, point(), point()); break;
        case 5:
            // Only the press is sent. No release follows in this step, so the next steps meet a
            // press that was never finished.
            sendMouse(view, QEvent::MouseButtonPress, point(), pick(2) ? Qt::LeftButton : Qt::RightButton,
                      Qt::LeftButton);
            break;
        case 6: {
            auto *bar = main.findChild<QScrollBar *>(pick(2) ? QStringLiteral("HScroll1") : QStringLiteral("VScroll1"));
            if (bar->isEnabled())
                bar->setValue(bar->minimum() + pick(bar->maximum() - bar->minimum() + 1));
            break;
        }
        case 7: QTest::keyClick(&main, Qt::Key_Escape); break;
        case 8:
            // A modal window blocks the person's input but not a trigger() from code, so without
            // this check a second dialog could open over the first.
            if (!QApplication::activeModalWidget()) {
                ++done[QStringLiteral("FileLoad")];
                main.findChild<QAction *>(QStringLiteral("FileLoad"))->trigger();
            }
            break;
        case 9: {
            QAction *print = main.findChild<QAction *>(QStringLiteral("FilePrint"));
            // The last draw brings printing down to one step in 44, about 14 times in 600 actions.
            if (!QApplication::activeModalWidget() && print->isEnabled() && pick(4) == 0) {
                ++done[QStringLiteral("FilePrint")];
                print->trigger();
            }
            break;
        }
        // Waits 0 to 39 ms with the event loop running, so timers and loads get their turn between
        // actions.
        default: QTest::qWait(pick(40)); break;
        }
    }

private slots:
    void initTestCase()
    {
        prepareApplication(*qApp);
        QVERIFY(dir.isValid());
        QDesktopServices::setUrlHandler(QStringLiteral("http"), &urls, "open");
        QDesktopServices::setUrlHandler(QStringLiteral("https"), &urls, "open");
        // saveName() and the PDF output write into this folder, so it has to exist before the
        // walk.
        QDir(dir.path()).mkpath(QStringLiteral("opgeslagen"));
        const QByteArray jpeg = encoded(photo(900, 700), "jpeg");
        // The order matters: the first entry is the one the walk loads at the start and waits for,
        // so it must be a sound picture.
        const QList<QPair<QString, QByteArray>> files = {
            {"foto.jpg", jpeg},
            {"foto.png", encoded(photo(200, 300), "png")},
            {"klein.gif", gif(photo(60, 40))},
            {"foto.bmp", encoded(photo(500, 300), "bmp")},
            {"half.jpg", truncated(jpeg, 0.5)},
            {"lagen.jpg", jpegWithScans(5000)},
            {"blok.png", pngWithGiantChunk()},
            {"groot.bmp", bmpHeader(2000000, 2000000)},
            {"groot.gif", gifWithScreen(65535, 65535)},
            {"bom.png", zlibBombPng(3000, 3000)},
            {"brief.jpg", "geen foto"},
            {"leeg.jpg", ""},
        };
        for (const auto &[name, bytes] : files) {
            QFile file(dir.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(bytes);
            openable << file.fileName();
        }
        // A name for which no file is written, and the folder itself.
        openable << dir.filePath("weg.jpg") << dir.path();
        // A named pipe that nobody writes to. An ordinary blocking open for reading would wait for
        // a writer without end, which the watch would then report.
        QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("pijp.jpg")).constData(), 0600), 0);
        openable << dir.filePath("pijp.jpg");
    }

    void cleanupTestCase()
    {
        // The handlers are global to the program, while the object they call is a member of this
        // test.
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    void randomWalkThroughTheWindows()
    {
        const quint32 walkSeed = seed();
        random.seed(walkSeed);
        std::printf("monkey seed %u, %d actions (replay: VELLORA_MONKEY_SEED=%u)\n", walkSeed, actionCount(), walkSeed);
        // Output to a pipe or file is buffered, and abort() need not write it out. Flushing here
        // keeps the seed in the log of a run that crashes.
        std::fflush(stdout);

        MainWindow main;
        // Printing goes to one PDF file in the temporary folder, so no printer is needed.
        main.printer().setOutputFormat(QPrinter::PdfFormat);
        main.printer().setOutputFileName(dir.filePath("opgeslagen/vel.pdf"));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        // The watch: the interface thread beats every 100 ms, in nested loops too.
        QTimer beat;
        connect(&beat, &QTimer::timeout, [] { heartbeat = nowMs(); });
        beat.start(100);
        // Set before the thread starts. With the initial 0 the watch could take the clock's whole
        // reading for a stall.
        heartbeat = nowMs();
        walking = true;
        std::thread watch([walkSeed] {
            while (walking) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                // The walk may have ended during the sleep, so walking is checked again. With a
                // look every 200 ms, a stall is reported about 5 to 5.2 s after the last beat.
                if (walking && nowMs() - heartbeat > 5000) {
                    std::fprintf(stderr,
                                 "FAIL: the window stopped answering for 5 s at step %d "
                                 "(replay: VELLORA_MONKEY_SEED=%u)\n",
                                 lastStep.load(), walkSeed);
                    // A stuck interface thread cannot fail its own test, so the watch ends the
                    // whole process.
                    std::abort();
                }
            }
        });

        // An answer may open a window of its own (a message over a dialog)
        // or click again while a print job runs, so answers nest. Qt never
        // runs a timer's slot inside itself: each answer gets a timer of its own.
        bool scheduled = false;
        QTimer answerer;
        connect(&answerer, &QTimer::timeout, [&] {
            // The window may be destroyed before the answer runs. The QPointer then becomes null
            // instead of dangling.
            QPointer<QWidget> modal = QApplication::activeModalWidget();
            if (!modal || scheduled)
                return;
            scheduled = true;
            QTimer::singleShot(0, this, [&, modal] {
                // Cleared before answering, not after: if the answer opens another window in a
                // nested loop, the timer must be able to schedule an answer for that one.
                scheduled = false;
                // Another window may have come on top in the meantime; only the active one is
                // answered.
                if (modal && modal == QApplication::activeModalWidget())
                    answer(modal);
            });
        });
        answerer.start(10);

        const QList<QAction *> items = menuItems(main);
        QVERIFY(!items.isEmpty());
        main.loadFile(openable.constFirst());
        QTRY_VERIFY(main.pictureLoaded());
        for (int i = 0; i < actionCount(); ++i) {
            lastStep = i;
            step(main, items);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!main.isLoading(), 10000);
        // The answering timer still runs during this wait and closes what is left open.
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
        // Must come before join(), since the watch loops until this is false.
        walking = false;
        watch.join();
        QStringList report;
        for (auto it = done.cbegin(); it != done.cend(); ++it)
            report << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        std::printf("monkey seed %u: %d actions without a fault: %s\n", walkSeed, actionCount(),
                    qPrintable(report.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
