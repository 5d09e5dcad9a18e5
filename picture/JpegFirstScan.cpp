/*
 * Walks the JPEG markers up to the first scan, keeping what the block averages need: their
 * quantisation step, their Huffman tables, the frame's components and the restart interval. It
 * then decodes that scan unit by unit: Bits hands out single bits, decodeSymbol turns them into
 * the bit length of a difference, and the difference is added to a running prediction per
 * component. Each average lands on a grid with one cell per largest block, and the grids are
 * turned into RGB at the end. An unsupported layout or broken data gives a null image, not a
 * partly filled one.
 */
#include "picture/JpegFirstScan.h"

#include <QtGlobal>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

namespace JpegFirstScan {

namespace {

// Some 250 megapixels: far beyond what the loader takes.
constexpr qint64 MaxBlocks = 4'000'000;

// With no codes of length 1, two of length 2 and one of length 3, first is 0 for length 2 and (0 +
// 2) << 1 = 4, binary 100, for length 3, whose symbols start at offset 2.
struct Huffman {
    // Canonical code: for each length, the first code and where its symbols start.
    std::array<int, 17> first{}, count{}, offset{};
    std::vector<quint8> symbols;
    bool defined = false;
};

// h and v are the blocks this component has across and down in one interleaved unit; quant and
// dcTable index the arrays of four in blockAverages.
struct Component {
    int id = 0, h = 1, v = 1, quant = 0, dcTable = 0;
};

// Reads the entropy-coded bits of a scan, taking out the stuffed zero
// bytes; a marker ends the data.
class Bits
{
public:
    Bits(const QByteArray &data, qsizetype at) : m_data(data), m_at(at) {}

    // Gives the next bit, highest first, or -1 at a marker or the end of the data. The position
    // stays on the marker, so that restart() can find it there.
    int bit()
    {
        if (m_count == 0) {
            if (m_at >= m_data.size() || m_hitMarker)
                return -1;
            const quint8 byte = quint8(m_data[m_at]);
            if (byte == 0xFF) {
                // A lone 0xFF as the last byte counts as a marker, so it ends the data and is not
                // read as picture bits.
                const quint8 next = m_at + 1 < m_data.size() ? quint8(m_data[m_at + 1]) : 0xD9;
                if (next != 0x00) {
                    m_hitMarker = true;
                    return -1;
                }
                m_at += 2;
            } else {
                ++m_at;
            }
            m_byte = byte;
            m_count = 8;
        }
        --m_count;
        return (m_byte >> m_count) & 1;
    }
    // Gives n bits as a number, first bit highest, or -1 when the data ends midway. A value is not
    // negative for the small n used here, so -1 cannot be mistaken for one.
    int bits(int n)
    {
        int value = 0;
        for (int i = 0; i < n; ++i) {
            const int b = bit();
            if (b < 0)
                return -1;
            value = value << 1 | b;
        }
        return value;
    }
    // At a restart: the rest of the byte is padding, then the marker.
    bool restart()
    {
        // Dropping the unread bits and the marker flag lets bit() start on a fresh byte after the
        // marker.
        m_count = 0;
        m_hitMarker = false;
        if (m_at + 1 >= m_data.size() || quint8(m_data[m_at]) != 0xFF)
            return false;
        const quint8 marker = quint8(m_data[m_at + 1]);
        m_at += 2;
        return marker >= 0xD0 && marker <= 0xD7;
    }

private:
    // Held by reference: the array must outlive the reader.
    const QByteArray &m_data;
    // The next byte to take; the one being handed out is already in m_byte.
    qsizetype m_at;
    quint8 m_byte = 0;
    int m_count = 0;
    // Once set, bit() keeps giving -1 until restart() clears it.
    bool m_hitMarker = false;
};

// Lengthens the code bit by bit until it falls in the range of codes of that length; its distance
// from the first one picks the symbol. Gives -1 when the bits run out or 16 of them match nothing.
int decodeSymbol(Bits &bits, const Huffman &table)
{
    int code = 0;
    for (int length = 1; length <= 16; ++length) {
        const int b = bits.bit();
        if (b < 0)
            return -1;
        code = code << 1 | b;
        if (table.count[length] && code - table.first[length] < table.count[length] && code >= table.first[length])
            return table.symbols[size_t(table.offset[length] + code - table.first[length])];
    }
    return -1;
}

quint16 bigEndian(const QByteArray &b, qsizetype at)
{
    return quint16(quint8(b[at]) << 8 | quint8(b[at + 1]));
}

// Rounds first and limits afterwards, as the colour conversion can leave the range: 260.7 gives
// 255 and -3.2 gives 0.
int clamp(double value)
{
    return std::clamp(int(std::lround(value)), 0, 255);
}

} // namespace

QImage blockAverages(const QByteArray &file, const std::atomic_bool *cancelled)
{
    std::array<std::array<int, 64>, 4> quant{};
    std::array<Huffman, 4> dcTables;
    std::vector<Component> components;
    int width = 0, height = 0, restartInterval = 0;
    bool adobeRgb = false;
    qsizetype at = 2;
    if (file.size() < 4 || quint8(file[0]) != 0xFF || quint8(file[1]) != 0xD8)
        return {};
    // The markers up to the first scan.
    for (;;) {
        // Four bytes are needed at each step: the marker and the length behind it.
        if (at + 4 > file.size() || quint8(file[at]) != 0xFF)
            return {};
        const quint8 marker = quint8(file[at + 1]);
        // A marker may be preceded by extra 0xFF bytes; stepping one byte at a time ends on the
        // last of them.
        if (marker == 0xFF) {
            ++at;
            continue;
        }
        const int length = bigEndian(file, at + 2);
        // The length counts its own two bytes but not the marker's, hence the different starting
        // points.
        const qsizetype body = at + 4, end = at + 2 + length;
        if (length < 2 || end > file.size())
            return {};
        if (marker == 0xDB) { // quantisation tables
            for (qsizetype p = body; p < end;) {
                const int precision = quint8(file[p]) >> 4, id = quint8(file[p]) & 3;
                ++p;
                if (p + (precision ? 128 : 64) > end)
                    return {};
                // Only the first of the 64 entries is kept, the one that scales the block average.
                // Entries are two bytes each when precision is set.
                quant[size_t(id)][0] = precision ? bigEndian(file, p) : quint8(file[p]);
                p += precision ? 128 : 64;
            }
        } else if (marker == 0xC4) { // Huffman tables
            for (qsizetype p = body; p + 17 <= end;) {
                const int tableClass = quint8(file[p]) >> 4, id = quint8(file[p]) & 3;
                Huffman table;
                int total = 0, code = 0;
                for (int length = 1; length <= 16; ++length) {
                    table.count[length] = quint8(file[p + length]);
                    table.first[length] = code;
                    table.offset[length] = total;
                    total += table.count[length];
                    // The next length starts after the last code of this one, with a zero bit
                    // appended.
                    code = (code + table.count[length]) << 1;
                }
                p += 17;
                if (p + total > end)
                    return {};
                table.symbols.assign(reinterpret_cast<const quint8 *>(file.constData() + p),
                                     reinterpret_cast<const quint8 *>(file.constData() + p + total));
                table.defined = true;
                p += total;
                // Tables of the other class serve coefficients that this scan does not hold; they
                // are read only to step over them.
                if (tableClass == 0)
                    dcTables[size_t(id)] = std::move(table);
            }
        } else if (marker == 0xDD && length >= 4) {
            restartInterval = bigEndian(file, body);
        } else if (marker == 0xEE && length >= 14 && file.mid(body, 5) == "Adobe") {
            // A zero here means that the colours are not stored as YCbCr, so the conversion at the
            // end would not fit; the file is turned down after the loop.
            adobeRgb = quint8(file[body + 11]) == 0;
        } else if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            // Only a progressive Huffman-coded frame of 8 bits.
            if (marker != 0xC2 || length < 8 || quint8(file[body]) != 8)
                return {};
            height = bigEndian(file, body + 1);
            width = bigEndian(file, body + 3);
            const int count = quint8(file[body + 5]);
            if ((count != 1 && count != 3) || length < 8 + 3 * count || width <= 0 || height <= 0)
                return {};
            for (int c = 0; c < count; ++c) {
                const qsizetype p = body + 6 + 3 * c;
                Component component;
                component.id = quint8(file[p]);
                component.h = quint8(file[p + 1]) >> 4;
                component.v = quint8(file[p + 1]) & 15;
                component.quant = quint8(file[p + 2]) & 3;
                if (component.h < 1 || component.h > 4 || component.v < 1 || component.v > 4)
                    return {};
                components.push_back(component);
            }
        } else if (marker == 0xDA) {
            // Stops at the start of the scan header, not behind it, since its fields are read
            // below.
            at = body;
            break;
        } else if (marker == 0xD9) {
            return {};
        }
        at = end;
    }
    if (components.empty() || adobeRgb)
        return {};
    // The first scan: the block averages of every colour, interleaved.
    if (at >= file.size())
        return {};
    const int scanCount = quint8(file[at]);
    // Besides two bytes per component, the header has three closing bytes: the first and last
    // coefficient and the bit positions.
    if (scanCount != int(components.size()) || at + 1 + 2 * scanCount + 3 > file.size())
        return {};
    for (int c = 0; c < scanCount; ++c) {
        // The components must come in the frame's order, because the decoding below walks them in
        // that order.
        if (quint8(file[at + 1 + 2 * c]) != components[size_t(c)].id)
            return {};
        components[size_t(c)].dcTable = quint8(file[at + 2 + 2 * c]) >> 4 & 3;
        if (!dcTables[size_t(components[size_t(c)].dcTable)].defined)
            return {};
    }
    const qsizetype spectral = at + 1 + 2 * scanCount;
    const int start = quint8(file[spectral]), stop = quint8(file[spectral + 1]);
    const int high = quint8(file[spectral + 2]) >> 4, low = quint8(file[spectral + 2]) & 15;
    // Start and stop at 0 mean that the scan holds block averages alone; high at 0 means that it
    // is their first pass and not a refinement of an earlier one.
    if (start != 0 || stop != 0 || high != 0)
        return {};

    int maxH = 1, maxV = 1;
    for (const Component &component : components) {
        maxH = std::max(maxH, component.h);
        maxV = std::max(maxV, component.v);
    }
    // One grey component is coded block by block; several, by units of
    // maxH x maxV blocks of the largest.
    const bool single = components.size() == 1;
    if (single)
        maxH = maxV = components[0].h = components[0].v = 1;
    // Rounded up, as units at the edge are coded whole: a width of 100 with maxH 2 gives 115 / 16
    // = 7 units, so 14 blocks, of which the picture uses 13.
    const int unitsAcross = (width + 8 * maxH - 1) / (8 * maxH);
    const int unitsDown = (height + 8 * maxV - 1) / (8 * maxV);
    const int blocksAcross = unitsAcross * maxH, blocksDown = unitsDown * maxV;
    if (qint64(blocksAcross) * blocksDown > MaxBlocks)
        return {};
    // The averages per colour, on the grid of the largest blocks.
    std::vector<std::vector<float>> averages(components.size(),
                                             std::vector<float>(size_t(blocksAcross) * size_t(blocksDown)));
    // Each block stores only its difference from the previous block of the same component, so
    // these must carry on from unit to unit.
    std::vector<int> predictions(components.size(), 0);
    Bits bits(file, spectral + 3);
    const int units = unitsAcross * unitsDown;
    for (int unit = 0; unit < units; ++unit) {
        if (restartInterval && unit > 0 && unit % restartInterval == 0) {
            if (!bits.restart())
                return {};
            // Differences count from zero again after a restart.
            std::fill(predictions.begin(), predictions.end(), 0);
        }
        if (unit % 4096 == 0 && cancelled && cancelled->load())
            return {};
        const int unitX = unit % unitsAcross, unitY = unit / unitsAcross;
        for (size_t c = 0; c < components.size(); ++c) {
            const Component &component = components[c];
            for (int by = 0; by < component.v; ++by)
                for (int bx = 0; bx < component.h; ++bx) {
                    const int size = decodeSymbol(bits, dcTables[size_t(component.dcTable)]);
                    // With 8-bit samples a difference takes at most 11 bits; a larger size means
                    // damaged data.
                    if (size < 0 || size > 11)
                        return {};
                    int difference = 0;
                    if (size > 0) {
                        difference = bits.bits(size);
                        if (difference < 0)
                            return {};
                        // A leading zero bit marks a negative difference. For size 3, the bits 101
                        // stay 5, while 010 is 2, below 4, and becomes 2 - 7 = -5.
                        if (difference < 1 << (size - 1))
                            difference -= (1 << size) - 1;
                    }
                    predictions[c] += difference;
                    // Undoes the shift and the quantisation; the coefficient is 8 times the
                    // average, and samples are stored 128 lower. A prediction of 10 with low 1 and
                    // step 8 gives 160 / 8 + 128 = 148.
                    const float average =
                        float(predictions[c] * (1 << low) * quant[size_t(component.quant)][0]) / 8.0f + 128.0f;
                    // A block of a colour stored at a lower resolution covers
                    // several of the largest blocks.
                    const int spanX = maxH / component.h, spanY = maxV / component.v;
                    // With maxH 2 and a component of h 1, the block of unit 3 starts at x0 = 6 and
                    // fills columns 6 and 7.
                    const int x0 = (unitX * component.h + bx) * spanX, y0 = (unitY * component.v + by) * spanY;
                    for (int y = y0; y < y0 + spanY; ++y)
                        for (int x = x0; x < x0 + spanX; ++x)
                            averages[c][size_t(y) * size_t(blocksAcross) + size_t(x)] = average;
                }
        }
    }
    QImage coarse((width + 7) / 8, (height + 7) / 8, QImage::Format_RGB32);
    if (coarse.isNull())
        return coarse;
    for (int y = 0; y < coarse.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(coarse.scanLine(y));
        for (int x = 0; x < coarse.width(); ++x) {
            // The grid can be wider than the image because of the padding blocks, so rows are
            // stepped by blocksAcross and not by the image's width.
            const size_t i = size_t(y) * size_t(blocksAcross) + size_t(x);
            const float luma = averages[0][i];
            if (single) {
                line[x] = qRgb(clamp(luma), clamp(luma), clamp(luma));
                continue;
            }
            // The 128 was added to every component above, but colour differences are centred on
            // zero.
            const float cb = averages[1][i] - 128.0f, cr = averages[2][i] - 128.0f;
            line[x] =
                qRgb(clamp(luma + 1.402 * cr), clamp(luma - 0.344136 * cb - 0.714136 * cr), clamp(luma + 1.772 * cb));
        }
    }
    return coarse;
}

} // namespace JpegFirstScan
