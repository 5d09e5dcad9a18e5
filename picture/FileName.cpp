#include "picture/FileName.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QTemporaryDir>
#include <cerrno>
#include <unistd.h>

namespace FileName {

bool lostBytes(const QString &path)
{
    return path.contains(QChar::ReplacementCharacter);
}

QString openable(const QByteArray &name)
{
    const QString text = QFile::decodeName(name);
    if (QFile::encodeName(text) == name || ::access(name.constData(), F_OK) != 0)
        return text;
    const QByteArray target = name.startsWith('/') ? name : QFile::encodeName(QDir::currentPath()) + '/' + name;
    // One stand-in per file, made on first asking: a drop asks on entering and again on letting go.
    static QHash<QByteArray, QString> made;
    if (const auto known = made.constFind(target); known != made.constEnd())
        return *known;
    // Private to this run and gone with it: the links, never the files.
    static QTemporaryDir standIns(QDir::tempPath() + QStringLiteral("/vellora-namen-XXXXXX"));
    if (!standIns.isValid())
        return text;
    QString readable = text.section(QLatin1Char('/'), -1);
    readable.replace(QChar::ReplacementCharacter, QLatin1Char('?'));
    const QFileInfo parts(readable);
    for (int n = 1; n <= 1000; ++n) {
        // A second file of the same readable name keeps its suffix: it tells what the file is.
        const QString numbered = QStringLiteral("%1 (%2)").arg(parts.completeBaseName()).arg(n);
        const QString link = standIns.filePath(n == 1                     ? readable
                                               : parts.suffix().isEmpty() ? numbered
                                                                          : numbered + '.' + parts.suffix());
        if (::symlink(target.constData(), QFile::encodeName(link).constData()) == 0) {
            made.insert(target, link);
            return link;
        }
        if (errno != EEXIST)
            break;
    }
    return text;
}

QString unreadableReason()
{
    return QCoreApplication::translate("FileName",
                                       "De naam van het bestand bevat tekens die niet gelezen kunnen worden. "
                                       "Geef het bestand een andere naam en open het opnieuw.");
}

} // namespace FileName
