// The main window's design: its commands, the title, and the stamp of a
// design opened or recovered shown where it was cut.
#include "app/DesignCommands.h"
#include "app/MainWindow.h"
#include "picture/PhotoView.h"
#include "picture/PictureBox.h"
#include "stamp/DesignDocument.h"
#include "stamp/StampDocument.h"

#include <QCoreApplication>
#include <QFileInfo>

void MainWindow::connectDesigns()
{
    m_designCommands = new DesignCommands(*m_design, m_menus, this);
    connect(m_designCommands, &DesignCommands::info, this, &MainWindow::ShowInfo);
    connect(m_design, &DesignDocument::layerColourChanged, this, &MainWindow::ColorGrabber_Click);
    connect(m_design, &DesignDocument::modifiedChanged, this, &MainWindow::showTitle);
    connect(m_design, &DesignDocument::pathChanged, this, &MainWindow::showTitle);
    connect(m_design, &DesignDocument::openingStarted, this, &MainWindow::updateActions);
    connect(m_design, &DesignDocument::trayOpened, this, &MainWindow::updateActions);
    connect(m_design, &DesignDocument::stampFirstLook, m_orgineel, &PictureBox::setImage);
    const auto arrived = [this](const QString &problem) {
        updateActions();
        m_orgineel->setImage(m_stamp->picture()); // the first look goes, whether the design came or not
        if (problem.isEmpty())
            showSelectionOfStamp();
    };
    connect(m_design, &DesignDocument::opened, this,
            [arrived](const QString &, const QString &problem) { arrived(problem); });
    connect(m_design, &DesignDocument::recovered, this, arrived);
    showTitle();
}

void MainWindow::showTitle()
{
    // The design's name once it has one, and a mark while it differs from its file.
    const QString path = m_design->path();
    const QString mark = m_design->isModified() ? QStringLiteral("*") : QString();
    setWindowTitle(path.isEmpty() ? QStringLiteral(" Vellora") + mark
                                  : QStringLiteral("%1%2 - Vellora").arg(QFileInfo(path).fileName(), mark));
}

void MainWindow::showSelectionOfStamp()
{
    // The frame where the stamp was cut, when it was cut from the photo shown.
    const StampSource &stamp = m_design->stampSource();
    if (stamp.recipe && stamp.hasPhotoOf(m_design->shownPhoto()))
        m_view->showSelection(stamp.recipe->selection);
}

void MainWindow::openDesign(const QString &path)
{
    m_designCommands->open(path);
}

void MainWindow::offerRecovery(std::function<void()> then)
{
    m_designCommands->offerRecovery(std::move(then));
}

void MainWindow::endSession()
{
    m_designCommands->setEnding();
    m_design->keepForNextStart();
    QCoreApplication::quit();
}
