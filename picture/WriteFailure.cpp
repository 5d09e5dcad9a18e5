#include "picture/WriteFailure.h"

#include <QStorageInfo>
#include <cerrno>

namespace WriteFailure {

QString reason(int error, const QString &folder, qint64 needed, const QString &systemText)
{
    switch (error) {
    case ENOSPC:
    case EDQUOT: return QStringLiteral("Er is niet genoeg vrije ruimte op de schijf.");
    case EFBIG: return QStringLiteral("Het bestand is te groot voor deze schijf.");
    case EROFS: return QStringLiteral("De schijf is alleen-lezen.");
    case EACCES:
    case EPERM: return QStringLiteral("U hebt geen toestemming om in deze map te schrijven.");
    case ENAMETOOLONG: return QStringLiteral("De bestandsnaam is te lang.");
    case ENOENT:
    case ENOTDIR: return QStringLiteral("De map bestaat niet.");
    case EISDIR: return QStringLiteral("Er bestaat al een map met deze naam.");
    case EIO: return QStringLiteral("De schijf meldde een schrijffout.");
    default: break;
    }
    // The error number got lost on the way: the free space may still tell.
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.bytesAvailable() < needed)
        return QStringLiteral("Er is niet genoeg vrije ruimte op de schijf.");
    if (storage.isValid() && storage.isReadOnly())
        return QStringLiteral("De schijf is alleen-lezen.");
    return QStringLiteral("Het bestand kon niet worden geschreven (%1).").arg(systemText);
}

} // namespace WriteFailure
