#pragma once
// gzip streams (RFC 1952) in memory, as zlib writes and reads them.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <functional>
#include <memory>
#include <optional>

class QIODevice;

namespace Gzip {

QByteArray compress(const QByteArray &data);

// A gzip stream made a piece at a time, handed to out as it is made (a
// quarter megabyte at a time): a large design goes to its file without
// being held whole in memory, as text or packed.
class Compressor
{
public:
    // out takes each piece of the stream; false from it ends the stream as failed.
    explicit Compressor(std::function<bool(QByteArrayView)> out);
    ~Compressor();
    Compressor(const Compressor &) = delete;
    Compressor &operator=(const Compressor &) = delete;

    // False once anything has failed; nothing more is then taken.
    bool add(QByteArrayView data);
    // The stream's end and trailer; false when it could not be made whole.
    bool finish();

private:
    bool deflateAll(QByteArrayView data, int flush);

    struct State;
    std::unique_ptr<State> m_state;
};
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
