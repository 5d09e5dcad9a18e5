#include "picture/HeifBoxes.h"

#include <QtEndian>

#include <optional>
#include <vector>

namespace HeifBoxes {

namespace {

// One box within [from, end) of bytes: its type and where its contents lie.
struct Box {
    QByteArray type;
    qsizetype contents;
    qsizetype end;
};

quint32 big32(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint32>(bytes.constData() + at);
}

quint16 big16(const QByteArray &bytes, qsizetype at)
{
    return qFromBigEndian<quint16>(bytes.constData() + at);
}

// The boxes one after another from from up to end.
std::vector<Box> boxesIn(const QByteArray &bytes, qsizetype from, qsizetype end)
{
    std::vector<Box> boxes;
    while (from + 8 <= end) {
        quint64 size = big32(bytes, from);
        qsizetype header = 8;
        if (size == 1) {
            if (from + 16 > end)
                break;
            size = qFromBigEndian<quint64>(bytes.constData() + from + 8);
            header = 16;
        } else if (size == 0) {
            size = quint64(end - from);
        }
        if (size < quint64(header) || size > quint64(end - from))
            break;
        boxes.push_back({bytes.mid(from + 4, 4), from + header, from + qsizetype(size)});
        from += qsizetype(size);
    }
    return boxes;
}

std::optional<Box> find(const std::vector<Box> &boxes, const char *type)
{
    for (const Box &box : boxes)
        if (box.type == type)
            return box;
    return std::nullopt;
}

} // namespace

bool primaryTurnsItself(const QByteArray &file)
{
    const std::optional<Box> meta = find(boxesIn(file, 0, file.size()), "meta");
    if (!meta || meta->contents + 4 > meta->end)
        return false;
    const std::vector<Box> inMeta = boxesIn(file, meta->contents + 4, meta->end); // after version and flags
    const std::optional<Box> pitm = find(inMeta, "pitm");
    const std::optional<Box> iprp = find(inMeta, "iprp");
    if (!pitm || !iprp || pitm->contents + 6 > pitm->end)
        return false;
    const bool wideItem = file[pitm->contents] != 0;
    if (wideItem && pitm->contents + 8 > pitm->end)
        return false;
    const quint32 primary = wideItem ? big32(file, pitm->contents + 4) : big16(file, pitm->contents + 4);
    const std::vector<Box> inIprp = boxesIn(file, iprp->contents, iprp->end);
    const std::optional<Box> ipco = find(inIprp, "ipco");
    if (!ipco)
        return false;
    // Properties are numbered from 1 in the order they stand.
    const std::vector<Box> properties = boxesIn(file, ipco->contents, ipco->end);
    for (const Box &ipma : inIprp) {
        if (ipma.type != "ipma" || ipma.contents + 8 > ipma.end)
            continue;
        const int version = file[ipma.contents];
        const bool wideIndex = file[ipma.contents + 3] & 1;
        const quint32 entries = big32(file, ipma.contents + 4);
        qsizetype at = ipma.contents + 8;
        for (quint32 e = 0; e < entries; ++e) {
            const qsizetype idBytes = version < 1 ? 2 : 4;
            if (at + idBytes + 1 > ipma.end)
                return false;
            const quint32 item = idBytes == 2 ? big16(file, at) : big32(file, at);
            const int count = uchar(file[at + idBytes]);
            at += idBytes + 1;
            const qsizetype indexBytes = wideIndex ? 2 : 1;
            if (at + count * indexBytes > ipma.end)
                return false;
            for (int a = 0; a < count; ++a, at += indexBytes) {
                const quint32 index = wideIndex ? big16(file, at) & 0x7fff : uchar(file[at]) & 0x7f;
                if (item == primary && index >= 1 && index <= properties.size() &&
                    (properties[index - 1].type == "irot" || properties[index - 1].type == "imir"))
                    return true;
            }
        }
    }
    return false;
}

int exifOrientation(const QByteArray &exif)
{
    if (exif.size() < 4)
        return 1;
    const quint32 headerAt = big32(exif, 0) + 4;
    if (headerAt > quint32(exif.size()) || exif.size() - qsizetype(headerAt) < 8)
        return 1;
    const QByteArray tiff = exif.mid(qsizetype(headerAt));
    const bool little = tiff.startsWith("II");
    if (!little && !tiff.startsWith("MM"))
        return 1;
    const auto read16 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint16>(tiff.constData() + at) : big16(tiff, at);
    };
    const auto read32 = [&](qsizetype at) {
        return little ? qFromLittleEndian<quint32>(tiff.constData() + at) : big32(tiff, at);
    };
    const quint32 ifd = read32(4);
    if (ifd > quint32(tiff.size()) - 2)
        return 1;
    const int entries = read16(qsizetype(ifd));
    for (int i = 0; i < entries; ++i) {
        const qsizetype entry = qsizetype(ifd) + 2 + 12 * qsizetype(i);
        if (entry + 12 > tiff.size())
            return 1;
        if (read16(entry) == 0x0112 && read16(entry + 2) == 3) { // Orientation, a SHORT
            const int orientation = read16(entry + 8);
            return orientation >= 1 && orientation <= 8 ? orientation : 1;
        }
    }
    return 1;
}

} // namespace HeifBoxes
