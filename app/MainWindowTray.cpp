// The main window's tray of kept stamps: keeping the working picture,
// taking a kept stamp back, and removing one.
#include "app/MainWindow.h"
#include "app/StampTrayPanel.h"
#include "picture/PhotoDocument.h"
#include "platform/Surface.h"
#include "stamp/StampDocument.h"
#include "stamp/StampTray.h"

#include <QCoreApplication>
#include <QMessageBox>

void MainWindow::buildTray()
{
    m_tray = new StampTray(this);
    // Below the working picture's caption, clear of every other control.
    m_trayPanel = new StampTrayPanel(*m_tray, centralWidget());
    m_trayPanel->setGeometry(Surface::pixelRect(8100, 3150, 2070, 2790));
    connect(m_menus.EditKeep, &QAction::triggered, this,
            [this] { m_photo->whenComplete([this] { EditKeep_Click(); }); });
    connect(m_trayPanel, &StampTrayPanel::stampClicked, this, &MainWindow::takeKeptStamp);
    connect(m_trayPanel, &StampTrayPanel::removeAsked, m_tray, &StampTray::remove);
    connect(m_tray, &StampTray::changed, this, &MainWindow::stampChanged);
}

void MainWindow::EditKeep_Click()
{
    if (m_tray->isFull()) {
        QMessageBox::information(this, Desktop::ProgramName,
                                 QCoreApplication::translate(
                                     "MainWindow", "De bak is vol: er passen %1 zegels in. Verwijder eerst een zegel "
                                                   "(klik er met de rechter muisknop op).")
                                     .arg(StampTray::Capacity));
        return;
    }
    KeptStamp kept;
    kept.picture = m_stamp->picture();
    kept.recipe = m_stamp->recipe();
    if (kept.recipe) {
        // The photo is shared, not copied: stamps of one photo hold it once.
        kept.photo = m_photo->photo();
        kept.photoOrigin = m_photoOrigin;
        kept.identity = m_photoIdentity;
        kept.photoPath = m_photo->photoPath();
        kept.photoPixels = m_photo->photo().size();
    }
    m_tray->keep(std::move(kept));
    ShowInfo(QCoreApplication::translate("MainWindow", "Zegel bewaard in de bak (%1 van %2).")
                 .arg(m_tray->stamps().size())
                 .arg(StampTray::Capacity));
}

void MainWindow::takeKeptStamp(int id)
{
    const KeptStamp *kept = m_tray->find(id);
    if (!kept)
        return;
    // Its recipe still fits when it was cut from the very photo shown now.
    const bool samePhoto = kept->recipe && !kept->photo.isNull() &&
                           kept->photo.cacheKey() == m_photo->photo().cacheKey() && kept->photoOrigin == m_photoOrigin;
    m_stamp->take(kept->picture, samePhoto ? kept->recipe : std::nullopt);
}
