// A Vellora run for the recovery test to kill: it opens the photo given,
// makes a few steps on the stamp as a person would, waits until the recovery
// copy holds the last of them, writes the working picture out for the test
// to compare, says "klaar" and waits to be killed. Given a design, it saves
// the stamp there first, and says "klaar" once nothing is left unsaved.
//   recovery_child PHOTO EXPECTED.png [DESIGN.vellora]
#include "Fixtures.h"
#include "app/MainWindow.h"
#include "app/Startup.h"
#include "picture/PictureBox.h"
#include "stamp/DesignDocument.h"
#include "stamp/DesignFile.h"
#include "stamp/Recovery.h"

#include <QAction>
#include <QApplication>
#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    prepareApplication(application);
    if (argc < 3)
        return 2;
    MainWindow main;
    main.show();
    main.loadFile(QString::fromLocal8Bit(argv[1]));
    const auto item = [&main](const char *name, int index) {
        for (QAction *action : main.findChildren<QAction *>(QString::fromLatin1(name)))
            if (action->property("index").toInt() == index)
                return action;
        std::fprintf(stderr, "no menu item %s(%d)\n", name, index);
        std::exit(3);
    };
    if (!QTest::qWaitFor([&] { return main.pictureLoaded() && !main.isLoading(); }, 10000))
        return 4;
    Fixtures::drag(main.findChild<PictureBox *>(QStringLiteral("Pic")), QPoint(30, 20), QPoint(156, 182));
    item("EditSwap", 2)->trigger();
    item("FlipConvert", 0)->trigger();
    const QImage last = main.workingPicture();
    const QString copy = main.recovery().ownFile();
    const bool written = QTest::qWaitFor(
        [&] {
            const DesignFile::Reading reading = DesignFile::read(copy);
            return reading.design && reading.design->picture == last;
        },
        10000);
    if (!written || !last.save(QString::fromLocal8Bit(argv[2]), "PNG"))
        return 5;
    // Saved, nothing is unsaved: the copy goes.
    if (argc > 3 && (!main.design().saveNow(QString::fromLocal8Bit(argv[3])).isEmpty() ||
                     !QTest::qWaitFor([&] { return !QFile::exists(copy); }, 5000)))
        return 6;
    std::printf("klaar\n");
    std::fflush(stdout);
    return application.exec();
}
