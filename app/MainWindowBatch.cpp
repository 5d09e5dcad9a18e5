// The main window's sheet of many photos: several photos opened at once
// (the open dialog, a drop, the command line) become kept stamps, each
// framed for it, while the window goes on; the status line shows how far,
// Escape stops and keeps what was done.
#include "app/MainWindow.h"
#include "picture/PhotoDocument.h"
#include "platform/GrowingLayout.h"
#include "platform/Surface.h"
#include "print/TraySheets.h"
#include "stamp/DesignDocument.h"
#include "stamp/PhotoBatch.h"
#include "stamp/StampTray.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMessageBox>
#include <QProgressBar>

void MainWindow::buildBatch()
{
    m_batch = new PhotoBatch(*m_design, TraySheets::sheets(), this);
    // In the status line, between its text and the clock.
    m_batchProgress = new QProgressBar(centralWidget());
    m_batchProgress->setObjectName(QStringLiteral("FotoVoortgang"));
    m_batchProgress->setGeometry(Surface::pixelRect(5550, 6105, 2100, 240));
    m_batchProgress->setTextVisible(true);
    m_batchProgress->hide();
    m_layout->tie(m_batchProgress, GrowingLayout::MovesDown);
    connect(m_batch, &PhotoBatch::progressed, this, [this](int done, int total) {
        m_batchProgress->setRange(0, total);
        m_batchProgress->setValue(done);
        m_batchProgress->setFormat(tr("%1 van %2 foto's").arg(done).arg(total));
        m_batchProgress->show();
        updateActions();
    });
    connect(m_batch, &PhotoBatch::finished, this, &MainWindow::batchFinished);
    // A design opened replaces the tray: the photos still to come stop, and what came goes with the tray.
    connect(m_design, &DesignDocument::openingStarted, m_batch, &PhotoBatch::stop);
    // A photo opened meanwhile is the one worked on, not the batch's last.
    connect(m_photo, &PhotoDocument::loadStarted, this, [this] {
        if (m_batch->isRunning())
            m_photoOpenedDuringBatch = true;
    });
}

void MainWindow::loadFiles(const QStringList &paths)
{
    if (paths.size() == 1) {
        loadFile(paths.constFirst());
        return;
    }
    if (paths.isEmpty())
        return;
    if (m_design->isOpening()) {
        // Its tray would take the place of theirs.
        ShowInfo(tr("Het ontwerp wordt nog geopend: zet de foto's daarna in de bak."));
        return;
    }
    m_photoOpenedDuringBatch = false;
    m_batch->start(paths, m_menus.FlipRotatie->isChecked());
    if (m_batch->isRunning())
        ShowInfo(tr("Foto's naar de bak, elk met zijn kader... (Esc stopt)"));
    updateActions();
}

bool MainWindow::isFillingTray() const
{
    return m_batch->isRunning();
}

void MainWindow::batchFinished(const PhotoBatch::Outcome &outcome)
{
    m_batchProgress->hide();
    updateActions();
    const QString summary = outcome.stopped
                                ? tr("Gestopt: %1 van %2 foto's in de bak gezet.").arg(outcome.kept).arg(outcome.total)
                                : tr("%1 van %2 foto's in de bak gezet (%3 van %4 plaatsen).")
                                      .arg(outcome.kept)
                                      .arg(outcome.total)
                                      .arg(m_design->tray().stamps().size())
                                      .arg(StampTray::Capacity);
    // The last one kept is worked on: its photo comes back with its frame,
    // and the summary stays once that photo is in place.
    if (outcome.lastId && !m_photoOpenedDuringBatch && !m_design->isOpening())
        m_design->takeKeptStamp(outcome.lastId);
    if (m_photo->isLoading())
        m_infoAfterLoad = summary;
    else
        ShowInfo(summary);
    QStringList lines;
    if (outcome.leftOut > 0)
        lines << tr("%1 foto's zijn niet in de bak gezet: er passen %2 zegels in.")
                     .arg(outcome.leftOut)
                     .arg(StampTray::Capacity);
    if (!outcome.unreadable.isEmpty()) {
        lines << tr("Deze foto's konden niet gelezen worden:");
        for (const PhotoBatch::Unreadable &photo : outcome.unreadable)
            lines << QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(photo.path), photo.reason);
    }
    if (lines.isEmpty())
        return;
    // One message for all, after the batch's own signal has returned.
    QMetaObject::invokeMethod(
        this,
        [this, text = lines.join(QLatin1Char('\n'))] {
            QMessageBox box(QMessageBox::Warning, Desktop::ProgramName, text, QMessageBox::Ok, this);
            box.setObjectName(QStringLiteral("FotoMelding"));
            box.exec();
        },
        Qt::QueuedConnection);
}
