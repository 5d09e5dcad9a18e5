#include "picture/HeifBoxes.h"

#include "picture/CodedPictureSize.h"

#include <QtEndian>

#include <algorithm>
#include <climits>
#include <map>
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

// The boxes of the file's meta box that tell of its items.
struct Meta {
    std::vector<Box> boxes;
    quint32 primary = 0;
    bool hasPrimary = false;
};

Meta metaOf(const QByteArray &file)
{
    Meta meta;
    const std::optional<Box> box = find(boxesIn(file, 0, file.size()), "meta");
    if (!box || box->contents + 4 > box->end)
        return meta;
    meta.boxes = boxesIn(file, box->contents + 4, box->end); // after version and flags
    const std::optional<Box> pitm = find(meta.boxes, "pitm");
    if (!pitm || pitm->contents + 6 > pitm->end)
        return meta;
    const bool wideItem = file[pitm->contents] != 0;
    if (wideItem && pitm->contents + 8 > pitm->end)
        return meta;
    meta.primary = wideItem ? big32(file, pitm->contents + 4) : big16(file, pitm->contents + 4);
    meta.hasPrimary = true;
    return meta;
}

// The property boxes, in the order they are numbered from 1.
std::vector<Box> propertiesOf(const QByteArray &file, const Meta &meta)
{
    const std::optional<Box> iprp = find(meta.boxes, "iprp");
    if (!iprp)
        return {};
    const std::optional<Box> ipco = find(boxesIn(file, iprp->contents, iprp->end), "ipco");
    if (!ipco)
        return {};
    return boxesIn(file, ipco->contents, ipco->end);
}

// The bytes a field of count bytes takes as number() reads it.
int fieldBytes(int count)
{
    return count == 2 || count == 4 || count == 8 ? count : 0;
}

// Reads count bytes (0, 2, 4 or 8) as a big-endian number, moving on. A
// field of another size reads as 0 and takes no bytes, as libheif reads
// it: the sizes must be what libheif will decode, not what the file should say.
std::optional<quint64> number(const QByteArray &bytes, qsizetype &at, qsizetype end, int count)
{
    if (count != 0 && count != 2 && count != 4 && count != 8)
        return 0;
    if (at + count > end)
        return std::nullopt;
    quint64 value = 0;
    for (int i = 0; i < count; ++i)
        value = value << 8 | uchar(bytes[at + i]);
    at += count;
    return value;
}

// The type of each item (hvc1, av01, grid, ...) as its infe box names it.
std::map<quint32, QByteArray> itemTypes(const QByteArray &file, const Meta &meta)
{
    std::map<quint32, QByteArray> types;
    const std::optional<Box> iinf = find(meta.boxes, "iinf");
    if (!iinf || iinf->contents + 4 > iinf->end)
        return types;
    const qsizetype entriesAt = iinf->contents + (file[iinf->contents] == 0 ? 6 : 8);
    for (const Box &infe : boxesIn(file, entriesAt, iinf->end)) {
        if (infe.type != "infe" || infe.contents + 4 > infe.end)
            continue;
        const int version = file[infe.contents];
        qsizetype at = infe.contents + 4;
        if (version < 2)
            continue;
        const std::optional<quint64> id = number(file, at, infe.end, version == 2 ? 2 : 4);
        if (!id || at + 6 > infe.end)
            continue;
        types[quint32(*id)] = file.mid(at + 2, 4); // after the protection index
    }
    return types;
}

// The first part of an item's data, as its iloc box places it: in the file,
// or in the meta box's idat. Empty when it cannot be found.
QByteArray itemData(const QByteArray &file, const Meta &meta, quint32 item, qsizetype atMost)
{
    const std::optional<Box> iloc = find(meta.boxes, "iloc");
    if (!iloc || iloc->contents + 8 > iloc->end)
        return {};
    const int version = file[iloc->contents];
    const uchar sizes = uchar(file[iloc->contents + 4]);
    const uchar more = uchar(file[iloc->contents + 5]);
    const int offsetSize = sizes >> 4, lengthSize = sizes & 0xf, baseSize = more >> 4;
    // libheif reads an extent's index only in version 2, not in version 1
    // as the format has it; its reading decides what is decoded.
    const int indexSize = version == 2 ? more & 0xf : 0;
    qsizetype at = iloc->contents + 6;
    const std::optional<quint64> count = number(file, at, iloc->end, version < 2 ? 2 : 4);
    if (!count || version > 2)
        return {};
    for (quint64 i = 0; i < *count; ++i) {
        const std::optional<quint64> id = number(file, at, iloc->end, version < 2 ? 2 : 4);
        int method = 0;
        if (version >= 1) {
            const std::optional<quint64> field = number(file, at, iloc->end, 2);
            if (!field)
                return {};
            method = int(*field & 0xf);
        }
        const std::optional<quint64> reference = number(file, at, iloc->end, 2);
        const std::optional<quint64> base = number(file, at, iloc->end, baseSize);
        const std::optional<quint64> extents = number(file, at, iloc->end, 2);
        if (!id || !reference || !base || !extents)
            return {};
        // Extents of no bytes at all would all be the same one.
        const quint64 extentBytes = quint64(fieldBytes(indexSize) + fieldBytes(offsetSize) + fieldBytes(lengthSize));
        const quint64 extentCount = extentBytes == 0 ? std::min<quint64>(*extents, 1) : *extents;
        for (quint64 e = 0; e < extentCount; ++e) {
            const std::optional<quint64> index = number(file, at, iloc->end, indexSize);
            const std::optional<quint64> offset = number(file, at, iloc->end, offsetSize);
            const std::optional<quint64> length = number(file, at, iloc->end, lengthSize);
            if (!index || !offset || !length)
                return {};
            if (*id != item || e != 0)
                continue;
            qsizetype from = 0, to = file.size();
            if (method == 1) {
                const std::optional<Box> idat = find(meta.boxes, "idat");
                if (!idat)
                    return {};
                from = idat->contents;
                to = idat->end;
            } else if (method != 0) {
                return {};
            }
            const quint64 start = *base + *offset;
            if (start > quint64(to - from))
                return {};
            const quint64 available = quint64(to - from) - start;
            const quint64 wanted = *length == 0 ? available : std::min(*length, available);
            return file.mid(from + qsizetype(start), qsizetype(std::min<quint64>(wanted, quint64(atMost))));
        }
    }
    return {};
}

// The output size a grid or overlay item's data gives.
QSize derivedSize(const QByteArray &data, const QByteArray &type)
{
    // grid: version, flags, rows - 1, columns - 1; iovl: version, flags,
    // four fill values. Then width and height, of 32 bits where flags say so.
    const qsizetype sizeAt = type == "grid" ? 4 : 10;
    if (data.size() < 2)
        return {};
    const int fieldSize = (uchar(data[1]) & 1) ? 4 : 2;
    qsizetype at = sizeAt;
    const std::optional<quint64> width = number(data, at, data.size(), fieldSize);
    const std::optional<quint64> height = number(data, at, data.size(), fieldSize);
    if (!width || !height || *width == 0 || *height == 0 || *width > quint64(INT_MAX) || *height > quint64(INT_MAX))
        return {};
    return QSize(int(*width), int(*height));
}

} // namespace

bool primaryTurnsItself(const QByteArray &file)
{
    const Meta meta = metaOf(file);
    if (!meta.hasPrimary)
        return false;
    const quint32 primary = meta.primary;
    const std::vector<Box> properties = propertiesOf(file, meta);
    const std::optional<Box> iprp = find(meta.boxes, "iprp");
    if (!iprp)
        return false;
    for (const Box &ipma : boxesIn(file, iprp->contents, iprp->end)) {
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

QSize largestDeclaredSize(const QByteArray &file, bool *readWhole)
{
    if (readWhole)
        *readWhole = true;
    const Meta meta = metaOf(file);
    QSize largest;
    if (meta.hasPrimary) {
        // Every grid and overlay, the thumbnail's too; an AV1 item's data
        // may carry its own sequence header.
        constexpr qsizetype SequenceHeaderBytes = 4096;
        for (const auto &[item, kind] : itemTypes(file, meta)) {
            if (kind == "grid" || kind == "iovl") {
                const QSize derived = derivedSize(itemData(file, meta, item, 64), kind);
                if (!derived.isValid() && readWhole)
                    *readWhole = false;
                largest = CodedPictureSize::larger(largest, derived);
            }
            else if (kind == "av01")
                largest = CodedPictureSize::larger(largest,
                                 CodedPictureSize::ofAv1Obus(itemData(file, meta, item, SequenceHeaderBytes)));
        }
    }
    for (const Box &property : propertiesOf(file, meta)) {
        const QByteArray contents = file.mid(property.contents, property.end - property.contents);
        if (property.type == "hvcC")
            largest = CodedPictureSize::larger(largest, CodedPictureSize::ofHevcConfiguration(contents));
        else if (property.type == "av1C")
            largest = CodedPictureSize::larger(largest, CodedPictureSize::ofAv1Obus(contents.mid(4)));
    }
    return largest;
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
