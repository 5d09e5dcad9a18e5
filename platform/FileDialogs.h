#pragma once
// The open and save dialogs. They start with an empty file name; cancelling
// gives an empty name. A save dialog asks before replacing an existing file
// and refuses, with a message, a name it could not save exactly as shown.
#include <QString>
#include <QStringList>

class QWidget;

namespace FileDialogs {

// Each dialog starts in the folder its kind of dialog last ended in, even in
// an earlier run, else in the Pictures folder, else at home.
QString askOpenFileName(QWidget *parent, const QString &filter);
// The same dialog, taking one file or several (Ctrl- or Shift-click), in the order they were chosen.
QStringList askOpenFileNames(QWidget *parent, const QString &filter);
// Adds suffix to a name typed without one.
QString askSaveFileName(QWidget *parent, const QString &filter, const QString &suffix);
// A PDF file to write: starts with defaultName and adds ".pdf" to a name typed
// without it. It opens in folder when that is given and exists (a design's
// own), else where a PDF was last saved.
QString askPdfFileName(QWidget *parent, const QString &defaultName, const QString &folder = QString());

// A name pattern for files with this extension in any case: "*.[jJ][pP][gG]".
QString anyCase(const QString &extension);

} // namespace FileDialogs
