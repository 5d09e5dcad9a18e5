#pragma once
// Driving the main window the way the window tests all need it.
#include "Fixtures.h"
#include "app/MainWindow.h"

#include <QAction>
#include <QtTest>
#include <memory>

namespace Fixtures {

// Opens path through File > "Open Afbeelding" and waits until the load has ended.
inline void openPicture(MainWindow &main, const QString &path)
{
    whenDialogOpens([path](QWidget *dialog) { typeFileName(dialog, path); });
    main.findChild<QAction *>(QStringLiteral("FileLoad"))->trigger();
    QTRY_VERIFY_WITH_TIMEOUT(!main.isLoading(), 10000);
}

// A new main window on screen with picture loaded from photo (a BMP file made here).
inline void showWithPhoto(std::unique_ptr<MainWindow> &main, const QString &photo, const QImage &picture)
{
    main = std::make_unique<MainWindow>();
    main->show();
    QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    QVERIFY(picture.save(photo, "BMP"));
    openPicture(*main, photo);
    QVERIFY(main->pictureLoaded());
}

} // namespace Fixtures
