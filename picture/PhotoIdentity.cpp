/*
 * Recognises a photo file by its absolute path, size, UTC modification time and a sampled SHA-256
 * hash. PhotoIdentity::of takes these down and foundUnchanged compares them with the file later,
 * both through PhotoHash::sample. An empty hash means that sampling failed, so of returns no
 * identity then.
 */
#include "picture/PhotoIdentity.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>

namespace PhotoHash {

QByteArray sample(const QString &path)
{
    constexpr qint64 Sample = 256 * 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.isSequential())
        return {};
    const qint64 size = file.size();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData(QByteArray::number(size));
    QByteArray head = file.read(Sample);
    if (head.size() != qMin(size, Sample))
        return {};
    hash.addData(head);
    if (size > Sample) {
        // The tail never starts inside the head, so no byte is hashed twice: with Sample at
        // 262144, a file of 300000 bytes gives a tail of 37856 bytes from 262144 on, and one of
        // 1000000 starts it at 737856.
        const qint64 tailStart = qMax(Sample, size - Sample);
        if (!file.seek(tailStart))
            return {};
        const QByteArray tail = file.read(size - tailStart);
        if (tail.size() != size - tailStart)
            return {};
        hash.addData(tail);
    }
    return hash.result().toHex();
}

} // namespace PhotoHash

std::optional<PhotoIdentity> PhotoIdentity::of(const QString &path, QSize pixels)
{
    const QFileInfo info(path);
    if (!info.isFile())
        return std::nullopt;
    PhotoIdentity identity{info.absoluteFilePath(), info.size(), info.lastModified().toUTC(), PhotoHash::sample(path),
                           pixels};
    if (identity.hash.isEmpty())
        return std::nullopt;
    return identity;
}

bool PhotoIdentity::foundUnchanged() const
{
    const QFileInfo info(path);
    // The cheap checks first: a moved or rewritten file fails them without being read.
    if (path.isEmpty() || !info.isFile() || info.size() != bytes || info.lastModified().toUTC() != modified)
        return false;
    return PhotoHash::sample(path) == hash;
}
