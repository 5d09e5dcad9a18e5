/*
 * Runs one modal file dialog for both opening and saving; the accept mode decides whether the file
 * must exist already. Both public functions only pick that mode.
 */
#include "app/FileDialogs.h"

#include <QFileDialog>

namespace FileDialogs {

namespace {

QString ask(QWidget *parent, const QString &filter, QFileDialog::AcceptMode mode)
{
    QFileDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("CommonDialog"));
    // The same dialog on every desktop, so that it behaves (and is tested) alike.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(mode);
    dialog.setFileMode(mode == QFileDialog::AcceptOpen ? QFileDialog::ExistingFile
                                                       : QFileDialog::AnyFile);
    // Filters arrive as one text: "A (*.a);;B (*.b)" becomes two entries.
    dialog.setNameFilters(filter.split(QStringLiteral(";;")));
    dialog.selectFile(QString());
    // Cancelling and an empty selection both return an empty name, which callers treat as no
    // choice.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    return dialog.selectedFiles().constFirst();
}

} // namespace

QString askOpenFileName(QWidget *parent, const QString &filter)
{
    return ask(parent, filter, QFileDialog::AcceptOpen);
}

QString askSaveFileName(QWidget *parent, const QString &filter)
{
    return ask(parent, filter, QFileDialog::AcceptSave);
}

} // namespace FileDialogs
