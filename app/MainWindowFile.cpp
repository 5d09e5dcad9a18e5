// The main window's Bestand menu: opening a photo (also by a drop), saving
// the working picture, printing, the printer set-up and the exit.
#include "app/DesignCommands.h"
#include "app/DroppedFile.h"
#include "app/MainWindow.h"
#include "picture/PictureSaver.h"
#include "platform/FileDialogs.h"
#include "print/Afdrukken.h"
#include "print/QueuePaper.h"
#include "stamp/DesignDocument.h"
#include "stamp/StampTray.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPrinter>

void MainWindow::FileLoad_Click()
{
    QStringList patterns;
    for (const char *extension : {"jpg", "jpeg", "png", "bmp", "gif", "heic", "heif", "avif", "webp", "tif", "tiff"})
        patterns << FileDialogs::anyCase(QLatin1String(extension));
    // The caption names the kinds; the patterns after it also match names in capitals.
    // Several chosen at once become stamps in the tray, one of each.
    const QStringList paths = FileDialogs::askOpenFileNames(
        this, QCoreApplication::translate("MainWindow",
                                          "Foto's (*.jpg *.jpeg *.png *.bmp *.gif *.heic *.heif *.avif *.webp *.tif "
                                          "*.tiff) (%1);;Alle bestanden (*)")
                  .arg(patterns.join(QLatin1Char(' '))));
    loadFiles(paths);
}

void MainWindow::FileSaveAs_Click(int index)
{
    if (index != 1 && index != 2)
        return;
    const bool jpg = index == 2;
    const QString path = FileDialogs::askSaveFileName(
        this, jpg ? QStringLiteral("Jpg format (*.jpg)") : QStringLiteral("Bitmap (*.bmp)"),
        jpg ? QStringLiteral("jpg") : QStringLiteral("bmp"));
    if (path.isEmpty())
        return;
    const PictureSaver::Result result =
        PictureSaver::save(workingPicture(), path, jpg ? PictureSaver::Format::Jpg : PictureSaver::Format::Bmp);
    if (result.saved)
        return;
    // The first line is the program's own JPG message; the reason follows it.
    const QString text =
        jpg ? QStringLiteral("File save not as JPG!\n%1").arg(result.errorString)
            : QCoreApplication::translate("MainWindow", "Het bestand \"%1\" kon niet als Bmp worden opgeslagen.\n%2")
                  .arg(QDir::toNativeSeparators(path), result.errorString);
    QMessageBox::warning(this, Desktop::ProgramName, text);
}

QPrinter &MainWindow::printer()
{
    if (!m_printer)
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void MainWindow::FilePrint_Click()
{
    const StampSource &stamp = m_design->stampSource();
    std::optional<PrintJob::Settings> settings;
    if (m_design->isDesign() && !m_design->printSettings().isEmpty())
        settings = PrintJob::fromJson(m_design->printSettings());
    auto *window = new Afdrukken(stamp.picture, stamp.photo, printer(), this, stamp.recipe, settings,
                                 PrintedSheet::keptFrom(m_design->tray().stamps()), m_design->tray().choices());
    if (!m_design->path().isEmpty())
        window->setPdfFolder(QFileInfo(m_design->path()).absolutePath());
    // The design keeps which kept stamp each position shows, and the settings of its last print or PDF.
    connect(window, &Afdrukken::choiceChanged, &m_design->tray(), &StampTray::setChoice);
    connect(window, &Afdrukken::settingsUsed, this,
            [this](const PrintJob::Settings &used) { m_design->setPrintSettings(PrintJob::toJson(used)); });
    window->exec();
}

void MainWindow::FileSetup_Click()
{
    // The dialog offers the paper the queue has now; another one chosen there stays the person's.
    QueuePaper::follow(printer());
    QPrintDialog dialog(&printer(), this);
    dialog.setObjectName(QStringLiteral("CommonDialog"));
    if (dialog.exec() == QDialog::Accepted) // a cancel leaves the printer as it was
        QueuePaper::noteSetUp(printer());
}

void MainWindow::dragEnterEvent(QDragEnterEvent *event)
{
    if (!DroppedFile::picture(event->mimeData()).isEmpty() || !DroppedFile::design(event->mimeData()).isEmpty())
        event->acceptProposedAction();
}

void MainWindow::dropEvent(QDropEvent *event)
{
    if (const QString design = DroppedFile::design(event->mimeData()); !design.isEmpty()) {
        event->acceptProposedAction();
        // A question about unsaved changes comes after the drop has ended:
        // the file manager is not kept waiting for the answer.
        if (m_design->isModified())
            QMetaObject::invokeMethod(
                this, [this, design] { openDesign(design); }, Qt::QueuedConnection);
        else
            openDesign(design);
        return;
    }
    const QStringList paths = DroppedFile::pictures(event->mimeData());
    if (paths.isEmpty())
        return;
    event->acceptProposedAction();
    loadFiles(paths);
}

void MainWindow::FileExit_Click()
{
    close();
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    if (!m_designCommands->maybeSave()) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}
