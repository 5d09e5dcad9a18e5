#include "app/DroppedFile.h"

#include "picture/FileName.h"
#include "stamp/DesignFile.h"

#include <QImageReader>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

namespace {

QString localFile(const QUrl &url)
{
    if (!url.isLocalFile())
        return QString();
    // The link's own bytes: a name that is not text would lose some as text.
    if (!url.host().isEmpty())
        return url.toLocalFile();
    return FileName::openable(QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()));
}

QString firstLocalFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return QString();
    // A drop's data makes a new list at each call (from the link text a file
    // manager sent): the link is taken out of it as a value of its own.
    const QList<QUrl> urls = data->urls();
    return urls.isEmpty() ? QString() : localFile(urls.constFirst());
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

QStringList DroppedFile::pictures(const QMimeData *data)
{
    if (picture(data).isEmpty())
        return {};
    // Every local file after the first is taken on too, whatever its name:
    // one that is no photo is named among those that could not be read.
    QStringList paths;
    for (const QUrl &url : data->urls())
        if (const QString path = localFile(url); !path.isEmpty())
            paths.append(path);
    return paths;
}
