#include "app/DroppedFile.h"

#include <QImageReader>
#include <QMimeData>
#include <QMimeDatabase>
#include <QUrl>

QString DroppedFile::picture(const QMimeData *data)
{
    if (!data || !data->hasUrls() || data->urls().isEmpty() || !data->urls().constFirst().isLocalFile())
        return QString();
    const QString path = data->urls().constFirst().toLocalFile();
    // Judged by the name alone: reading the file here would hold up the
    // drag, and a pipe would never answer.
    const QMimeType type = QMimeDatabase().mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    return QImageReader::supportedMimeTypes().contains(type.name().toLatin1()) ? path : QString();
}
