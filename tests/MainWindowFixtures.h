#pragma once
// Driving the main window the way the window tests all need it.
#include "Fixtures.h"
#include "app/MainWindow.h"

#include <QAction>
#include <QtTest>
#include <memory>

namespace Fixtures {

// The main window's menu item named name, the one with index among the
// items of a control array; fails the running test when there is none.
inline QAction *menuItem(const QWidget &main, const char *name, int index = -1)
{
    for (QAction *action : main.findChildren<QAction *>(QString::fromLatin1(name)))
        if (index < 0 || action->property("index").toInt() == index)
            return action;
    return missing<QAction>(QStringLiteral("no menu item %1(%2)").arg(QLatin1String(name)).arg(index));
}

enum class Opening { WaitForTheEnd, DontWait };

// Opens path through File > "Open Afbeelding", typing it into the open
// dialog; unless asked not to, waits until the load has ended.
inline void openThroughMenu(MainWindow &main, const QString &path, Opening wait = Opening::WaitForTheEnd)
{
    whenDialogOpens([path](QWidget *dialog) { typeFileName(dialog, path); });
    menuItem(main, "FileLoad")->trigger();
    if (wait == Opening::WaitForTheEnd)
        QTRY_VERIFY_WITH_TIMEOUT(!main.isLoading(), 10000);
}

// A new main window on screen with picture loaded from photo (a BMP file made here).
inline void showWithPhoto(std::unique_ptr<MainWindow> &main, const QString &photo, const QImage &picture)
{
    main = std::make_unique<MainWindow>();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    QVERIFY(picture.save(photo, "BMP"));
    openThroughMenu(*main, photo);
    QVERIFY(main->pictureLoaded());
}

} // namespace Fixtures
