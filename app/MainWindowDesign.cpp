// The main window's designs: opening and saving design files, the question
// about unsaved changes, the title, the recent designs and the recovery
// offered at start.
#include "app/MainWindow.h"
#include "picture/PhotoDocument.h"
#include "picture/PictureBox.h"
#include "platform/FileDialogs.h"
#include "stamp/DesignDocument.h"
#include "stamp/Recovery.h"
#include "stamp/StampDocument.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSettings>

namespace {

const QString RecentKey = QStringLiteral("ontwerpen/recent");
constexpr int RecentCount = 8;

QString designFilter()
{
    return QCoreApplication::translate("MainWindow", "Vellora-ontwerp (%1)")
        .arg(FileDialogs::anyCase(QLatin1String(DesignFile::Suffix)));
}

} // namespace

void MainWindow::connectDesigns()
{
    connect(m_menus.DesignOpen, &QAction::triggered, this, &MainWindow::DesignOpen_Click);
    connect(m_menus.DesignSave, &QAction::triggered, this, &MainWindow::DesignSave_Click);
    connect(m_menus.DesignSaveAs, &QAction::triggered, this, &MainWindow::DesignSaveAs_Click);
    connect(m_design->recovery(), &Recovery::writeFailed, this, [this](const QString &reason) {
        ShowInfo(QCoreApplication::translate("MainWindow", "Het herstelbestand kon niet worden geschreven: ") + reason);
    });
    connect(m_design, &DesignDocument::note, this, &MainWindow::ShowInfo);
    connect(m_design, &DesignDocument::layerColourChanged, this, &MainWindow::ColorGrabber_Click);
    connect(m_design, &DesignDocument::modifiedChanged, this, &MainWindow::showTitle);
    connect(m_design, &DesignDocument::pathChanged, this, &MainWindow::showTitle);
    connect(m_design, &DesignDocument::trayOpened, this, &MainWindow::updateActions);
    connect(m_design, &DesignDocument::stampFirstLook, m_orgineel, &PictureBox::setImage);
    connect(m_design, &DesignDocument::opened, this, [this](const QString &path, const QString &problem) {
        updateActions();
        m_orgineel->setImage(m_stamp->picture()); // the first look goes, whether the design came or not
        if (problem.isEmpty()) {
            rememberRecentDesign(path);
            showSelectionOfStamp();
            return;
        }
        QMessageBox::warning(
            this, Desktop::ProgramName,
            QCoreApplication::translate("MainWindow", "Het ontwerp \"%1\" kon niet geopend worden.\n%2")
                .arg(QFileInfo(path).fileName(), problem));
        rememberRecentDesign(path, QFileInfo(path).isFile());
    });
    connect(m_design, &DesignDocument::saved, this, [this](const QString &path, const QString &problem) {
        if (!problem.isEmpty()) {
            QMessageBox::warning(
                this, Desktop::ProgramName,
                QCoreApplication::translate("MainWindow", "Het ontwerp \"%1\" kon niet worden opgeslagen.\n%2")
                    .arg(QDir::toNativeSeparators(path), problem));
            return;
        }
        rememberRecentDesign(path);
        ShowInfo(QCoreApplication::translate("MainWindow", "Ontwerp opgeslagen: ") + QFileInfo(path).fileName());
    });
    fillRecentDesigns();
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

void MainWindow::DesignOpen_Click()
{
    if (!maybeSave())
        return;
    const QString path = FileDialogs::askOpenFileName(this, designFilter());
    if (path.isEmpty())
        return;
    m_design->open(path);
    updateActions();
}

void MainWindow::openDesign(const QString &path)
{
    if (!maybeSave())
        return;
    m_design->open(path);
    updateActions();
}

void MainWindow::DesignSave_Click()
{
    if (m_design->path().isEmpty())
        DesignSaveAs_Click();
    else
        m_design->save(m_design->path());
}

void MainWindow::DesignSaveAs_Click()
{
    const QString path = FileDialogs::askSaveFileName(this, designFilter(), QLatin1String(DesignFile::Suffix));
    if (!path.isEmpty())
        m_design->save(path);
}

bool MainWindow::maybeSave()
{
    if (!m_design->isModified() || m_ending)
        return true;
    QMessageBox question(QMessageBox::Warning, Desktop::ProgramName,
                         QCoreApplication::translate("MainWindow", "Het ontwerp is gewijzigd. Wijzigingen opslaan?"),
                         QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, this);
    question.button(QMessageBox::Save)->setText(QCoreApplication::translate("MainWindow", "Opslaan"));
    question.button(QMessageBox::Discard)->setText(QCoreApplication::translate("MainWindow", "Niet opslaan"));
    question.button(QMessageBox::Cancel)->setText(QCoreApplication::translate("MainWindow", "Annuleren"));
    question.setDefaultButton(QMessageBox::Save);
    question.setEscapeButton(QMessageBox::Cancel);
    const int answer = question.exec();
    if (answer == QMessageBox::Discard)
        return true;
    if (answer != QMessageBox::Save)
        return false;
    QString path = m_design->path();
    if (path.isEmpty())
        path = FileDialogs::askSaveFileName(this, designFilter(), QLatin1String(DesignFile::Suffix));
    if (path.isEmpty())
        return false;
    const QString problem = m_design->saveNow(path);
    if (problem.isEmpty()) {
        rememberRecentDesign(m_design->path());
        return true;
    }
    QMessageBox::warning(this, Desktop::ProgramName,
                         QCoreApplication::translate("MainWindow", "Het ontwerp \"%1\" kon niet worden opgeslagen.\n%2")
                             .arg(QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()), problem));
    return false;
}

void MainWindow::rememberRecentDesign(const QString &path, bool found)
{
    QSettings settings;
    QStringList recent = settings.value(RecentKey).toStringList();
    recent.removeAll(path);
    if (found)
        recent.prepend(path);
    settings.setValue(RecentKey, recent.mid(0, RecentCount));
    fillRecentDesigns();
}

void MainWindow::fillRecentDesigns()
{
    // Eight items made once and shown as needed: an item is never deleted,
    // not even while its own click opens a design and reorders the list.
    QMenu *menu = m_menus.DesignRecent;
    if (menu->isEmpty()) {
        for (int i = 0; i < RecentCount; ++i) {
            QAction *action = menu->addAction(QString());
            action->setObjectName(QStringLiteral("DesignRecentItem"));
            action->setProperty("index", i);
            connect(action, &QAction::triggered, this, [this, action] {
                const QString path = action->data().toString();
                if (!path.isEmpty())
                    openDesign(path);
            });
        }
    }
    const QStringList recent = QSettings().value(RecentKey).toStringList().mid(0, RecentCount);
    const QList<QAction *> items = menu->actions();
    for (int i = 0; i < items.size(); ++i) {
        QAction *action = items.at(i);
        const QString path = recent.value(i);
        QString caption = QStringLiteral("%1 %2").arg(i + 1).arg(QDir::toNativeSeparators(path));
        action->setText(caption.replace(QLatin1Char('&'), QStringLiteral("&&")));
        action->setData(path);
        action->setVisible(!path.isEmpty());
        action->setEnabled(!path.isEmpty());
    }
    menu->menuAction()->setEnabled(!recent.isEmpty());
}

void MainWindow::offerRecovery()
{
    Recovery &recovery = *m_design->recovery();
    const QString leftOver = recovery.leftOver();
    if (leftOver.isEmpty())
        return;
    const auto answer = QMessageBox::question(
        this, Desktop::ProgramName,
        QCoreApplication::translate("MainWindow", "Het vorige ontwerp is niet afgesloten. Herstellen?"),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes);
    if (answer != QMessageBox::Yes) {
        recovery.keepAside(leftOver);
        return;
    }
    const QString problem = m_design->recover(leftOver);
    if (!problem.isEmpty()) {
        QMessageBox::warning(
            this, Desktop::ProgramName,
            QCoreApplication::translate("MainWindow", "Het vorige ontwerp kon niet hersteld worden.\n") + problem);
        return;
    }
    showSelectionOfStamp();
}

void MainWindow::endSession()
{
    m_ending = true;
    m_design->keepForNextStart();
    QCoreApplication::quit();
}
