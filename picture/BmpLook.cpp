/*
 * Checks a BMP's headers against the file's length, then seeks to each wanted row and reads just
 * its left part, so the work grows with the wanted size, not the picture's. The headers are only
 * peeked at, but reading rows moves the file's position.
 */
#include "picture/BmpLook.h"

#include <QtEndian>

namespace BmpLook {

namespace {

constexpr int FileHeaderBytes = 14;
constexpr int InfoHeaderBytes = 40;

template <typename T> T at(const uchar *header, int offset)
{
    // The offset need not be aligned for T: the 32-bit width sits at byte 18.
    return qFromLittleEndian<T>(header + offset);
}

} // namespace

QImage topLeft(QIODevice &file, QSize wanted, QSize &size)
{
    uchar header[FileHeaderBytes + InfoHeaderBytes];
    if (file.peek(reinterpret_cast<char *>(header), sizeof header) != qint64(sizeof header) || header[0] != 'B' ||
        header[1] != 'M' || at<quint32>(header, 14) < InfoHeaderBytes)
        return {};
    const qint64 pixelData = at<quint32>(header, 10);
    const qint32 width = at<qint32>(header, 18);
    const qint32 storedHeight = at<qint32>(header, 22);
    const int bitsPerPixel = at<quint16>(header, 28);
    const quint32 compression = at<quint32>(header, 30);
    // Rows run bottom up, unless the height is negative.
    const bool bottomUp = storedHeight > 0;
    // Widened first, as the lowest 32-bit value has no positive counterpart.
    const qint64 height = qAbs(qint64(storedHeight));
    if (at<quint16>(header, 26) != 1 || compression != 0 || (bitsPerPixel != 24 && bitsPerPixel != 32) ||
        width <= wanted.width() || height <= wanted.height() || height > INT_MAX)
        return {};
    // Counted in rows, as a product of a claimed width and height can overflow.
    const qint64 stride = (qint64(width) * bitsPerPixel + 31) / 32 * 4;
    // Stored rows are padded to four bytes: five 24-bit pixels fill 15 bytes but take 16.
    if (pixelData < FileHeaderBytes + InfoHeaderBytes || pixelData > file.size() ||
        height > (file.size() - pixelData) / stride)
        return {};
    // Set before the rows are read, so a failed read returns a null image with size already filled
    // in.
    size = QSize(width, int(height));

    const int bytesPerPixel = bitsPerPixel / 8;
    QImage part(wanted, QImage::Format_RGB32);
    QByteArray row(wanted.width() * bytesPerPixel, Qt::Uninitialized);
    for (int y = 0; y < wanted.height(); ++y) {
        // Of 100 rows stored bottom up, y = 0 is stored row 99.
        const qint64 stored = bottomUp ? height - 1 - y : y;
        if (!file.seek(pixelData + stored * stride) || file.read(row.data(), row.size()) != row.size())
            return {};
        const auto *from = reinterpret_cast<const uchar *>(row.constData());
        auto *to = reinterpret_cast<QRgb *>(part.scanLine(y));
        // Bytes run blue, green, red; a 32-bit pixel's fourth is skipped.
        for (int x = 0; x < wanted.width(); ++x, from += bytesPerPixel)
            to[x] = qRgb(from[2], from[1], from[0]);
    }
    return part;
}

} // namespace BmpLook
