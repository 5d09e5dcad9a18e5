/*
 * Turns the Zoom menu's items and the zoom keys into a zoom of the view. The menu items end in
 * applyZoom(), which reports the outcome through info and zoomed; the keys pick a neighbouring
 * step and trigger its menu item, so they take the same path. m_zoomFits records whether Passend
 * was the last choice, which showChecked() needs when the fitting zoom is also a step.
 */
#include "app/ZoomCommands.h"

#include "app/MainMenus.h"
#include "picture/PhotoDocument.h"
#include "picture/PhotoView.h"
#include "picture/ZoomedPicture.h"
#include "platform/Desktop.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>
#include <QMessageBox>
#include <QWidget>

ZoomCommands::ZoomCommands(PhotoView &view, PhotoDocument &photo, const MainMenus &menus, QWidget *window)
    : QObject(window), m_view(view), m_photo(photo), m_menus(menus), m_window(window)
{
    // The keys of SizeProcent count tens of percent: item 15 stands for 150 %.
    for (auto it = menus.SizeProcent.begin(); it != menus.SizeProcent.end(); ++it)
        connect(it.value(), &QAction::triggered, this, [this, index = it.key()] { SizeProcent_Click(index); });
    connect(menus.SizeFit, &QAction::triggered, this, &ZoomCommands::SizeFit_Click);
    connect(&photo, &PhotoDocument::pictureShown, this, [this] { m_zoomFits = false; }); // a new photo opens at 100 %

    // One zoom step up or down from the keyboard, through the Zoom menu's items.
    const auto zoomKey = [this, window](const char *name, QList<QKeySequence> keys, int direction) {
        auto *zoom = new QAction(window);
        zoom->setObjectName(QString::fromLatin1(name));
        zoom->setShortcuts(keys);
        // These actions are in no menu here; the window must hold them for their shortcuts to
        // work.
        window->addAction(zoom);
        connect(zoom, &QAction::triggered, this, [this, direction] { zoomStep(direction); });
    };
    zoomKey("ZoomIn", {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)}, +1);
    zoomKey("ZoomOut", {QKeySequence(Qt::CTRL | Qt::Key_Minus)}, -1);
}

void ZoomCommands::SizeProcent_Click(int index)
{
    // Set before applyZoom(), because zoomed goes out from inside it and showChecked() reads this
    // flag.
    m_zoomFits = false;
    applyZoom(index * 10);
}

void ZoomCommands::SizeFit_Click()
{
    // The whole photo in the view, drawn and selected in as at any zoom step.
    m_zoomFits = true;
    applyZoom(fittingPercent());
}

int ZoomCommands::fittingPercent() const
{
    return ZoomedPicture::fittingPercent(m_photo.shownSize(), m_view.viewSize());
}

bool ZoomCommands::applyZoom(int percent)
{
    Desktop::WaitCursor hourglass;
    if (!m_view.setZoom(percent)) {
        // Too large to show: the previous zoom and view stay.
        emit zoomed();
        // The box blocks until it is closed, so zoomed is sent before it and not after.
        QMessageBox::warning(
            m_window, Desktop::ProgramName,
            QCoreApplication::translate("MainWindow", "Dit zoomformaat is te groot voor deze afbeelding."));
        return false;
    }
    const QSize size = m_photo.shownSize();
    emit info(QCoreApplication::translate("MainWindow", "Zoomformaat : %1%  /  Picture : %2 x %3 pixels")
                  .arg(percent)
                  .arg(QString::number(ZoomedPicture::zoomedExtent(size.width(), percent), 'g', 15))
                  .arg(QString::number(ZoomedPicture::zoomedExtent(size.height(), percent), 'g', 15)));
    emit zoomed();
    return true;
}

void ZoomCommands::zoomStep(int direction)
{
    // The keys obey the Zoom menu: while that is disabled they do nothing.
    if (!m_menus.ZoomSize->menuAction()->isEnabled())
        return;
    // The next step up or down from the zoom shown, which may lie between
    // steps after Passend.
    const int percent = m_view.zoomPercent();
    const QList<int> steps = m_menus.SizeProcent.keys(); // 1 .. 10, 15, 20
    // The search relies on ascending keys. From 137 % a step up gives 150 % and a step down 100 %;
    // at 200 % a step up finds nothing and the zoom stays.
    if (direction > 0) {
        for (int step : steps)
            if (step * 10 > percent)
                return m_menus.SizeProcent[step]->trigger();
    } else {
        for (auto step = steps.crbegin(); step != steps.crend(); ++step)
            if (*step * 10 < percent)
                return m_menus.SizeProcent[*step]->trigger();
    }
}

void ZoomCommands::showChecked()
{
    const int percent = m_view.zoomPercent();
    // A step's item is checked when the zoom is exactly that step: 137 % and 120 % have none and
    // fall to Passend. At 100 % chosen through Passend, Passend stays checked while 100 % still
    // fits; once the view's size makes another percentage fit, the 100 % item is checked.
    // setChecked() does not emit triggered, so no zoom is applied again.
    if (percent % 10 == 0 && m_menus.SizeProcent.contains(percent / 10) && !(m_zoomFits && percent == fittingPercent()))
        m_menus.SizeProcent[percent / 10]->setChecked(true);
    else
        m_menus.SizeFit->setChecked(true);
}
