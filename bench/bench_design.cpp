// Designs of a 6000 x 4000 photo: how long saving keeps the interface
// thread and how long the rest takes in the background, the file's size,
// how long the autosave ever blocks the interface while a person edits, and
// how soon an opened design shows its stamp with its photo present.
#include "BenchPhoto.h"
#include "Median.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "picture/PictureBox.h"
#include "picture/ZoomedPicture.h"
#include "stamp/DesignWriter.h"
#include "stamp/StampDocument.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <cstdio>

namespace {

QAction *item(const QWidget &main, const char *name, int index)
{
    for (QAction *action : main.findChildren<QAction *>(QString::fromLatin1(name)))
        if (action->property("index").toInt() == index)
            return action;
    std::fprintf(stderr, "no menu item %s(%d)\n", name, index);
    std::exit(1);
}

void waitUntil(const std::function<bool()> &done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

// Times every event the interface thread handles for the autosave's timer:
// the moment a recovery copy is gathered and handed to its writer.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    double longestAutosaveMs = 0;
    int autosaves = 0;

    bool notify(QObject *receiver, QEvent *event) override
    {
        if (event->type() != QEvent::Timer || receiver->objectName() != QLatin1String("RecoveryTimer"))
            return QApplication::notify(receiver, event);
        QElapsedTimer clock;
        clock.start();
        const bool handled = QApplication::notify(receiver, event);
        longestAutosaveMs = std::max(longestAutosaveMs, clock.nsecsElapsed() / 1e6);
        ++autosaves;
        return handled;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("XDG_DATA_HOME", dir.filePath("data").toLocal8Bit()); // the autosave's copies
    TimedApplication application(argc, argv);
    prepareApplication(application);

    const QImage photo = benchPhoto(6000, 4000);
    const QString photoPath = dir.filePath("foto.jpg");
    photo.save(photoPath, "JPEG", 92);
    // A stamp selected at 10 %: a frame of 80 x 100 view pixels is 800 x 1000 photo pixels.
    ZoomedPicture zoomed;
    zoomed.setPicture(photo);
    StampDocument stamp(QImage(127, 163, QImage::Format_RGB32));
    const QPoint scroll(100, 60);
    stamp.select(zoomed.view(10, scroll, QSize(480, 360)), QRect(50, 40, 80, 100), 10, scroll, false);

    std::vector<double> interfaceMs, totalMs;
    qint64 bytes = 0;
    DesignWriter writer;
    const QString design = dir.filePath("ontwerp.vellora");
    const std::optional<PhotoIdentity> identity = PhotoIdentity::of(photoPath, photo.size()); // taken as it loaded
    for (int run = 0; run < 7; ++run) {
        QElapsedTimer clock;
        clock.start();
        DesignFile::Source source; // what the window gathers on its thread
        source.stamp.picture = stamp.picture();
        source.stamp.recipe = stamp.recipe();
        source.stamp.photo = photo;
        source.stamp.identity = identity;
        bool done = false;
        writer.write(source, design, [&done](const QString &) { done = true; });
        interfaceMs.push_back(clock.nsecsElapsed() / 1e6);
        waitUntil([&done] { return done; });
        totalMs.push_back(clock.nsecsElapsed() / 1e6);
        bytes = QFileInfo(design).size();
    }
    std::printf("saving a design of a 6000 x 4000 photo (an 800 x 1000 part), median of 7:\n");
    std::printf("  on the interface thread %.3f ms (goal 50), in all %.0f ms, file %.2f MB (goal < 2)\n",
                median(interfaceMs), median(totalMs), bytes / 1048576.0);

    // The autosave while a person edits: a mirror every 40 ms for 4 s. What
    // the interface thread spends on the autosave: asking for a copy with each
    // change, and gathering the design for the writer at most once a second.
    MainWindow main;
    main.show();
    main.loadFile(photoPath);
    waitUntil([&main] { return main.pictureLoaded() && !main.isLoading(); });
    item(main, "SizeProcent", 1)->trigger();
    QCoreApplication::processEvents();
    double longestMirrorMs = 0;
    int mirrors = 0;
    {
        QTimer edit;
        QObject::connect(&edit, &QTimer::timeout, [&] {
            QElapsedTimer own;
            own.start();
            item(main, "FlipConvert", mirrors % 2)->trigger();
            longestMirrorMs = std::max(longestMirrorMs, own.nsecsElapsed() / 1e6);
            ++mirrors;
        });
        edit.start(40);
        QElapsedTimer clock;
        clock.start();
        waitUntil([&clock] { return clock.elapsed() > 4000; });
    }
    std::printf("autosave during %d mirrors in 4 s: %d copies written; the interface thread held at most %.3f ms "
                "by a copy handed to the writer (goal 5), at most %.3f ms by a mirror with its request for one\n",
                mirrors, application.autosaves, application.longestAutosaveMs, longestMirrorMs);

    // Opening the design with its photo present: until the window shows its stamp.
    std::vector<double> openMs;
    const QImage shownStamp = stamp.picture().convertToFormat(QImage::Format_RGB32);
    for (int run = 0; run < 5; ++run) {
        MainWindow other;
        other.show();
        QCoreApplication::processEvents();
        const auto *orgineel = other.findChild<PictureBox *>(QStringLiteral("Orgineel"));
        QElapsedTimer clock;
        clock.start();
        other.openDesign(design);
        waitUntil([&] { return orgineel->image().convertToFormat(QImage::Format_RGB32) == shownStamp; });
        openMs.push_back(clock.nsecsElapsed() / 1e6);
        waitUntil([&other] { return !other.isLoading(); });
        if (other.workingPicture() != stamp.picture())
            std::printf("  the opened stamp differs!\n");
    }
    std::printf("opening the design with its photo present: the stamp shows after %.1f ms (median of 5, goal 100); "
                "the photo follows in the background\n",
                median(openMs));
    return 0;
}
