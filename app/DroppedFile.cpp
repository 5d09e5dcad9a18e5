#include "app/DroppedFile.h"

#include "picture/FileName.h"
#include "stamp/DesignFile.h"

#include <QImageReader>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

namespace {

QString firstLocalFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return QString();
    // A drop's data makes a new list at each call (from the link text a file
    // manager sent): the link is taken out of it as a value of its own.
    const QList<QUrl> urls = data->urls();
    if (urls.isEmpty() || !urls.constFirst().isLocalFile())
        return QString();
    const QUrl url = urls.constFirst();
    // The link's own bytes: a name that is not text would lose some as text.
    if (!url.host().isEmpty())
        return url.toLocalFile();
    return FileName::openable(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

} // namespace

QString DroppedFile::design(const QMimeData *data)
{
    const QString path = firstLocalFile(data);
    return DesignFile::hasDesignName(path) ? path : QString();
}

QString DroppedFile::picture(const QMimeData *data)
{
    const QString path = firstLocalFile(data);
    if (path.isEmpty())
        return QString();
    // Judged by the name alone: reading the file here would hold up the
    // drag, and a pipe would never answer.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return QImageReader::supportedMimeTypes().contains(type.name().toLatin1()) ? path : QString();
}
