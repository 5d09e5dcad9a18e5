/*
 * Answers the file dialog's questions from the kind of entry and the file name's extension,
 * without opening the file.
 */
#include "platform/NameOnlyIconProvider.h"

#include <QCoreApplication>
#include <QMimeDatabase>

QIcon NameOnlyIconProvider::icon(const QFileInfo &info) const
{
    return icon(info.isDir() ? QAbstractFileIconProvider::Folder : QAbstractFileIconProvider::File);
}

QString NameOnlyIconProvider::type(const QFileInfo &info) const
{
    if (info.isDir())
        return QCoreApplication::translate("NameOnlyIconProvider", "Map");
    if (!info.isFile())
        return QCoreApplication::translate("NameOnlyIconProvider", "Speciaal bestand");
    // MatchExtension keeps Qt from reading the contents; a type without a description shows its
    // MIME name.
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
}
