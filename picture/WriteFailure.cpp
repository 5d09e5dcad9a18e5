/*
 * Turns a failed write into a Dutch sentence for the user. A known errno decides at once;
 * otherwise the state of the disk that holds the folder is examined, and only when that explains
 * nothing is the system's own text shown.
 */
#include "picture/WriteFailure.h"

#include <QCoreApplication>
#include <QStorageInfo>
#include <cerrno>

namespace WriteFailure {

QString reason(int error, const QString &folder, qint64 needed, const QString &systemText)
{
    switch (error) {
    case ENOSPC:
    // A used-up quota gets the same sentence as a full disk, as the remedy is the same for the
    // user.
    case EDQUOT: return QCoreApplication::translate("WriteFailure", "Er is niet genoeg vrije ruimte op de schijf.");
    case EFBIG: return QCoreApplication::translate("WriteFailure", "Het bestand is te groot voor deze schijf.");
    case EROFS: return QCoreApplication::translate("WriteFailure", "De schijf is alleen-lezen.");
    case EACCES:
    case EPERM:
        return QCoreApplication::translate("WriteFailure", "U hebt geen toestemming om in deze map te schrijven.");
    case ENAMETOOLONG: return QCoreApplication::translate("WriteFailure", "De bestandsnaam is te lang.");
    case ENOENT:
    case ENOTDIR: return QCoreApplication::translate("WriteFailure", "De map bestaat niet.");
    case EISDIR: return QCoreApplication::translate("WriteFailure", "Er bestaat al een map met deze naam.");
    case EIO: return QCoreApplication::translate("WriteFailure", "De schijf meldde een schrijffout.");
    default: break;
    }
    // The error number got lost on the way: the free space may still tell.
    const QStorageInfo storage(folder);
    // Space is compared with the whole file's size: 3 MB free for a 5 MB file counts as full. An
    // invalid storage, as for a folder that cannot be found, skips both tests.
    if (storage.isValid() && storage.bytesAvailable() < needed)
        return QCoreApplication::translate("WriteFailure", "Er is niet genoeg vrije ruimte op de schijf.");
    if (storage.isValid() && storage.isReadOnly())
        return QCoreApplication::translate("WriteFailure", "De schijf is alleen-lezen.");
    // arg puts systemText in the place of %1 after translation, so a translated sentence must keep
    // that mark.
    return QCoreApplication::translate("WriteFailure", "Het bestand kon niet worden geschreven (%1).").arg(systemText);
}

} // namespace WriteFailure
