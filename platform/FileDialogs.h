#pragma once
// The open and save dialogs of the main window. They start with an empty
// file name; cancelling gives an empty name. A save dialog asks before
// replacing an existing file and adds no extension to what is typed; it
// refuses, with a message, a name it could not save exactly as shown.
#include <QString>

class QWidget;

namespace FileDialogs {

QString askOpenFileName(QWidget *parent, const QString &filter);
QString askSaveFileName(QWidget *parent, const QString &filter);
// A PDF file to write: starts with defaultName in the folder last used for a
// PDF (else Pictures, else home) and adds ".pdf" to a name typed without it.
QString askPdfFileName(QWidget *parent, const QString &defaultName);

} // namespace FileDialogs
