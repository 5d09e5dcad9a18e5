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

} // namespace FileDialogs
