// The main window's tray of kept stamps: keeping the working picture,
// taking a kept stamp back, and removing one.
#include "app/MainWindow.h"
#include "app/StampTrayPanel.h"
#include "picture/PhotoDocument.h"
#include "platform/GrowingLayout.h"
#include "platform/Surface.h"
#include "stamp/DesignDocument.h"
#include "stamp/StampTray.h"

#include <QCoreApplication>
#include <QMessageBox>

void MainWindow::buildTray()
{
    // Below the working picture's caption, clear of every other control.
    m_trayPanel = new StampTrayPanel(m_design->tray(), centralWidget());
    m_trayPanel->setGeometry(Surface::pixelRect(8100, 3150, 2070, 2790));
    m_layout->tie(m_trayPanel, GrowingLayout::MovesRight | GrowingLayout::StretchesDown); // more stamps show
    // The three commands work on the picture, so each is handed to whenComplete and runs once the
    // whole photo is there, not on its first look.
    connect(m_menus.EditKeep, &QAction::triggered, this,
            [this] { m_photo->whenComplete([this] { EditKeep_Click(); }); });
    connect(m_menus.EditFrame, &QAction::triggered, this,
            [this] { m_photo->whenComplete([this] { EditFrame_Click(); }); });
    connect(m_menus.EditReplace, &QAction::triggered, this,
            [this] { m_photo->whenComplete([this] { EditReplace_Click(); }); });
    // The panel reports only stamp ids and the design acts on them. The tray's changed signal then
    // brings the result back: the panel rebuilds itself from it, and the menus are updated here.
    connect(m_trayPanel, &StampTrayPanel::stampClicked, m_design, &DesignDocument::takeKeptStamp);
    connect(m_trayPanel, &StampTrayPanel::removeAsked, m_design, &DesignDocument::removeKeptStamp);
    connect(m_trayPanel, &StampTrayPanel::moveAsked, m_design, &DesignDocument::moveKeptStamp);
    connect(m_design, &DesignDocument::keptStampShown, this, &MainWindow::showSelectionOfStamp);
    connect(&m_design->tray(), &StampTray::changed, this, &MainWindow::updateActions);
}

void MainWindow::EditKeep_Click()
{
    // A false result is taken to mean a full tray, and the message tells the person how to make
    // room.
    if (!m_design->keepStamp()) {
        QMessageBox::information(this, Desktop::ProgramName,
                                 QCoreApplication::translate(
                                     "MainWindow", "De bak is vol: er passen %1 zegels in. Verwijder eerst een zegel "
                                                   "(klik er met de rechter muisknop op).")
                                     .arg(StampTray::Capacity));
        return;
    }
    // The count is read after the stamp was added, so the third stamp kept is reported as 3.
    ShowInfo(QCoreApplication::translate("MainWindow", "Zegel bewaard in de bak (%1 van %2).")
                 .arg(m_design->tray().stamps().size())
                 .arg(StampTray::Capacity));
}

void MainWindow::EditReplace_Click()
{
    const QList<int> ids = m_design->tray().ids();
    // The place is counted from one for the message: with ids 4, 7, 9 and stamp 7 taken, indexOf
    // gives 1 and the place is 2. An id not in the list gives -1, so place 0, which is shown only
    // if the replacement succeeds.
    const int place = int(ids.indexOf(m_design->takenStampId())) + 1;
    if (!m_design->replaceKeptStamp())
        return;
    ShowInfo(QCoreApplication::translate("MainWindow", "Zegel %1 in de bak vervangen.").arg(place));
}
