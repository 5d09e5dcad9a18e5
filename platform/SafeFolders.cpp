/*
 * Tests the candidate folders in order of preference and returns the first that passes, judging a
 * folder by its file system and then by its entries.
 */
#include "platform/SafeFolders.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

namespace SafeFolders {

namespace {

bool isVirtualFileSystem(const QString &folder)
{
    static const QList<QByteArray> virtualTypes = {
        "proc",    "sysfs",  "devtmpfs", "devpts",   "debugfs", "tracefs", "securityfs", "cgroup",
        "cgroup2", "pstore", "bpf",      "configfs", "fusectl", "mqueue",  "hugetlbfs",  "efivarfs"};
    const QStorageInfo storage(folder);
    // A folder whose storage cannot be determined counts as not virtual.
    return storage.isValid() && virtualTypes.contains(storage.fileSystemType());
}

} // namespace

bool isSafeToList(const QString &folder)
{
    const QFileInfo info(folder);
    // These checks come before the listing below, so that a virtual file system is turned down
    // without its entries being read.
    if (folder.isEmpty() || !info.isDir() || !info.isReadable() || isVirtualFileSystem(folder))
        return false;
    // QDir::System lists pipes, sockets and device files (and broken links, which are harmless).
    const QFileInfoList special = QDir(folder).entryInfoList(QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
    // One special entry is enough to turn the folder down; symbolic links are passed over.
    for (const QFileInfo &entry : special)
        if (!entry.isSymLink() && !entry.isFile() && !entry.isDir())
            return false;
    return true;
}

QString startFolder(const QString &candidate)
{
    for (const QString &folder :
         {candidate, QStandardPaths::writableLocation(QStandardPaths::PicturesLocation), QDir::homePath()})
        if (isSafeToList(folder))
            return folder;
    // The last resort, returned without a test.
    return QDir::rootPath();
}

} // namespace SafeFolders
