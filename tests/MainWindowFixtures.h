#pragma once
// Driving the main window the way the window tests all need it.
#include "Fixtures.h"
#include "app/MainWindow.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QMimeData>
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

// Drag data as a file manager's drop brings it: only the bytes of its
// text/uri-list, which urls() turns into a new list at every call.
class DroppedLinks : public QMimeData
{
public:
    explicit DroppedLinks(const QList<QByteArray> &links)
    {
        for (const QByteArray &link : links)
            m_uriList += link + "\r\n";
    }
    QStringList formats() const override { return {QStringLiteral("text/uri-list")}; }
    bool hasFormat(const QString &type) const override { return type == QLatin1String("text/uri-list"); }

protected:
    QVariant retrieveData(const QString &type, QMetaType) const override
    {
        return type == QLatin1String("text/uri-list") ? QVariant(m_uriList) : QVariant();
    }

private:
    QByteArray m_uriList;
};

inline QByteArray linkTo(const QString &path)
{
    return QUrl::fromLocalFile(path).toEncoded();
}

// Drags data over the window and lets go, as a person does: whether the
// window took the drag as it entered, and then the drop.
inline std::pair<bool, bool> dropOn(QWidget *window, const QMimeData &data)
{
    const QPoint at(20, 20);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &enter);
    if (!enter.isAccepted())
        return {false, false};
    QDragMoveEvent move(at + QPoint(5, 5), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QDropEvent drop(QPointF(at + QPoint(5, 5)), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &drop);
    return {true, drop.isAccepted()};
}

} // namespace Fixtures
