#pragma once
// Picture files made in code for the loading tests: ordinary ones, damaged
// ones and the known decoder bombs. Each is small on disk.
#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>
#include <zlib.h>

namespace HostileFiles {

inline QByteArray encoded(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

inline QImage photo(int width = 320, int height = 240)
{
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x * 255 / width, y * 255 / height, (x ^ y) & 255));
    return image;
}

inline QByteArray pngChunk(const char *type, const QByteArray &data)
{
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += QByteArray(type, 4) + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(quint32(crc32(crc32(0, reinterpret_cast<const Bytef *>(type), 4),
                                        reinterpret_cast<const Bytef *>(data.constData()), uInt(data.size()))),
                          crc.data());
    return chunk + crc;
}

inline QByteArray pngHeader(quint32 width, quint32 height, int bitDepth)
{
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(width, ihdr.data());
    qToBigEndian<quint32>(height, ihdr.data() + 4);
    ihdr[8] = char(bitDepth);
    ihdr[9] = 2; // truecolour
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr);
}

// A black width x height PNG whose pixel data compresses a thousandfold.
inline QByteArray zlibBombPng(int width, int height)
{
    z_stream stream{};
    deflateInit(&stream, 9);
    const QByteArray row(1 + 3 * width, '\0'); // filter byte and black pixels
    QByteArray out;
    QByteArray chunk(1 << 16, '\0');
    for (int y = 0; y <= height; ++y) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(row.constData()));
        stream.avail_in = y < height ? uInt(row.size()) : 0;
        const int flush = y < height ? Z_NO_FLUSH : Z_FINISH;
        do {
            stream.next_out = reinterpret_cast<Bytef *>(chunk.data());
            stream.avail_out = uInt(chunk.size());
            deflate(&stream, flush);
            out.append(chunk.constData(), chunk.size() - stream.avail_out);
        } while (stream.avail_out == 0);
    }
    deflateEnd(&stream);
    return pngHeader(quint32(width), quint32(height), 8) + pngChunk("IDAT", out) + pngChunk("IEND", {});
}

// A PNG whose text block claims two gigabytes, which the decoder would reserve.
inline QByteArray pngWithGiantChunk()
{
    QByteArray bytes = pngHeader(16, 16, 8);
    QByteArray claim(4, '\0');
    qToBigEndian<quint32>(0x7fffffff, claim.data());
    return bytes + claim + "zTXt" + QByteArray(30, 'a');
}

// A progressive JPEG whose last scan is repeated until it has scans scans.
inline QByteArray jpegWithScans(int scans)
{
    const QByteArray progressive = encoded(photo(64, 64), "jpeg", true);
    const qsizetype lastScan = progressive.lastIndexOf("\xff\xda");
    const qsizetype end = progressive.lastIndexOf("\xff\xd9");
    const QByteArray scan = progressive.mid(lastScan, end - lastScan);
    QByteArray bytes = progressive.left(end);
    const int present = int(progressive.count("\xff\xda"));
    for (int i = present; i < scans; ++i)
        bytes += scan;
    return bytes + "\xff\xd9";
}

inline QByteArray bmpHeader(qint32 width, qint32 height)
{
    QByteArray bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    qToLittleEndian<quint32>(54, bytes.data() + 10);
    qToLittleEndian<quint32>(40, bytes.data() + 14);
    qToLittleEndian<qint32>(width, bytes.data() + 18);
    qToLittleEndian<qint32>(height, bytes.data() + 22);
    qToLittleEndian<quint16>(1, bytes.data() + 26);
    qToLittleEndian<quint16>(24, bytes.data() + 28);
    return bytes + QByteArray(64, '\x7f');
}

// A GIF of the picture's grey levels, one frame, its rows stored in order or,
// when interlaced, in the four passes of an interlaced GIF. Qt writes no
// GIF, so it is packed here: every pixel a literal 9-bit code, the code
// table cleared before it grows.
inline QByteArray gif(const QImage &picture, bool interlaced = false)
{
    const int width = picture.width(), height = picture.height();
    QByteArray bytes = QByteArray::fromHex("474946383961") + QByteArray(7, '\0');
    qToLittleEndian<quint16>(quint16(width), bytes.data() + 6);
    qToLittleEndian<quint16>(quint16(height), bytes.data() + 8);
    bytes[10] = char(0xf7); // a global table of 256 colours
    for (int i = 0; i < 256; ++i)
        bytes += QByteArray(3, char(i));
    QByteArray descriptor(10, '\0');
    descriptor[0] = 0x2c;
    qToLittleEndian<quint16>(quint16(width), descriptor.data() + 5);
    qToLittleEndian<quint16>(quint16(height), descriptor.data() + 7);
    if (interlaced)
        descriptor[9] = 0x40;
    bytes += descriptor + QByteArray(1, char(8));
    QList<int> rows;
    for (const auto &[first, step] :
         interlaced ? QList<std::pair<int, int>>{{0, 8}, {4, 8}, {2, 4}, {1, 2}} : QList<std::pair<int, int>>{{0, 1}})
        for (int y = first; y < height; y += step)
            rows << y;

    QByteArray packed;
    quint32 bits = 0;
    int count = 0;
    const auto put = [&](int code) {
        bits |= quint32(code) << count;
        for (count += 9; count >= 8; count -= 8, bits >>= 8)
            packed += char(bits & 0xff);
    };
    int sinceClear = 0;
    for (const int y : rows)
        for (int x = 0; x < width; ++x) {
            if (sinceClear++ % 200 == 0)
                put(256);
            put(qGray(picture.pixel(x, y)));
        }
    put(257);
    if (count > 0)
        packed += char(bits & 0xff);
    for (qsizetype at = 0; at < packed.size(); at += 255) {
        const QByteArray block = packed.mid(at, 255);
        bytes += char(block.size()) + block;
    }
    return bytes + QByteArray("\x00\x3b", 2);
}

inline QByteArray gifWithScreen(quint16 width, quint16 height)
{
    QByteArray bytes = QByteArray::fromHex("474946383961") + QByteArray(4, '\0');
    qToLittleEndian<quint16>(width, bytes.data() + 6);
    qToLittleEndian<quint16>(height, bytes.data() + 8);
    // Two-colour table, one 1 x 1 frame, trailer.
    return bytes + QByteArray::fromHex("800000ff000000000021f90401000000002c00000000010001000002024401003b");
}

// A JPEG that says, in its EXIF data, how it is to be turned for showing
// (1 upright, 6 a quarter turn clockwise, 8 a quarter turn anticlockwise).
inline QByteArray jpegWithOrientation(const QImage &picture, int orientation)
{
    QByteArray exif = QByteArray::fromHex("ffe10022") + QByteArray("Exif\0\0", 6) +
                      QByteArray::fromHex("49492a0008000000"
                                          "0100"
                                          "120103000100000000000000"
                                          "00000000");
    exif[6 + 4 + 8 + 2 + 8] = char(orientation);
    const QByteArray plain = encoded(picture, "jpeg");
    return plain.left(2) + exif + plain.mid(2);
}

// picture as an 8-bit truecolour PNG stored in the seven interlaced passes,
// each row unfiltered.
inline QByteArray interlacedPng(const QImage &picture)
{
    struct Pass {
        int x, y, dx, dy;
    };
    const Pass passes[] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                           {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    QByteArray raw;
    for (const Pass &pass : passes) {
        if (pass.x >= picture.width())
            continue;
        for (int y = pass.y; y < picture.height(); y += pass.dy) {
            raw += char(0);
            for (int x = pass.x; x < picture.width(); x += pass.dx) {
                const QRgb pixel = picture.pixel(x, y);
                raw += char(qRed(pixel));
                raw += char(qGreen(pixel));
                raw += char(qBlue(pixel));
            }
        }
    }
    QByteArray packed(int(compressBound(uLong(raw.size()))), '\0');
    uLongf packedSize = uLongf(packed.size());
    compress(reinterpret_cast<Bytef *>(packed.data()), &packedSize, reinterpret_cast<const Bytef *>(raw.constData()),
             uLong(raw.size()));
    packed.resize(qsizetype(packedSize));
    QByteArray ihdr(13, '\0');
    qToBigEndian<quint32>(quint32(picture.width()), ihdr.data());
    qToBigEndian<quint32>(quint32(picture.height()), ihdr.data() + 4);
    ihdr[8] = 8;
    ihdr[9] = 2;  // truecolour
    ihdr[12] = 1; // Adam7
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", ihdr) + pngChunk("IDAT", packed) +
           pngChunk("IEND", {});
}

// The first bytes of data, as a file cut short.
// A gzip stream of text followed by mebibytes of spaces: a small file that unpacks to much.
inline QByteArray paddedGzip(const QByteArray &text, int mebibytes)
{
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_SPEED, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    QByteArray out;
    const QByteArray spaces(1024 * 1024, ' ');
    const auto feed = [&](const QByteArray &in, int flush) {
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(in.constData()));
        stream.avail_in = uInt(in.size());
        do {
            char chunk[65536];
            stream.next_out = reinterpret_cast<Bytef *>(chunk);
            stream.avail_out = sizeof chunk;
            deflate(&stream, flush);
            out.append(chunk, qsizetype(sizeof chunk - stream.avail_out));
        } while (stream.avail_out == 0);
    };
    feed(text, Z_NO_FLUSH);
    for (int n = 0; n < mebibytes; ++n)
        feed(spaces, n + 1 == mebibytes ? Z_FINISH : Z_NO_FLUSH);
    deflateEnd(&stream);
    return out;
}

inline QByteArray truncated(const QByteArray &data, double part)
{
    return data.left(qsizetype(data.size() * part));
}

} // namespace HostileFiles
