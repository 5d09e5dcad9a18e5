#pragma once
// gzip streams (RFC 1952) in memory, as zlib writes and reads them.
#include <QByteArray>
#include <optional>

namespace Gzip {

QByteArray compress(const QByteArray &data);
// The data inside a gzip stream; none when the stream is damaged, truncated,
// not gzip, or would unpack to more than limit bytes.
std::optional<QByteArray> decompress(const QByteArray &stream, qsizetype limit);

} // namespace Gzip
