/*
 * Runs Qt's widget-based file dialog for opening, saving and PDF export, and remembers the folder
 * of an accepted choice in QSettings. The public functions build a dialog in its start folder,
 * then hand it to askFiles, directly or through ask, which sets it up, runs it and stores the
 * folder under the key given. Saving uses a subclass whose accept checks the name while the dialog
 * is still open, so a refused name can be corrected on the spot. Cancelling returns an empty
 * result and leaves the stored folder as it was.
 */
#include "platform/FileDialogs.h"

#include "platform/Desktop.h"
#include "platform/NameOnlyIconProvider.h"
#include "platform/SafeFolders.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QSettings>
#include <climits>
#include <unistd.h>

namespace FileDialogs {

namespace {

// The folder each kind of dialog last ended in, remembered between runs.
const QString OpenFolder = QStringLiteral("mappen/openen");
const QString SaveFolder = QStringLiteral("mappen/opslaan");
const QString PdfFolder = QStringLiteral("mappen/pdf");

// Gives an empty string when nothing has been stored under key yet; startFolder then has to pick
// another folder.
QString lastFolder(const QString &key)
{
    return QSettings().value(key).toString();
}

// The limit is in bytes of the encoded name and depends on the file system that holds folder.
// pathconf gives -1 when it fails or knows no limit, and NAME_MAX then takes over.
qint64 longestName(const QString &folder)
{
    const long max = pathconf(QFile::encodeName(folder).constData(), _PC_NAME_MAX);
    return max > 0 ? max : NAME_MAX;
}

// A save dialog that saves exactly the name it shows, or says why it cannot.
// Qt's dialog reads double quotes as separators of several names and keeps
// still when a name is too long; a read-only file is refused as the
// save commands promise, whoever runs the program.
class SaveDialog : public QFileDialog
{
public:
    using QFileDialog::QFileDialog;

    // Returning without reaching the base accept keeps the dialog open with the typed name intact.
    void accept() override
    {
        // Qt's own name for the input field inside its widget dialog. If it is not found, typed
        // stays empty and the quote check lets the name through.
        const auto *edit = findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        const QString typed = edit ? edit->text() : QString();
        if (typed.contains(QLatin1Char('"')))
            return refuse(
                QCoreApplication::translate("FileDialogs", "Een bestandsnaam mag geen aanhalingsteken (\") bevatten."));
        // The default suffix is already added here, so it counts towards the length: with a limit
        // of 255, 252 plain letters plus ".pdf" make 256 and are refused.
        const QStringList chosen = selectedFiles();
        if (!chosen.isEmpty()) {
            const QFileInfo info(chosen.constFirst());
            // A folder skips these checks, since accepting one makes the base dialog enter it
            // instead of saving.
            if (!info.isDir()) {
                if (QFile::encodeName(info.fileName()).size() > longestName(info.absolutePath()))
                    return refuse(QCoreApplication::translate("FileDialogs",
                                                              "De bestandsnaam is te lang: deze map staat ten hoogste "
                                                              "%1 tekens toe.")
                                      .arg(longestName(info.absolutePath())));
                // isWritable asks about the user running the program, and root passes it even for
                // a file with mode 0444; the owner's write bit catches that case.
                if (info.exists() &&
                    (!info.isFile() || !(info.permissions() & QFile::WriteOwner) || !info.isWritable()))
                    return refuse(QCoreApplication::translate("FileDialogs",
                                                              "\"%1\" is alleen-lezen of geen gewoon bestand.\n"
                                                              "Kies een andere naam.")
                                      .arg(info.fileName()));
            }
        }
        QFileDialog::accept();
    }

private:
    void refuse(const QString &text) { QMessageBox::warning(this, Desktop::ProgramName, text); }
};

QStringList askFiles(QFileDialog &dialog, const QString &filter, QFileDialog::AcceptMode mode, QFileDialog::FileMode files,
                     const QString &folderKey, const QString &name = QString())
{
    // The dialog does not take ownership of the provider, so it has to outlive every dialog; being
    // static, it is built at the first call and then shared.
    static NameOnlyIconProvider iconProvider;
    dialog.setObjectName(QStringLiteral("CommonDialog"));
    // The same dialog on every desktop, so that it behaves (and is tested) alike.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setIconProvider(&iconProvider);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(files);
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    dialog.selectFile(name);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QStringList chosen = dialog.selectedFiles();
    // Reached only after acceptance. Several files chosen together share a folder, so the first
    // one is enough.
    QSettings().setValue(folderKey, QFileInfo(chosen.constFirst()).absolutePath());
    return chosen;
}

// The single-name form of askFiles: opening demands an existing file, while saving also takes a
// name that does not exist yet.
QString ask(QFileDialog &dialog, const QString &filter, QFileDialog::AcceptMode mode, const QString &folderKey,
            const QString &name = QString())
{
    const QStringList chosen =
        askFiles(dialog, filter, mode, mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile : QFileDialog::AnyFile,
                 folderKey, name);
    return chosen.isEmpty() ? QString() : chosen.constFirst();
}

} // namespace

QString askOpenFileName(QWidget *parent, const QString &filter)
{
    // Given a folder from the start, the dialog never lists the one Qt remembered.
    QFileDialog dialog(parent, QString(), SafeFolders::startFolder(lastFolder(OpenFolder)));
    // The patterns match any case; the filter shows only its name.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    return ask(dialog, filter, QFileDialog::AcceptOpen, OpenFolder);
}

QStringList askOpenFileNames(QWidget *parent, const QString &filter)
{
    QFileDialog dialog(parent, QString(), SafeFolders::startFolder(lastFolder(OpenFolder)));
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    return askFiles(dialog, filter, QFileDialog::AcceptOpen, QFileDialog::ExistingFiles, OpenFolder);
}

QString askSaveFileName(QWidget *parent, const QString &filter, const QString &suffix)
{
    SaveDialog dialog(parent, QString(), SafeFolders::startFolder(lastFolder(SaveFolder)));
    dialog.setDefaultSuffix(suffix);
    return ask(dialog, filter, QFileDialog::AcceptSave, SaveFolder);
}

QString askPdfFileName(QWidget *parent, const QString &defaultName, const QString &folder)
{
    // A folder that is empty or has since disappeared falls back to the remembered one. Whichever
    // the dialog opens in, the folder it ends in is stored under PdfFolder.
    const bool ownFolder = !folder.isEmpty() && QFileInfo(folder).isDir();
    SaveDialog dialog(parent, QString(), ownFolder ? folder : SafeFolders::startFolder(lastFolder(PdfFolder)));
    dialog.setDefaultSuffix(QStringLiteral("pdf"));
    return ask(dialog, QCoreApplication::translate("FileDialogs", "PDF-document (*.pdf)"), QFileDialog::AcceptSave,
               PdfFolder, defaultName);
}

QString anyCase(const QString &extension)
{
    QString pattern = QStringLiteral("*.");
    // A character without case simply appears twice, which matches the same: "jp2" becomes
    // "*.[jJ][pP][22]".
    for (const QChar c : extension)
        pattern += QLatin1Char('[') + c.toLower() + c.toUpper() + QLatin1Char(']');
    return pattern;
}

} // namespace FileDialogs
