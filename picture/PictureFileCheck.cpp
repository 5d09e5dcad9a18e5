/*
 * Recognises a picture file by its first bytes and walks its blocks without decoding a pixel, to
 * fill an Inspection. inspect() works on bytes in memory and inspectInPlace() on an open file;
 * both share the BMP and PNG walkers, the PNG one through a small byte source that hides where the
 * bytes lie. The walkers move an offset by lengths the file itself states, so they test those
 * against the file's size. The loader refuses a file on refusal, holds claimedSize and
 * decodedBytesPerPixel to its limits before decoding, and reports an incomplete file as damaged.
 */
#include "picture/PictureFileCheck.h"

#include "picture/HeifDecoder.h"
#include "picture/TiffDecoder.h"
#include "picture/WebpDecoder.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QIODevice>

#include <cstring>

namespace PictureFileCheck {

namespace {

// Has no range check: the caller makes sure that at + bytes lies within b, and that bytes is at
// most 4. The bytes 01 02 give 0x0102, or 258; the cast to quint8 keeps bytes from 0x80 up from
// turning negative.
quint32 bigEndian(const QByteArray &b, qsizetype at, int bytes)
{
    quint32 value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | quint8(b[at + i]);
    return value;
}

// Walks from the last byte down, so the same bytes 01 02 give 0x0201, or 513. The caller checks
// the range here too.
quint32 littleEndian(const QByteArray &b, qsizetype at, int bytes)
{
    quint32 value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = value << 8 | quint8(b[at + i]);
    return value;
}

// The three values left out lie in the same range but are no frame headers: 0xC4 defines Huffman
// tables, 0xC8 is reserved and 0xCC sets arithmetic coding conditions. Reading a size from one of
// them would give nonsense.
bool isStartOfFrame(quint8 marker)
{
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The end of a scan's entropy-coded data: the next marker that is neither a
// stuffed 0xFF 0x00 nor a restart marker; -1 when the file ends first.
qsizetype endOfScan(const QByteArray &b, qsizetype at)
{
    const char *data = b.constData();
    while (at < b.size()) {
        const void *found = std::memchr(data + at, 0xFF, size_t(b.size() - at));
        if (!found)
            return -1;
        at = static_cast<const char *>(found) - data;
        if (at + 1 >= b.size())
            return -1;
        const quint8 next = quint8(b[at + 1]);
        if (next != 0x00 && next != 0xFF && !(next >= 0xD0 && next <= 0xD7))
            return at;
        // After 0xFF 0xFF only one byte is skipped, as the second 0xFF may itself begin the
        // marker: in FF FF D9 the search moves from 0 to 1 and returns 1. A stuffed zero or a
        // restart marker is passed whole.
        at += next == 0xFF ? 1 : 2;
    }
    return -1;
}

void inspectJpeg(const QByteArray &b, Inspection &result)
{
    int scans = 0;
    qsizetype at = 2;
    for (;;) {
        while (at < b.size() && quint8(b[at]) == 0xFF && at + 1 < b.size() && quint8(b[at + 1]) == 0xFF)
            ++at; // fill bytes
        if (at + 1 >= b.size() || quint8(b[at]) != 0xFF) {
            result.incomplete = true;
            break;
        }
        const quint8 marker = quint8(b[at + 1]);
        at += 2;
        if (marker == 0xD9)
            break; // end of image
        // These markers stand alone, with no length after them; reading one would take the next
        // marker for a length.
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (at + 2 > b.size()) {
            result.incomplete = true;
            break;
        }
        const qsizetype length = bigEndian(b, at, 2);
        // The length counts its own two bytes, so less than 2 cannot be right, and the whole
        // segment must lie in the file.
        if (length < 2 || at + length > b.size()) {
            result.incomplete = true;
            break;
        }
        // Past the length and the precision byte come the height and then the width, which is why
        // the offsets are swapped. A length of at least 7 covers both fields. The first frame
        // header that gives a valid size wins.
        if (isStartOfFrame(marker) && !result.claimedSize.isValid() && length >= 7)
            result.claimedSize = QSize(int(bigEndian(b, at + 5, 2)), int(bigEndian(b, at + 3, 2)));
        at += length;
        if (marker == 0xDA) {
            // Counted before the scan's data is searched, so scan 201 ends the walk at once, with
            // the size found so far kept in result.
            if (++scans > MaxJpegScans) {
                result.refusal = QCoreApplication::translate("PictureFileCheck",
                                                             "Dit JPEG-bestand bestaat uit meer dan %1 lagen; "
                                                             "zo'n bestand kan Vellora niet in redelijke tijd lezen.")
                                     .arg(MaxJpegScans);
                return;
            }
            at = endOfScan(b, at);
            if (at < 0) {
                result.incomplete = true;
                break;
            }
        }
    }
}

} // namespace

bool sequentialJpeg(const QByteArray &head)
{
    if (head.size() < 4 || quint8(head[0]) != 0xFF || quint8(head[1]) != 0xD8)
        return false;
    qsizetype at = 2;
    while (at + 4 <= head.size()) {
        if (quint8(head[at]) != 0xFF)
            return false;
        const quint8 marker = quint8(head[at + 1]);
        if (marker == 0xFF) {
            ++at; // fill byte
            continue;
        }
        if (isStartOfFrame(marker))
            return marker == 0xC0 || marker == 0xC1;
        if (marker == 0xDA || marker == 0xD9)
            return false; // a scan before any frame header
        // A stated length may carry at past the end of head; the loop condition then ends the walk
        // with false. Even a length of 0 moves on by two bytes, so the loop ends.
        at += 2 + bigEndian(head, at + 2, 2);
    }
    return false;
}

namespace {

// The file's bytes where the checks ask for them: in memory, or read from
// the file at that place, so that a PNG's blocks can be walked without
// reading their contents.
struct MemoryBytes {
    const QByteArray &b;
    qint64 size() const { return b.size(); }
    QByteArray read(qint64 at, int count) const { return b.mid(at, count); }
};

struct FileBytes {
    QIODevice &file;
    qint64 size() const { return file.size(); }
    // A failed seek or read gives fewer bytes than asked, which is why inspectPng tests the size
    // of what it gets before looking into it.
    QByteArray read(qint64 at, int count) const { return file.seek(at) ? file.read(count) : QByteArray(); }
};

template <typename Bytes> void inspectPng(const Bytes &b, Inspection &result)
{
    qint64 at = 8;
    for (;;) {
        // A block takes 12 bytes besides its contents: length and type before them, a checksum
        // after.
        if (at + 12 > b.size()) {
            result.incomplete = true;
            return;
        }
        const QByteArray head = b.read(at, 8);
        if (head.size() < 8) {
            result.incomplete = true;
            return;
        }
        const quint32 length = bigEndian(head, 0, 4);
        const QByteArray type = head.mid(4, 4);
        // The decoder takes a whole block into memory before it looks at it,
        // except the picture data, which it reads as it goes: a block that
        // claims more than the file holds is a trap, or a file cut short.
        if (length > 0x7fffffffu || (length > quint64(b.size()) && type != "IDAT")) {
            result.refusal = QCoreApplication::translate("PictureFileCheck",
                                                         "Dit PNG-bestand is beschadigd: een blok erin is volgens het "
                                                         "bestand %1 bytes groot, groter dan het hele bestand.")
                                 .arg(length);
            return;
        }
        // An IDAT block too long for the file ends up here as incomplete, not refused. In a file
        // of 1000 bytes, one at 33 that claims 5000 is a file cut short; another type claiming as
        // much was refused above.
        if (at + 12 + qint64(length) > b.size()) {
            result.incomplete = true;
            return;
        }
        if (type == "IHDR" && length >= 13) {
            const QByteArray header = b.read(at + 8, 13);
            if (header.size() == 13) {
                // A claim above INT_MAX is capped, as it would turn negative as an int, make the
                // size invalid and so slip past the loader's size limit.
                result.claimedSize = QSize(int(qMin<quint32>(bigEndian(header, 0, 4), INT_MAX)),
                                           int(qMin<quint32>(bigEndian(header, 4, 4), INT_MAX)));
                if (quint8(header[8]) == 16)
                    result.decodedBytesPerPixel = 8;
            }
        }
        if (type == "IEND")
            return;
        // The sum 12 + length is made in 32 bits; the limit of 0x7fffffff above keeps it from
        // wrapping round.
        at += 12 + length;
    }
}

// Skips a run of GIF sub-blocks; -1 when the file ends first.
qsizetype skipSubBlocks(const QByteArray &b, qsizetype at)
{
    // Each sub-block is a size byte and that many bytes; size 0 ends the run, and the offset just
    // after it is returned. A start already past the end gives -1, so callers need not test for
    // that first.
    while (at < b.size()) {
        const int size = quint8(b[at]);
        at += 1 + size;
        if (size == 0)
            return at <= b.size() ? at : -1;
    }
    return -1;
}

void inspectGif(const QByteArray &b, Inspection &result)
{
    if (b.size() < 13) {
        result.incomplete = true;
        return;
    }
    int width = int(littleEndian(b, 6, 2)), height = int(littleEndian(b, 8, 2));
    qsizetype at = 13;
    // The low three bits give the colour table's length: 7 means 2 << 7 = 256 colours of three
    // bytes, 768 in all.
    if (quint8(b[10]) & 0x80)
        at += 3 * (2 << (quint8(b[10]) & 7));
    for (;;) {
        if (at >= b.size()) {
            result.incomplete = true;
            break;
        }
        const quint8 block = quint8(b[at]);
        if (block == 0x3B)
            break; // trailer
        if (block == 0x21 && at + 2 <= b.size()) {
            at = skipSubBlocks(b, at + 2);
        } else if (block == 0x2C && at + 10 <= b.size()) {
            // A frame may reach past the logical screen; the decoder then makes room for it.
            width = qMax(width, int(littleEndian(b, at + 1, 2) + littleEndian(b, at + 5, 2)));
            // On a screen 100 high, a frame 50 high placed at 80 makes the claimed height 130.
            height = qMax(height, int(littleEndian(b, at + 3, 2) + littleEndian(b, at + 7, 2)));
            const quint8 flags = quint8(b[at + 9]);
            at += 10;
            if (flags & 0x80)
                at += 3 * (2 << (flags & 7));
            at = skipSubBlocks(b, at + 1); // past the LZW code size
        } else {
            result.incomplete = true;
            break;
        }
        if (at < 0) {
            result.incomplete = true;
            break;
        }
    }
    // Set for an incomplete file as well, so that its size is still held to the limits.
    result.claimedSize = QSize(width, height);
}

// b holds at least the headers; fileSize is the whole file's.
void inspectBmp(const QByteArray &b, qint64 fileSize, Inspection &result)
{
    if (b.size() < 26) {
        result.incomplete = true;
        return;
    }
    const quint32 headerSize = littleEndian(b, 14, 4);
    if (headerSize == 12) {
        result.claimedSize = QSize(int(littleEndian(b, 18, 2)), int(littleEndian(b, 20, 2)));
        return;
    }
    // Too short for the fields up to the compression at 30: the size stays invalid and nothing is
    // marked.
    if (b.size() < 34)
        return;
    const qint64 width = qint32(littleEndian(b, 18, 4));
    // A negative height means rows stored from the top down. It is widened before qAbs, since
    // -2^31 has no positive counterpart in 32 bits.
    const qint64 height = qAbs(qint64(qint32(littleEndian(b, 22, 4))));
    result.claimedSize = QSize(int(qMin<qint64>(qAbs(width), INT_MAX)), int(qMin<qint64>(height, INT_MAX)));
    const int bitsPerPixel = int(littleEndian(b, 28, 2));
    const quint32 compression = littleEndian(b, 30, 4);
    const qint64 pixelData = littleEndian(b, 10, 4);
    if (compression == 0 && bitsPerPixel > 0) {
        // Rows of up to 2^31 pixels of up to 65535 bits: their product would
        // overflow, so the rows the file has room for are counted instead.
        const qint64 stride = (qAbs(width) * bitsPerPixel + 31) / 32 * 4;
        // Rows are padded to four bytes: 10 pixels of 24 bits take 32. With pixel data at 54 in a
        // file of 1000 bytes there is room for 946 / 32 = 29 rows, so a height of 30 is
        // incomplete.
        result.incomplete = pixelData > fileSize || (stride > 0 && height > (fileSize - pixelData) / stride);
    }
}

} // namespace

// Bytes that match no format leave the result at its defaults, with an empty format and an invalid
// size. For WebP, HEIF and TIFF only the size is looked up; incomplete stays false.
Inspection inspect(const QByteArray &bytes)
{
    Inspection result;
    if (bytes.startsWith("\xFF\xD8")) {
        result.format = "jpeg";
        inspectJpeg(bytes, result);
    } else if (bytes.startsWith("\x89PNG\r\n\x1A\n")) {
        result.format = "png";
        inspectPng(MemoryBytes{bytes}, result);
    } else if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a")) {
        result.format = "gif";
        inspectGif(bytes, result);
    } else if (bytes.startsWith("BM")) {
        result.format = "bmp";
        inspectBmp(bytes, bytes.size(), result);
    } else if (WebpDecoder::isWebp(bytes)) {
        result.format = "webp";
        result.claimedSize = WebpDecoder::claimedSize(bytes);
    } else if (HeifDecoder::isHeif(bytes)) {
        result.format = "heif";
        result.claimedSize = HeifDecoder::claimedSize(bytes);
        // The decoder's planes and its row of three bytes a pixel, then the picture's four.
        result.decodedBytesPerPixel = 3;
    } else if (TiffDecoder::isTiff(bytes)) {
        result.format = "tiff";
        QBuffer file;
        file.setData(bytes);
        if (file.open(QIODevice::ReadOnly))
            result.claimedSize = TiffDecoder::claimedSize(file);
    }
    return result;
}

bool inspectableInPlace(const QByteArray &head)
{
    // Keep this in step with the branches of inspectInPlace: a format let through here but not
    // handled there would come back without format or size.
    return head.startsWith("BM") || head.startsWith("\x89PNG\r\n\x1A\n") || TiffDecoder::isTiff(head);
}

Inspection inspectInPlace(QIODevice &file)
{
    Inspection result;
    const QByteArray head = FileBytes{file}.read(0, HeaderBytes);
    if (head.startsWith("BM")) {
        result.format = "bmp";
        inspectBmp(head, file.size(), result);
    } else if (head.startsWith("\x89PNG\r\n\x1A\n")) {
        result.format = "png";
        inspectPng(FileBytes{file}, result);
    } else if (TiffDecoder::isTiff(head)) {
        result.format = "tiff";
        result.claimedSize = TiffDecoder::claimedSize(file);
    }
    // The loader next hands this same device to a QImageReader, which reads from the current
    // position.
    file.seek(0);
    return result;
}

} // namespace PictureFileCheck
