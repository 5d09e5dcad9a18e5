#pragma once
// Which photo file a stamp was cut from, so that a design finds it again
// and knows it unchanged: its path, size, modification time, and a hash of
// its beginning and end that is quick even for a large file.
#include <QByteArray>
#include <QDateTime>
#include <QSize>
#include <QString>
#include <optional>

struct PhotoIdentity {
    QString path;       // absolute; only ever read, to show the photo again
    qint64 bytes = -1;  // the file's size
    QDateTime modified; // the file's modification time, in UTC
    QByteArray hash;    // sampleHash of the file, hex
    QSize pixels;       // the photo's size in pixels

    bool operator==(const PhotoIdentity &) const = default;

    // The identity of the file at path now; none when it cannot be read.
    static std::optional<PhotoIdentity> of(const QString &path, QSize pixels);
    // Whether the file at path is still the one described.
    bool foundUnchanged() const;
};

namespace PhotoHash {
// SHA-256 over the size and the first and last 256 KiB, hex; empty when unreadable.
QByteArray sample(const QString &path);
} // namespace PhotoHash
