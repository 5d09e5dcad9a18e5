#pragma once
// gzip streams (RFC 1952) in memory, as zlib writes and reads them.
#include <QByteArray>
#include <QByteArrayView>
#include <functional>
#include <optional>

class QIODevice;

namespace Gzip {

QByteArray compress(const QByteArray &data);
// The data inside a gzip stream; none when the stream is damaged, truncated,
// not gzip, or would unpack to more than limit bytes, which sets tooLarge
// where given (unpacking stops there).
std::optional<QByteArray> decompress(const QByteArray &stream, qsizetype limit, bool *tooLarge = nullptr);
// The start of the data inside the gzip stream read from in, unpacked a
// piece at a time until enough(data so far) says it is: the start of a large
// file is at hand without reading the rest. None when the stream ends,
// breaks off or passes limit bytes first.
std::optional<QByteArray> decompressStart(QIODevice &in, qsizetype limit,
                                          const std::function<bool(QByteArrayView)> &enough);

} // namespace Gzip
