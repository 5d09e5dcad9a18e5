#include "stamp/Gzip.h"

#include <QIODevice>
#include <zlib.h>

namespace Gzip {

namespace {
constexpr int GzipWindow = 15 + 16; // the largest window, with a gzip header and trailer
constexpr qsizetype Chunk = 256 * 1024;
} // namespace

struct Compressor::State {
    z_stream stream{};
    bool begun = false;
    bool ok = false;
    QByteArray buffer;
    std::function<bool(QByteArrayView)> out;
};

Compressor::Compressor(std::function<bool(QByteArrayView)> out) : m_state(std::make_unique<State>())
{
    m_state->out = std::move(out);
    m_state->buffer.resize(Chunk);
    // Huffman coding alone: most of a design is pictures compressed already,
    // written as base64, whose 6 bits a character it still packs, several
    // times faster than looking for repeats that are not there. A large
    // tray's file is written again at every autosave.
    m_state->begun = deflateInit2(&m_state->stream, Z_BEST_SPEED, Z_DEFLATED, GzipWindow, 8, Z_HUFFMAN_ONLY) == Z_OK;
    m_state->ok = m_state->begun;
}

Compressor::~Compressor()
{
    if (m_state->begun)
        deflateEnd(&m_state->stream);
}

bool Compressor::deflateAll(QByteArrayView data, int flush)
{
    z_stream &stream = m_state->stream;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(data.data()));
    stream.avail_in = uInt(data.size());
    int result = Z_OK;
    do {
        stream.next_out = reinterpret_cast<Bytef *>(m_state->buffer.data());
        stream.avail_out = uInt(m_state->buffer.size());
        result = deflate(&stream, flush);
        const qsizetype made = m_state->buffer.size() - qsizetype(stream.avail_out);
        if (result == Z_STREAM_ERROR || (made > 0 && !m_state->out(QByteArrayView(m_state->buffer.constData(), made))))
            return m_state->ok = false;
    } while (stream.avail_out == 0 || (flush == Z_FINISH && result != Z_STREAM_END));
    return true;
}

bool Compressor::add(QByteArrayView data)
{
    // Pieces are fed in parts zlib's counters can hold.
    constexpr qsizetype Part = 1 << 30;
    for (qsizetype at = 0; m_state->ok && at < data.size(); at += Part)
        deflateAll(data.sliced(at, std::min(Part, data.size() - at)), Z_NO_FLUSH);
    return m_state->ok;
}

bool Compressor::finish()
{
    return m_state->ok && deflateAll({}, Z_FINISH);
}

QByteArray compress(const QByteArray &data)
{
    QByteArray out;
    Compressor compressor([&out](QByteArrayView piece) {
        out.append(piece);
        return true;
    });
    if (!compressor.add(data) || !compressor.finish())
        return {};
    return out;
}

std::optional<QByteArray> decompress(const QByteArray &in, qsizetype limit, bool *tooLarge)
{
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindow) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
    stream.avail_in = uInt(in.size());
    QByteArray out;
    // Room for what the trailer says the stream holds (its size modulo 2^32),
    // at once: a large design is not moved from one growing buffer to the next.
    if (in.size() >= 18) {
        const auto *trailer = reinterpret_cast<const uchar *>(in.constData() + in.size() - 4);
        const qsizetype said = qsizetype(trailer[0] | trailer[1] << 8 | trailer[2] << 16 | quint32(trailer[3]) << 24);
        out.reserve(std::min(said, limit + 1));
    }
    int result = Z_OK;
    bool progressed = true;
    // Every round is given fresh room for output, so a round that neither
    // reads nor writes can only mean the stream was cut off: that ends the
    // loop whatever inflate() answered.
    while (result == Z_OK && progressed) {
        const qsizetype written = out.size();
        if (written >= limit + 1)
            break;
        const uInt unread = stream.avail_in;
        out.resize(qMin(written + Chunk, limit + 1));
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + written);
        stream.avail_out = uInt(out.size() - written);
        result = inflate(&stream, Z_NO_FLUSH);
        out.resize(qsizetype(stream.total_out));
        progressed = stream.avail_in != unread || out.size() != written;
    }
    // A stream must end where the file ends: anything else is damage or a second file.
    const bool whole = result == Z_STREAM_END && stream.avail_in == 0 && out.size() <= limit;
    if (tooLarge)
        *tooLarge = out.size() > limit;
    inflateEnd(&stream);
    if (!whole)
        return std::nullopt;
    return out;
}

std::optional<QByteArray> decompressStart(QIODevice &in, qsizetype limit,
                                          const std::function<bool(QByteArrayView)> &enough)
{
    constexpr qsizetype Piece = 64 * 1024;
    z_stream stream{};
    if (inflateInit2(&stream, GzipWindow) != Z_OK)
        return std::nullopt;
    QByteArray packed, out;
    std::optional<QByteArray> start;
    int result = Z_OK;
    while (result == Z_OK && out.size() <= limit) {
        if (stream.avail_in == 0) {
            packed = in.read(Piece);
            if (packed.isEmpty())
                break; // the file ends before the stream does
            stream.next_in = reinterpret_cast<Bytef *>(packed.data());
            stream.avail_in = uInt(packed.size());
        }
        const qsizetype written = out.size();
        out.resize(written + 4 * Piece);
        stream.next_out = reinterpret_cast<Bytef *>(out.data() + written);
        stream.avail_out = uInt(out.size() - written);
        result = inflate(&stream, Z_NO_FLUSH);
        out.resize(qsizetype(stream.total_out));
        if (result == Z_BUF_ERROR && stream.avail_in == 0)
            result = Z_OK; // wants more input
        if ((result == Z_OK || result == Z_STREAM_END) && out.size() > written && enough(out)) {
            start = std::move(out);
            break;
        }
    }
    inflateEnd(&stream);
    return start;
}

} // namespace Gzip
