/*
 * Walks the headers of HEVC and AV1 streams just far enough to reach the width and height,
 * decoding no picture. The two public readers step through the byte-level framing and hand each
 * parameter set or sequence header to a parser that reads it through Bits. The fields come in a
 * fixed order with nothing to mark them, so one wrong skip shifts everything behind it. A parser
 * that runs out of bits gives an invalid QSize, which larger() ignores while it keeps the biggest
 * size so far.
 */
#include "picture/CodedPictureSize.h"

#include <algorithm>
#include <optional>

namespace CodedPictureSize {

namespace {

// Reads bits from the most significant down; reading past the end fails
// every read from then on.
class Bits {
public:
    explicit Bits(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    // Gives no value when fewer than count bits remain, with the position then already at the end.
    // A count of 0 yields 0; one above 32 would push the first bits out of the result.
    std::optional<quint32> read(int count)
    {
        quint32 value = 0;
        for (int i = 0; i < count; ++i) {
            if (m_at >= qint64(m_bytes.size()) * 8)
                return std::nullopt;
            value = value << 1 | ((uchar(m_bytes[qsizetype(m_at / 8)]) >> (7 - m_at % 8)) & 1);
            ++m_at;
        }
        return value;
    }

    bool skip(qint64 count)
    {
        // Comparing with what is left, instead of adding first, keeps a huge count from
        // overflowing m_at; a refused skip moves nothing.
        if (count < 0 || count > qint64(m_bytes.size()) * 8 - m_at)
            return false;
        m_at += count;
        return true;
    }

    // An unsigned Exp-Golomb number, as HEVC codes them.
    std::optional<quint32> expGolomb()
    {
        int zeros = 0;
        for (;;) {
            const std::optional<quint32> bit = read(1);
            if (!bit)
                return std::nullopt;
            if (*bit)
                break;
            // With at most 31 zeros the largest result is 2^32 - 2, which still fits in 32 bits.
            if (++zeros > 31)
                return std::nullopt;
        }
        // As many bits follow the one as there were zeros before it: 00101 has two zeros, then 01,
        // and gives 4 - 1 + 1 = 4.
        const std::optional<quint32> rest = read(zeros);
        if (!rest)
            return std::nullopt;
        return quint32((quint64(1) << zeros) - 1 + *rest);
    }

private:
    QByteArray m_bytes;
    qint64 m_at = 0;
};

QSize sizeOf(quint32 width, quint32 height)
{
    // QSize holds ints, so anything above INT_MAX has to be refused before the casts.
    if (width == 0 || height == 0 || width > quint32(INT_MAX) || height > quint32(INT_MAX))
        return {};
    return QSize(int(width), int(height));
}

// A NAL unit's payload without the bytes that keep it from looking like a
// start code (00 00 03 stands for 00 00).
QByteArray withoutEmulationPrevention(const QByteArray &nal)
{
    QByteArray payload;
    payload.reserve(nal.size());
    int zeros = 0;
    for (const char c : nal) {
        if (zeros >= 2 && c == 3) {
            // Counting starts anew after a dropped byte, so 00 00 03 00 00 03 loses both its
            // threes and becomes four zeros.
            zeros = 0;
            continue;
        }
        zeros = c == 0 ? zeros + 1 : 0;
        payload.append(c);
    }
    return payload;
}

// The picture size an HEVC sequence parameter set declares; the NAL unit
// without its two-byte header.
QSize ofSequenceParameterSet(const QByteArray &rbsp)
{
    Bits bits(withoutEmulationPrevention(rbsp));
    const std::optional<quint32> head = bits.read(8); // video parameter set, sub-layers, nesting
    if (!head)
        return {};
    // Three bits, so 0 to 7: the sub-layers below the highest one, for which the arrays of 8
    // suffice.
    const int subLayers = int(*head >> 1 & 7);
    // profile_tier_level: the general profile and level, then what each
    // sub-layer has present.
    if (!bits.skip(96))
        return {};
    bool profilePresent[8] = {};
    bool levelPresent[8] = {};
    for (int i = 0; i < subLayers; ++i) {
        const std::optional<quint32> flags = bits.read(2);
        if (!flags)
            return {};
        profilePresent[i] = *flags & 2;
        levelPresent[i] = *flags & 1;
    }
    // As soon as there is one sub-layer, the flags fill eight slots of two bits: with 2
    // sub-layers, 4 bits were read and 12 are padding.
    if (subLayers > 0 && !bits.skip(2 * (8 - subLayers)))
        return {};
    for (int i = 0; i < subLayers; ++i)
        if (!bits.skip((profilePresent[i] ? 88 : 0) + (levelPresent[i] ? 8 : 0)))
            return {};
    if (!bits.expGolomb()) // seq_parameter_set_id
        return {};
    const std::optional<quint32> chroma = bits.expGolomb();
    // Chroma format 3, which is 4:4:4, is followed by one more flag that the others lack.
    if (!chroma || (*chroma == 3 && !bits.read(1)))
        return {};
    // The coded size in luma samples; the cropping that may follow is not read, so the picture
    // shown can be smaller.
    const std::optional<quint32> width = bits.expGolomb();
    const std::optional<quint32> height = bits.expGolomb();
    if (!width || !height)
        return {};
    return sizeOf(*width, *height);
}

// An AV1 number of up to eight bytes, seven bits each, least significant first.
std::optional<quint64> leb128(const QByteArray &bytes, qsizetype &at)
{
    quint64 value = 0;
    for (int i = 0; i < 8; ++i) {
        if (at >= bytes.size())
            return std::nullopt;
        const uchar byte = uchar(bytes[at++]);
        // E5 0E gives 0x65 + (0x0E << 7) = 101 + 1792 = 1893. The top bit of a byte says that
        // another follows.
        value |= quint64(byte & 0x7f) << (7 * i);
        if (!(byte & 0x80))
            return value;
    }
    return std::nullopt;
}

// The largest frame an AV1 sequence header allows.
QSize ofSequenceHeader(const QByteArray &payload)
{
    Bits bits(payload);
    const std::optional<quint32> head = bits.read(5); // profile, still picture, reduced header
    if (!head)
        return {};
    // A reduced header has just a five-bit level between here and the sizes.
    if (*head & 1) {
        if (!bits.skip(5))
            return {};
    } else {
        const std::optional<quint32> timingInfo = bits.read(1);
        if (!timingInfo)
            return {};
        bool decoderModel = false;
        int delayBits = 0;
        if (*timingInfo) {
            if (!bits.skip(64))
                return {};
            const std::optional<quint32> equalIntervals = bits.read(1);
            if (!equalIntervals)
                return {};
            if (*equalIntervals) {
                // num_ticks_per_picture_minus_1 as uvlc: zeros, a one, as many bits.
                int zeros = 0;
                for (;;) {
                    const std::optional<quint32> bit = bits.read(1);
                    if (!bit)
                        return {};
                    if (*bit)
                        break;
                    ++zeros;
                }
                // A run of 32 zeros or more is a complete code, with no bits after its one.
                if (zeros < 32 && !bits.skip(zeros))
                    return {};
            }
            const std::optional<quint32> model = bits.read(1);
            if (!model)
                return {};
            decoderModel = *model;
            if (decoderModel) {
                const std::optional<quint32> delayLength = bits.read(5);
                if (!delayLength || !bits.skip(32 + 5 + 5))
                    return {};
                // Stored less one; each of the two delays an operating point may carry below is
                // this many bits long.
                delayBits = int(*delayLength) + 1;
            }
        }
        const std::optional<quint32> displayDelay = bits.read(1);
        const std::optional<quint32> operatingPoints = bits.read(5);
        if (!displayDelay || !operatingPoints)
            return {};
        // The count is stored less one too, hence <=: a 0 means one operating point.
        for (quint32 i = 0; i <= *operatingPoints; ++i) {
            if (!bits.skip(12))
                return {};
            const std::optional<quint32> level = bits.read(5);
            // Levels above 7 are followed by a tier bit.
            if (!level || (*level > 7 && !bits.skip(1)))
                return {};
            if (decoderModel) {
                const std::optional<quint32> present = bits.read(1);
                if (!present || (*present && !bits.skip(2 * delayBits + 1)))
                    return {};
            }
            if (*displayDelay) {
                const std::optional<quint32> present = bits.read(1);
                if (!present || (*present && !bits.skip(4)))
                    return {};
            }
        }
    }
    const std::optional<quint32> widthBits = bits.read(4);
    const std::optional<quint32> heightBits = bits.read(4);
    if (!widthBits || !heightBits)
        return {};
    // Lengths and sizes are both stored less one: a length field of 10 means 11 bits, and 1919 in
    // those bits means a width of 1920.
    const std::optional<quint32> width = bits.read(int(*widthBits) + 1);
    const std::optional<quint32> height = bits.read(int(*heightBits) + 1);
    if (!width || !height)
        return {};
    return sizeOf(*width + 1, *height + 1);
}

} // namespace

QSize larger(QSize a, QSize b)
{
    if (!a.isValid())
        return b;
    if (!b.isValid())
        return a;
    // Multiplied in 64 bits, as the product of two ints can exceed 32; at equal area a wins.
    return qint64(a.width()) * a.height() >= qint64(b.width()) * b.height() ? a : b;
}

QSize ofHevcConfiguration(const QByteArray &hvcC)
{
    constexpr qsizetype ArraysAt = 22;
    if (hvcC.size() <= ArraysAt)
        return {};
    const int arrays = uchar(hvcC[ArraysAt]);
    qsizetype at = ArraysAt + 1;
    QSize largest;
    for (int a = 0; a < arrays; ++a) {
        if (at + 3 > hvcC.size())
            break;
        const int type = uchar(hvcC[at]) & 0x3f;
        const int units = uchar(hvcC[at + 1]) << 8 | uchar(hvcC[at + 2]);
        at += 3;
        for (int u = 0; u < units; ++u) {
            // Data cut short ends the walk, but the sizes found before the cut still count.
            if (at + 2 > hvcC.size())
                return largest;
            const int length = uchar(hvcC[at]) << 8 | uchar(hvcC[at + 1]);
            at += 2;
            if (length > hvcC.size() - at)
                return largest;
            constexpr int SequenceParameterSet = 33;
            // The unit's first two bytes are its header, which the parser does not expect.
            if (type == SequenceParameterSet && length > 2)
                largest = larger(largest, ofSequenceParameterSet(hvcC.mid(at + 2, length - 2)));
            at += length;
        }
    }
    return largest;
}

QSize ofAv1Obus(const QByteArray &obus)
{
    QSize largest;
    qsizetype at = 0;
    while (at < obus.size()) {
        const uchar header = uchar(obus[at++]);
        const int type = header >> 3 & 0xf;
        if (header & 4)
            ++at; // the extension byte
        // An OBU without a size field runs to the end of the data.
        qsizetype end = obus.size();
        if (header & 2) {
            const std::optional<quint64> size = leb128(obus, at);
            // A declared size that reaches beyond the data ends the walk with what was found so
            // far.
            if (!size || *size > quint64(obus.size() - std::min(at, obus.size())))
                break;
            end = at + qsizetype(*size);
        }
        if (at > obus.size())
            break;
        constexpr int SequenceHeader = 1;
        if (type == SequenceHeader)
            largest = larger(largest, ofSequenceHeader(obus.mid(at, end - at)));
        at = end;
    }
    return largest;
}

} // namespace CodedPictureSize
