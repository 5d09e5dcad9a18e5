// A seeded random walk through the real main window and print window:
// menus, drags, filters, flips, zoom, scrolling, printing to PDF, saving into
// a temporary folder, opening damaged and hostile files, dropping photos,
// designs and other files (several at once), saving and opening designs,
// keeping and removing stamps, choosing stamps, rows and columns in the
// page preview, and answering the recovery question at the start. It fails
// on a crash, a sanitizer report (in the sanitizer build) or a window that
// stops answering. A second walk is killed and started again at random, so
// that every start finds what a killed run left. Replay a run with
// VELLORA_MONKEY_SEED=<seed>; the number of actions comes from
// VELLORA_MONKEY_ACTIONS.
#include "HostileFiles.h"
#include "MainWindowFixtures.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "picture/PictureBox.h"

#include <QContextMenuEvent>
#include <QGraphicsView>
#include <QListWidget>
#include <QPrintPreviewWidget>
#include <QProcess>
#include <QToolButton>

#include <QAbstractButton>
#include <QComboBox>
#include <QDesktopServices>
#include <QDirIterator>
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
#include <csignal>
#include <sys/stat.h>
#include <thread>

using namespace Fixtures;
using namespace HostileFiles;

namespace {

// An unset or non-numeric variable leaves ok false and gives the fixed number, so a plain run
// draws the same sequence of numbers again. A given 0 parses well and counts as a seed.
quint32 seed()
{
    bool ok = false;
    const quint32 fromEnvironment = qEnvironmentVariable("VELLORA_MONKEY_SEED").toUInt(&ok);
    return ok ? fromEnvironment : 20261213u;
}

// Only a value that parses replaces the 600. The walk's loop reads this again before each step,
// and 0 or less means no steps at all.
int actionCount()
{
    bool ok = false;
    const int fromEnvironment = qEnvironmentVariableIntValue("VELLORA_MONKEY_ACTIONS", &ok);
    return ok ? fromEnvironment : 600;
}

// Written by the interface thread and read by the watch thread, so it is atomic, like the two
// values below.
std::atomic<qint64> heartbeat{0};
// Stays -1 until the first step, so a hang during the recovery question or the first load is
// reported as step -1.
std::atomic<int> lastStep{-1};
std::atomic<bool> walking{false};

// The steady clock does not jump when the system time is set, so a clock change cannot look like a
// hang.
qint64 nowMs()
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

} // namespace

// Swallows web links that QDesktopServices would otherwise hand to the desktop. The handler is
// looked up by the slot's name, "open", so the name and the QUrl parameter must stay as they are.
class UrlSink : public QObject
{
    Q_OBJECT
public slots:
    void open(const QUrl &) {}
};

// A walk has two halves that run in turn on one thread: step() acts on the main window, and a
// timer in the test answers the popups and modal windows that this opens. Both draw from the same
// random sequence. QtTest runs initTestCase() first, because the walk needs its files and link
// handlers.
class MonkeyTest : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir dir;
    // The first entry must be a sound photo, because the walk loads it before its first step and
    // waits until a picture is there.
    QStringList openable;
    QStringList designs; // designs to open: saved during the walk, or damaged and hostile
    QStringList others;  // neither photo nor design, for drops
    // Steps and answers share this one generator, so an added or removed pick() shifts every
    // choice after it and an old seed then gives another walk.
    QRandomGenerator random;
    UrlSink urls;
    QMap<QString, int> done; // what the walk did, for its report

    static void trace(const QString &what)
    {
        static const bool tracing = qEnvironmentVariableIsSet("VELLORA_MONKEY_TRACE");
        if (tracing)
            std::fprintf(stderr, "monkey: %s\n", qPrintable(what));
    }
    // Gives 0 to count - 1. A count of 0 has no valid index, so callers check that a list has
    // entries before they pick from it.
    int pick(int count) { return int(random.bounded(quint32(count))); }

    // The files written into the walk's folder, by name; their paths.
    QStringList written(const QList<QPair<QString, QByteArray>> &files)
    {
        QStringList paths;
        for (const auto &[name, bytes] : files) {
            QFile file(dir.filePath(name));
            // A short or failed write ends the whole program, since a walk over incomplete test
            // files would prove nothing.
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                qFatal("cannot write %s", qPrintable(file.fileName()));
            paths << file.fileName();
        }
        return paths;
    }

    QString saveName()
    {
        // Case 1 is a 300 character name, more than the 255 bytes common Linux file systems allow.
        // Case 2 lies in a folder that is not made. The default, two times in five, has only six
        // possible names, so later saves soon meet a file that exists.
        switch (pick(5)) {
        case 0: return dir.filePath("opgeslagen/zeg \"hallo\".bmp");
        case 1: return dir.filePath("opgeslagen/" + QString(300, 'z'));
        case 2: return dir.filePath("bestaat/niet/zegel.jpg");
        default: return dir.filePath(QStringLiteral("opgeslagen/zegel%1.%2").arg(pick(3)).arg(pick(2) ? "jpg" : "bmp"));
        }
    }

    QString designSaveName()
    {
        // The default, four times in six, uses the three names that initTestCase() also lists in
        // designs. That is how a design saved in one step can be opened or dropped in a later one.
        switch (pick(6)) {
        case 0: return dir.filePath("bestaat/niet/ontwerp.vellora");
        case 1: return dir.filePath("opgeslagen/zonder achtervoegsel");
        default: return dir.filePath(QStringLiteral("opgeslagen/ontwerp%1.vellora").arg(pick(3)));
        }
    }

    // Whether the dialog's filter, "Name (patterns)", takes a design's name.
    static bool asksForDesign(const QFileDialog *dialog)
    {
        // For "Ontwerp (*.vellora *.x)" the text after the bracket loses its last character and is
        // split into "*.vellora" and "*.x"; the first matches "a.vellora". A filter of "(*)"
        // matches as well and so counts as asking for a design. A filter without brackets is
        // refused by the test on open.
        for (const QString &filter : dialog->nameFilters()) {
            const qsizetype open = filter.indexOf(QLatin1Char('('));
            const QStringList patterns =
                filter.mid(open + 1).chopped(1).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            if (open >= 0 && filter.endsWith(QLatin1Char(')')) && QDir::match(patterns, QStringLiteral("a.vellora")))
                return true;
        }
        return false;
    }

    // What a file manager drops: one to four files of any kind.
    void dropSomething(MainWindow &main)
    {
        QList<QByteArray> links;
        // Two times in three one file; otherwise 1 to 4, so a single file comes up three times in
        // four overall.
        const int count = 1 + (pick(3) == 0 ? pick(4) : 0);
        for (int n = 0; n < count; ++n) {
            // A design one time in three, another file one in six (a quarter of the remaining two
            // thirds), a photo entry one in two. The choice is made anew for each link, so one
            // drop can mix kinds and repeat a file.
            const QStringList &from = pick(3) == 0 ? designs : pick(4) == 0 ? others : openable;
            links << Fixtures::linkTo(from[pick(int(from.size()))]);
        }
        ++done[QStringLiteral("drop of %1").arg(count)];
        trace(QStringLiteral("drop %1").arg(QString::fromUtf8(links.join(' '))));
        const Fixtures::DroppedLinks data(links);
        Fixtures::dropOn(&main, data);
        // One time in four the walk goes on during the load, so that later steps meet a window
        // that is still busy.
        if (main.isLoading() && pick(4) != 0)
            QTRY_VERIFY_WITH_TIMEOUT(!main.isLoading(), 10000);
    }

    // A click on a kept stamp, its menu's "Verwijderen", or the stamp carried to another place.
    void touchTray(MainWindow &main)
    {
        auto *tray = main.findChild<QListWidget *>(QStringLiteral("Bak"));
        // An empty tray has to leave here, as pick() below needs at least one item.
        if (!tray || !tray->isVisible() || tray->count() == 0)
            return;
        const QRect item = tray->visualItemRect(tray->item(pick(tray->count())));
        if (pick(3) == 0) {
            ++done[QStringLiteral("tray carry")];
            // This may be the same item, which makes the carry end where it began.
            const QPoint onto = tray->visualItemRect(tray->item(pick(tray->count()))).center();
            QTest::mousePress(tray->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
            // Qt counts a press as a drag only once the pointer has moved the start distance, so
            // this first move goes one pixel past it before the pointer goes to the target.
            QTest::mouseMove(tray->viewport(), item.center() + QPoint(QApplication::startDragDistance() + 1, 0));
            QTest::mouseMove(tray->viewport(), onto);
            QTest::mouseRelease(tray->viewport(), Qt::LeftButton, Qt::NoModifier, onto);
            return;
        }
        if (pick(2)) {
            ++done[QStringLiteral("tray click")];
            QTest::mouseClick(tray->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
            return;
        }
        ++done[QStringLiteral("tray menu")];
        // QTest's mouse events do not bring a context menu event with them, so it is built by
        // hand, with the position in the viewport and on the screen.
        QContextMenuEvent menu(QContextMenuEvent::Mouse, item.center(), tray->viewport()->mapToGlobal(item.center()));
        QApplication::sendEvent(tray->viewport(), &menu);
    }

    // Answers a popup: the tray's menu, or the preview's stamp chooser.
    void answerPopup(QWidget *popup)
    {
        ++done[QStringLiteral("answered popup ") + popup->objectName()];
        trace(QStringLiteral("popup %1").arg(popup->objectName()));
        if (auto *menu = qobject_cast<QMenu *>(popup)) {
            if (pick(3) == 0)
                return void(menu->close());
            // Down moves to an item and Return triggers it. One time in three the menu is closed
            // without a choice instead.
            QTest::keyClick(menu, Qt::Key_Down);
            QTest::keyClick(menu, Qt::Key_Return);
            return;
        }
        if (popup->objectName() == QLatin1String("ZegelKiezer")) {
            static const char *const extents[] = {"RijVullen", "KolomVullen"};
            // Half the time neither extent is clicked. It comes before the stamp, because the
            // stamp or the close is the last thing done to this popup.
            if (pick(2))
                if (auto *extent = popup->findChild<QToolButton *>(QString::fromLatin1(extents[pick(2)])))
                    extent->click();
            const QList<QToolButton *> stamps = popup->findChildren<QToolButton *>(QStringLiteral("KiesZegel"));
            if (stamps.isEmpty() || pick(5) == 0)
                return void(popup->close());
            return stamps[pick(int(stamps.size()))]->click();
        }
        popup->close();
    }

    // Answers whatever modal window is open, as a person clicking about would.
    void answer(QWidget *modal)
    {
        ++done[QStringLiteral("answered ") + modal->metaObject()->className()];
        trace(QStringLiteral("answer %1 %2").arg(modal->metaObject()->className(), modal->objectName()));
        if (auto *fileDialog = qobject_cast<QFileDialog *>(modal)) {
            // One time in eight the person cancels. Otherwise the name depends on the dialog: an
            // existing list entry for opening, a made-up name for saving, each for a photo or a
            // design.
            if (pick(8) == 0)
                return fileDialog->reject();
            const bool design = asksForDesign(fileDialog);
            const QStringList &from = design ? designs : openable;
            const QString name = fileDialog->acceptMode() == QFileDialog::AcceptOpen ? from[pick(int(from.size()))]
                                 : design                                            ? designSaveName()
                                                                                     : saveName();
            trace(QStringLiteral("typing %1").arg(name));
            typeFileName(fileDialog, name);
            trace(QStringLiteral("typed"));
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            // The parent test searches a walk's output for exactly the line printed here, so the
            // two texts must change together.
            if (box->text().contains(QLatin1String("niet afgesloten"))) {
                // For the walk that kills and restarts this one.
                std::printf("monkey: recovery question\n");
                // Standard output into a pipe is held in a buffer, and a killed process loses that
                // buffer. Without the flush the question could have been asked and leave no sign.
                std::fflush(stdout);
            }
            const QList<QAbstractButton *> buttons = box->buttons();
            if (buttons.isEmpty())
                return box->accept();
            // Any button may be clicked, so over many runs an offer is both taken and refused. The
            // click may open a further window, which the timer answers while this call is still
            // running.
            return buttons[pick(int(buttons.size()))]->click();
        }
        if (modal->objectName() == QLatin1String("Afdrukken")) {
            // The + 1 makes both ends reachable: a range of 0 to 3 gives pick(4), and a range with
            // a single value gives pick(1), which is 0.
            if (auto *chooser = modal->findChild<QScrollBar *>(QStringLiteral("ScrollBalk")))
                chooser->setValue(chooser->minimum() + pick(chooser->maximum() - chooser->minimum() + 1));
            // One time in four the field gets text that is not a number.
            if (auto *copies = modal->findChild<QComboBox *>(QStringLiteral("Combo1")))
                copies->setEditText(pick(4) ? QStringLiteral("1") : QStringLiteral("x"));
            if (auto *fill = modal->findChild<QComboBox *>(QStringLiteral("Vulling")); fill && fill->isVisible())
                fill->setCurrentIndex(pick(fill->count()));
            // Years run from 2000 to 2039, and one time in four the text is a word.
            if (auto *year = modal->findChild<QComboBox *>(QStringLiteral("Combo2")))
                year->setEditText(pick(4) ? QString::number(2000 + pick(40)) : QStringLiteral("geen"));
            // ExitKnop stands twice, so two answers in five click it. While the window stays open
            // it is answered again, with fresh values in its fields each time.
            static const char *const buttons[] = {"PrintKnop", "PdfKnop", "Picture1", "ExitKnop", "ExitKnop"};
            if (auto *knop = modal->findChild<QWidget *>(QString::fromLatin1(buttons[pick(5)])))
                QTest::mouseClick(knop, Qt::LeftButton);
            return;
        }
        if (modal->objectName() == QLatin1String("Afdrukvoorbeeld")) {
            // A click on the page: with stamps from the tray it opens the chooser.
            if (pick(2))
                if (auto *preview = modal->findChild<QPrintPreviewWidget *>())
                    if (auto *view = preview->findChild<QGraphicsView *>()) {
                        ++done[QStringLiteral("page click")];
                        // A viewport without width or height would give pick(0), hence the qMax
                        // below.
                        const QSize area = view->viewport()->size();
                        QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                                          QPoint(pick(qMax(1, area.width())), pick(qMax(1, area.height()))));
                        return;
                    }
            // Reached when no page click was made, also when the preview has no view to click.
            static const char *const buttons[] = {"Inzoomen", "Uitzoomen", "Passend", "Afdrukken", "Sluiten"};
            if (auto *knop = modal->findChild<QAbstractButton *>(QString::fromLatin1(buttons[pick(5)])))
                knop->click();
            return;
        }
        // A dialog of any other kind is turned down so that it cannot hold up the walk.
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->reject();
    }

    // Collected once, before the first step, so the walk relies on the window keeping these
    // actions alive. Unnamed ones are left out because the name is what the report and the trace
    // show.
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

    void step(MainWindow &main, const QList<QAction *> &items)
    {
        auto *view = main.findChild<PictureBox *>(QStringLiteral("Pic"));
        // x runs from -40 to 519 and y from -40 to 399, so some points lie left of or above the
        // picture box.
        const auto point = [this] { return QPoint(pick(560) - 40, pick(440) - 40); };
        // Three numbers in fifteen go to the menus and two to drags. 10 and 14 have no case and
        // fall to the short wait, which also lets timers and answers run.
        switch (pick(15)) {
        case 0:
        case 1:
        case 2: {
            // Only what the person could reach: enabled items in enabled menus.
            QList<QAction *> reachable;
            for (QAction *action : items) {
                bool enabled = action->isEnabled();
                // Climbs from the action through each enclosing menu and stops at the first
                // disabled one or at a parent that is no menu. An enabled item in a submenu of a
                // disabled menu is therefore left out.
                for (QObject *p = action->parent(); enabled && qobject_cast<QMenu *>(p); p = p->parent())
                    enabled = static_cast<QMenu *>(p)->menuAction()->isEnabled();
                if (enabled)
                    reachable << action;
            }
            QAction *action = reachable[pick(int(reachable.size()))];
            ++done[action->objectName()];
            trace(QStringLiteral("menu %1 %2").arg(action->objectName(), action->property("index").toString()));
            // A dialog run in its own event loop keeps this call from returning until the
            // answering timer has closed it.
            action->trigger();
            // Mostly the person waits for the picture; sometimes not.
            if (main.isLoading() && pick(4) != 0)
                QTRY_VERIFY_WITH_TIMEOUT(!main.isLoading(), 10000);
            break;
        }
        case 3:
        case 4: drag(view, point(), point()); break;
        case 5:
            // No release follows, so the next step comes after a press that was left open.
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
            if (!QApplication::activeModalWidget()) {
                ++done[QStringLiteral("FileLoad")];
                main.findChild<QAction *>(QStringLiteral("FileLoad"))->trigger();
            }
            break;
        case 9: {
            QAction *print = main.findChild<QAction *>(QStringLiteral("FilePrint"));
            // One time in four of one in fifteen, so this case opens the print window about 10
            // times in 600 steps. The number is drawn only when printing is possible at that
            // moment.
            if (!QApplication::activeModalWidget() && print->isEnabled() && pick(4) == 0) {
                ++done[QStringLiteral("FilePrint")];
                print->trigger();
            }
            break;
        }
        case 11:
            if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget())
                dropSomething(main);
            break;
        case 12:
            if (!QApplication::activeModalWidget() && !QApplication::activePopupWidget())
                touchTray(main);
            break;
        case 13: {
            // Stamps kept often enough for the tray and the sheets of kept stamps to fill.
            QAction *keep = main.findChild<QAction *>(QStringLiteral("EditKeep"));
            if (!QApplication::activeModalWidget() && keep->isEnabled()) {
                ++done[QStringLiteral("EditKeep")];
                keep->trigger();
            }
            break;
        }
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
        // Only this folder is made. "bestaat/niet" is left out on purpose of the save names that
        // point into it, so those saves meet a missing folder.
        QDir(dir.path()).mkpath(QStringLiteral("opgeslagen"));
        const QByteArray jpeg = encoded(photo(900, 700), "jpeg");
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
        // These come first so that foto.jpg is the entry the walk starts with.
        openable << written(files);
        // A path with no file behind it, and a folder where a file is expected.
        openable << dir.filePath("weg.jpg") << dir.path();
        // Designs: those the walk saves, and damaged and hostile ones.
        for (int n = 0; n < 3; ++n)
            designs << dir.filePath(QStringLiteral("opgeslagen/ontwerp%1.vellora").arg(n));
        const QList<QPair<QString, QByteArray>> designFiles = {
            {"bom.vellora", paddedGzip("{\"versie\": 1, \"titel\": \"", 80)},
            {"half.vellora", truncated(paddedGzip("{\"versie\": 1}", 1), 0.5)},
            {"soorten.vellora", paddedGzip("{\"versie\": \"een\", \"zegel\": 5, \"bak\": {}}", 1)},
            {"tekst.vellora", "geen ontwerp"},
            {"leeg.vellora", ""},
        };
        designs << written(designFiles);
        designs << dir.filePath("weg.vellora");
        others << written({{"brief.txt", "Beste oma,\n"}}) << dir.path() << dir.filePath("pijp.jpg");
        // Opening a named pipe for reading waits until someone writes to it, and nobody does here.
        // A program that simply opened it would hang, and the watch would report that.
        QCOMPARE(mkfifo(QFile::encodeName(dir.filePath("pijp.jpg")).constData(), 0600), 0);
        openable << dir.filePath("pijp.jpg");
    }

    // The handlers point to urls, a member of this object, so they are taken away before it is
    // destroyed.
    void cleanupTestCase()
    {
        QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
        QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    }

    void randomWalkThroughTheWindows()
    {
        const quint32 walkSeed = seed();
        random.seed(walkSeed);
        // Printed and flushed before any window exists, so that a crash at any later point still
        // leaves the seed to replay.
        std::printf("monkey seed %u, %d actions (replay: VELLORA_MONKEY_SEED=%u)\n", walkSeed, actionCount(), walkSeed);
        std::fflush(stdout);

        MainWindow main;
        // Output goes to a file in the temporary folder, so the walk needs no printer and wastes
        // no paper.
        main.printer().setOutputFormat(QPrinter::PdfFormat);
        main.printer().setOutputFileName(dir.filePath("opgeslagen/vel.pdf"));
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));

        // The watch: the interface thread beats every 100 ms, in nested loops too.
        QTimer beat;
        connect(&beat, &QTimer::timeout, [] { heartbeat = nowMs(); });
        beat.start(100);
        // Must be set before the thread starts: with the initial 0, the first check would see a
        // gap as long as the clock's whole reading and abort.
        heartbeat = nowMs();
        // Also before the thread, whose loop would otherwise end at once.
        walking = true;
        std::thread watch([walkSeed] {
            while (walking) {
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                // Checked every 200 ms, so a hang is reported a little over 5 s after the last
                // beat. walking is read again after the sleep, because the walk may have ended
                // meanwhile.
                if (walking && nowMs() - heartbeat > 5000) {
                    std::fprintf(stderr,
                                 "FAIL: the window stopped answering for 5 s at step %d "
                                 "(replay: VELLORA_MONKEY_SEED=%u)\n",
                                 lastStep.load(), walkSeed);
                    // The interface thread is stuck and cannot fail the test itself, so the
                    // process is ended from here.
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
            // A popup lies above a modal window and takes the input, so it is answered first. The
            // QPointer turns null if the popup is deleted before its answer runs.
            if (QPointer<QWidget> popup = QApplication::activePopupWidget(); popup && !scheduled) {
                scheduled = true;
                QTimer::singleShot(0, this, [&, popup] {
                    scheduled = false;
                    if (popup && popup == QApplication::activePopupWidget())
                        answerPopup(popup);
                });
                return;
            }
            QPointer<QWidget> modal = QApplication::activeModalWidget();
            if (!modal || scheduled)
                return;
            scheduled = true;
            QTimer::singleShot(0, this, [&, modal] {
                scheduled = false;
                // Between the tick and this call the window may have closed or another may have
                // opened over it. Then nothing is done, and a later tick looks afresh.
                if (modal && modal == QApplication::activeModalWidget())
                    answer(modal);
            });
        });
        answerer.start(10);

        const QList<QAction *> items = menuItems(main);
        QVERIFY(!items.isEmpty());
        // What a killed run left is offered first, as the program's start does.
        main.offerRecovery();
        // The answering timer is already running, so it clicks the recovery question away. Steps
        // begin only after that and after any load it started.
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!main.isLoading(), 10000);
        main.loadFile(openable.constFirst());
        QTRY_VERIFY(main.pictureLoaded());
        for (int i = 0; i < actionCount(); ++i) {
            // Set before the step, so that the watch names the step that hangs and not the one
            // before it.
            lastStep = i;
            step(main, items);
        }
        QTRY_VERIFY_WITH_TIMEOUT(!main.isLoading(), 10000);
        QTRY_VERIFY_WITH_TIMEOUT(!QApplication::activeModalWidget() && !QApplication::activePopupWidget(), 10000);
        // Has to come before join(), which would otherwise wait without end. It also stops the
        // check before the beat does, since join() blocks the event loop.
        walking = false;
        watch.join();
        QStringList report;
        for (auto it = done.cbegin(); it != done.cend(); ++it)
            report << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
        std::printf("monkey seed %u: %d actions without a fault: %s\n", walkSeed, actionCount(),
                    qPrintable(report.join(QStringLiteral(", "))));
    }

    // The walk in a process of its own, killed at a random moment and
    // started again on what it left, four times; the fifth walk ends.
    // Every start must offer the copies the killed run left, and no walk
    // may fail before it is killed.
    void killedAndRestartedAtRandom()
    {
        if (qEnvironmentVariableIsSet("VELLORA_MONKEY_CHILD"))
            QSKIP("a walk run by this test does not start walks of its own");
        // All five processes share these two folders through the XDG variables, which is how one
        // walk finds what the one before it left.
        const QString data = dir.filePath("gedood/data");
        const QString config = dir.filePath("gedood/config");
        // Copies under "/bewaard/" do not count as left to offer. Before the first walk the folder
        // does not exist, and the count is 0.
        const auto copiesLeft = [&] {
            QDirIterator it(data, {QStringLiteral("herstel-*.vellora")}, QDir::Files, QDirIterator::Subdirectories);
            int count = 0;
            while (it.hasNext())
                if (!it.next().contains(QLatin1String("/bewaard/")))
                    ++count;
            return count;
        };
        constexpr int Kills = 4;
        int offered = 0;
        for (int run = 0; run <= Kills; ++run) {
            const bool last = run == Kills;
            // Counted before the start, because the new walk may itself remove copies or write new
            // ones.
            const int copies = copiesLeft();
            QProcess walk;
            QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
            environment.insert(QStringLiteral("VELLORA_MONKEY_CHILD"), QStringLiteral("1"));
            // Each start gets its own seed, yet one that can be worked out: with 20261213, run 2
            // walks with 20261215.
            environment.insert(QStringLiteral("VELLORA_MONKEY_SEED"), QString::number(seed() + quint32(run)));
            // A million actions cannot be done in the few seconds before the kill, so a walk that
            // ends by itself has failed. The last one gets 150 and must reach its end.
            environment.insert(QStringLiteral("VELLORA_MONKEY_ACTIONS"), last ? QStringLiteral("150") : QStringLiteral("1000000"));
            environment.insert(QStringLiteral("XDG_DATA_HOME"), data);
            environment.insert(QStringLiteral("XDG_CONFIG_HOME"), config);
            walk.setProcessEnvironment(environment);
            // Errors, such as the watch's message, go straight to this test's own error output.
            // Standard output is kept apart, to be searched below.
            walk.setProcessChannelMode(QProcess::ForwardedErrorChannel);
            // Naming the test function makes QtTest run only that one, with the set-up and
            // clean-up around it.
            walk.start(QCoreApplication::applicationFilePath(), {QStringLiteral("randomWalkThroughTheWindows")});
            QVERIFY(walk.waitForStarted());
            if (last) {
                QVERIFY(walk.waitForFinished(300000));
            } else {
                // Between 3000 and 6999 ms. Start-up falls within this time too.
                const int after = 3000 + pick(4000);
                if (walk.waitForFinished(after))
                    QFAIL(qPrintable(QStringLiteral("walk %1 ended before it was killed, exit %2: %3")
                                         .arg(run)
                                         .arg(walk.exitCode())
                                         .arg(QString::fromUtf8(walk.readAllStandardOutput()))));
                ::kill(pid_t(walk.processId()), SIGKILL);
                // SIGKILL cannot be caught, so the walk gets no chance to tidy up. Waiting for its
                // end makes sure that nothing writes to the folder when the next round counts the
                // copies.
                QVERIFY(walk.waitForFinished(10000));
            }
            const QString output = QString::fromUtf8(walk.readAllStandardOutput());
            // Only a start that found copies has to ask. The first finds none, and a walk killed
            // before it wrote a copy leaves none either.
            if (copies > 0) {
                QVERIFY2(output.contains(QLatin1String("monkey: recovery question")),
                         qPrintable(QStringLiteral("walk %1 found %2 copies and offered none: %3").arg(run).arg(copies).arg(output)));
                ++offered;
            }
            if (last) {
                // The exit code means something only after a normal exit, so a crash is ruled out
                // first.
                QCOMPARE(walk.exitStatus(), QProcess::NormalExit);
                QVERIFY2(walk.exitCode() == 0, qPrintable(output));
            }
        }
        // If no kill left a copy, the check above was skipped in every round, and the test would
        // pass without having tested recovery.
        QVERIFY2(offered > 0, "no killed walk left a copy to offer");
        std::printf("monkey: %d kills, %d starts offered what was left\n", Kills, offered);
    }
};

QTEST_MAIN(MonkeyTest)
#include "tst_monkey.moc"
