#include "picture/TiffDecoder.h"

#include "picture/CmykToSrgb.h"
#include "picture/JpegDecoder.h"
#include "picture/PictureMemory.h"
#include "picture/TurnedRows.h"

#include <QBuffer>
#include <QFile>
#include <tiffio.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <vector>

namespace TiffDecoder {

namespace {

constexpr int BandRows = 64;
// The most a band read through libtiff's RGBA reading may take.
constexpr qint64 MaxBandBytes = 64LL * 1024 * 1024;
// No single buffer libtiff makes for a strip or a tile may be larger: a
// file claiming more is a decompression bomb.
constexpr tmsize_t MaxLibraryBuffer = 256LL * 1024 * 1024;

// libtiff reads through these from the loader's device, which may be called off.
tsize_t readProc(thandle_t handle, tdata_t data, tsize_t size)
{
    auto *device = static_cast<QIODevice *>(handle);
    tsize_t done = 0;
    // A device may hand over less than was asked for, so reading goes on until the request is
    // filled. At the end of the file or on an error the count stays short, which libtiff takes as
    // a failed read.
    while (done < size) {
        const qint64 got = device->read(static_cast<char *>(data) + done, size - done);
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}

// The file is opened for reading, so there is nothing to write; 0 tells libtiff that no byte was
// taken.
tsize_t writeProc(thandle_t, tdata_t, tsize_t)
{
    return 0;
}

toff_t seekProc(thandle_t handle, toff_t offset, int whence)
{
    auto *device = static_cast<QIODevice *>(handle);
    qint64 target = qint64(offset);
    if (whence == SEEK_CUR)
        target += device->pos();
    else if (whence == SEEK_END)
        target += device->size();
    // A target before the start is refused here; -1 is how libtiff learns that a seek failed.
    if (target < 0 || !device->seek(target))
        return toff_t(-1);
    return toff_t(target);
}

// The device belongs to the caller, so closing the TIFF leaves it open.
int closeProc(thandle_t)
{
    return 0;
}

toff_t sizeProc(thandle_t handle)
{
    return toff_t(static_cast<QIODevice *>(handle)->size());
}

// A file the loader holds in memory is handed to libtiff whole, and so is
// a file read where it lies when it is opened to be mapped: libtiff 4.5
// reads uncompressed tiles correctly only from memory it may map.
int mapProc(thandle_t handle, tdata_t *base, toff_t *size)
{
    auto *device = static_cast<QIODevice *>(handle);
    if (auto *buffer = qobject_cast<QBuffer *>(device)) {
        *base = const_cast<char *>(buffer->data().constData());
        *size = toff_t(buffer->data().size());
        return 1;
    }
    auto *file = qobject_cast<QFile *>(device);
    uchar *mapped = file ? file->map(0, file->size()) : nullptr;
    if (!mapped)
        return 0;
    *base = mapped;
    *size = toff_t(file->size());
    return 1;
}

void unmapProc(thandle_t handle, tdata_t base, toff_t)
{
    if (auto *file = qobject_cast<QFile *>(static_cast<QIODevice *>(handle)))
        file->unmap(static_cast<uchar *>(base));
}

// Messages from libtiff stay out of the terminal; a warning marks the
// picture as damaged.
int quietError(TIFF *, void *, const char *, const char *, va_list)
{
    // Nonzero tells libtiff the message has been dealt with, so its global handler is not called
    // as well.
    return 1;
}

// userData is the bool passed to open, which therefore has to outlive the TIFF handle.
int noteWarning(TIFF *, void *userData, const char *, const char *, va_list)
{
    *static_cast<bool *>(userData) = true;
    return 1;
}

struct Closer {
    void operator()(TIFF *tiff) const { TIFFClose(tiff); }
};
using Tiff = std::unique_ptr<TIFF, Closer>;

// A file read where it lies is read as libtiff needs it, not mapped,
// unless mapped: what it has read of it then stays in memory.
Tiff open(QIODevice &device, bool &warned, bool mapped = false)
{
    if (!device.seek(0))
        return nullptr;
    const std::unique_ptr<TIFFOpenOptions, void (*)(TIFFOpenOptions *)> options(TIFFOpenOptionsAlloc(),
                                                                                TIFFOpenOptionsFree);
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetMaxSingleMemAlloc(options.get(), MaxLibraryBuffer);
    TIFFOpenOptionsSetErrorHandlerExtR(options.get(), quietError, nullptr);
    TIFFOpenOptionsSetWarningHandlerExtR(options.get(), noteWarning, &warned);
    const bool inMemory = qobject_cast<QBuffer *>(&device);
    return Tiff(TIFFClientOpenExt("picture", inMemory || mapped ? "r" : "rm", &device, readProc, writeProc, seekProc, closeProc, sizeProc, mapProc,
                                  unmapProc, options.get()));
}

// stored is the size before any turn. A default QSize is invalid, which is how pageOf reports
// missing tags.
struct Page {
    QSize stored;
    int orientation = ORIENTATION_TOPLEFT;
};

// The first page's stored size and orientation; an invalid size when the
// tags give none, or more pixels along a side than a picture can have.
Page pageOf(TIFF *tiff)
{
    Page page;
    uint32_t width = 0, height = 0;
    uint16_t orientation = ORIENTATION_TOPLEFT;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height) ||
        width == 0 || height == 0)
        return page;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_ORIENTATION, &orientation);
    constexpr uint32_t Largest = std::numeric_limits<int>::max();
    // The tags are unsigned 32-bit, and a direct cast could turn negative: 3000000000 becomes
    // 2147483647 here.
    page.stored = QSize(int(std::min(width, Largest)), int(std::min(height, Largest)));
    page.orientation = orientation;
    return page;
}

// One 16-bit sample to 8 bits, rounded.
inline int rounded8(uint16_t value)
{
    // Adding half the divisor rounds to nearest: 129 gives 65662 / 65535 = 1, where its high byte
    // alone would be 0. The largest product, 65535 * 255, still fits an int.
    return (int(value) * 255 + 32767) / 65535;
}

// Chooses the reader. Both grey kinds count, whether 0 stands for black or for white; a second
// sample, such as alpha, sends the page to the RGBA reader.
bool isSixteenBitGrey(TIFF *tiff)
{
    uint16_t bits = 0, samples = 0, photometric = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    return bits == 16 && samples == 1 && TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) &&
           (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE);
}

bool isEightBitCmyk(TIFF *tiff)
{
    uint16_t bits = 0, samples = 0, photometric = 0, planes = PLANARCONFIG_CONTIG, inkSet = INKSET_CMYK;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planes);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_INKSET, &inkSet);
    return bits == 8 && samples == 4 && planes == PLANARCONFIG_CONTIG && inkSet == INKSET_CMYK &&
           TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric) && photometric == PHOTOMETRIC_SEPARATED;
}

// The pixels as stored, pixelBytes each, strip by strip or tile by tile, a
// band of rows at a time; put(values, count, x, y) makes count of them the
// picture's from (x, y).
BandDecode readAsStored(TIFF *tiff, QImage &picture, int pixelBytes, const std::atomic_bool *cancelled,
                        const std::function<void(const uchar *, int, int, int)> &put,
                        const std::function<void(int)> &bandDone)
{
    const int width = picture.width(), height = picture.height();
    if (!TIFFIsTiled(tiff)) {
        std::vector<uchar> line(size_t(TIFFScanlineSize(tiff)) + size_t(pixelBytes));
        if (size_t(width) * size_t(pixelBytes) > line.size())
            return BandDecode::Failed;
        for (int y = 0; y < height; ++y) {
            if (y % BandRows == 0 && cancelled && cancelled->load())
                return BandDecode::Cancelled;
            if (TIFFReadScanline(tiff, line.data(), uint32_t(y), 0) < 0)
                return BandDecode::Failed;
            put(line.data(), width, 0, y);
            if ((y + 1) % BandRows == 0)
                bandDone(y + 1);
        }
        return BandDecode::Decoded;
    }
    uint32_t tileWidth = 0, tileHeight = 0;
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileHeight);
    const size_t tileRow = size_t(tileWidth) * size_t(pixelBytes);
    if (tileWidth == 0 || tileHeight == 0 || size_t(TIFFTileSize(tiff)) < tileRow * tileHeight)
        return BandDecode::Failed;
    std::vector<uchar> tile(tileRow * tileHeight);
    for (uint32_t top = 0; top < uint32_t(height); top += tileHeight) {
        if (cancelled && cancelled->load())
            return BandDecode::Cancelled;
        for (uint32_t left = 0; left < uint32_t(width); left += tileWidth) {
            if (TIFFReadTile(tiff, tile.data(), left, top, 0, 0) < 0)
                return BandDecode::Failed;
            const int count = int(std::min<uint32_t>(tileWidth, uint32_t(width) - left));
            for (uint32_t y = top; y < std::min<uint32_t>(top + tileHeight, uint32_t(height)); ++y)
                put(tile.data() + size_t(y - top) * tileRow, count, int(left), int(y));
        }
        bandDone(int(std::min<uint32_t>(top + tileHeight, uint32_t(height))));
    }
    return BandDecode::Decoded;
}

// 16-bit grey, which libtiff's RGBA reading cuts to its high byte instead
// of rounding.
BandDecode readSixteenBitGrey(TIFF *tiff, QImage &picture, const std::atomic_bool *cancelled,
                              const std::function<void(int)> &bandDone)
{
    uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    const int invert = photometric == PHOTOMETRIC_MINISWHITE ? 255 : 0;
    const auto put = [&](const uchar *stored, int count, int x, int y) {
        const auto *values = reinterpret_cast<const uint16_t *>(stored);
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y)) + x;
        for (int i = 0; i < count; ++i) {
            const int grey = rounded8(values[i]) ^ invert;
            row[i] = qRgb(grey, grey, grey);
        }
    };
    return readAsStored(tiff, picture, 2, cancelled, put, bandDone);
}

// 8-bit grey and RGB (with or without alpha, which is left out), the kinds
// nearly every scanner and editor writes: read as stored, so that a strip
// of many rows is unpacked once, from its start to its end, rather than
// once for each band of it as libtiff's RGBA reading does.
int eightBitSamples(TIFF *tiff)
{
    uint16_t bits = 0, samples = 0, photometric = 0, planes = PLANARCONFIG_CONTIG;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planes);
    if (bits != 8 || (planes != PLANARCONFIG_CONTIG && samples > 1) ||
        !TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric))
        return 0;
    const bool grey = (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE) && samples <= 2;
    const bool rgb = photometric == PHOTOMETRIC_RGB && (samples == 3 || samples == 4);
    return grey || rgb ? samples : 0;
}

BandDecode readEightBit(TIFF *tiff, QImage &picture, int samples, const std::atomic_bool *cancelled,
                        const std::function<void(int)> &bandDone)
{
    uint16_t photometric = PHOTOMETRIC_MINISBLACK;
    TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    const int invert = photometric == PHOTOMETRIC_MINISWHITE ? 255 : 0;
    const auto put = [&](const uchar *stored, int count, int x, int y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y)) + x;
        if (samples <= 2)
            for (int i = 0; i < count; ++i) {
                const int grey = stored[i * samples] ^ invert;
                row[i] = qRgb(grey, grey, grey);
            }
        else
            for (int i = 0; i < count; ++i, stored += samples)
                row[i] = qRgb(stored[0], stored[1], stored[2]);
    };
    return readAsStored(tiff, picture, samples, cancelled, put, bandDone);
}

// CMYK inks through the file's own profile.
BandDecode readInks(TIFF *tiff, QImage &picture, const CmykToSrgb &inks, const std::atomic_bool *cancelled,
                    const std::function<void(int)> &bandDone)
{
    const auto put = [&](const uchar *stored, int count, int x, int y) {
        uchar *row = picture.scanLine(y) + 4 * x;
        std::copy(stored, stored + 4 * count, row);
        inks.convertRow(row, count);
    };
    return readAsStored(tiff, picture, 4, cancelled, put, bandDone);
}

// Every other kind, through libtiff's RGBA reading, a band of rows at a time.
BandDecode readThroughRgba(TIFF *tiff, QImage &picture, const std::atomic_bool *cancelled,
                           const std::function<void(int)> &bandDone)
{
    char message[1024] = {};
    TIFFRGBAImage image;
    if (!TIFFRGBAImageBegin(&image, tiff, 1, message))
        return BandDecode::Failed;
    const std::unique_ptr<TIFFRGBAImage, void (*)(TIFFRGBAImage *)> ending(&image, TIFFRGBAImageEnd);
    // The rows as stored, the first at the top: the turn is made afterwards,
    // whole, as libtiff does only the mirroring part of it.
    image.req_orientation = image.orientation;
    const int width = picture.width(), height = picture.height();
    // libtiff unpacks a strip or a row of tiles from its start for each band
    // that reaches into it: bands as tall as they are, up to a limit, unpack
    // each once.
    uint32_t unitRows = 0;
    if (!TIFFGetField(tiff, TIFFIsTiled(tiff) ? TIFFTAG_TILELENGTH : TIFFTAG_ROWSPERSTRIP, &unitRows))
        unitRows = uint32_t(height);
    const int bandRows = int(std::clamp<qint64>(std::min<qint64>(unitRows, height), BandRows,
                                                std::max<qint64>(BandRows, MaxBandBytes / (qint64(width) * 4))));
    std::vector<uint32_t> band(size_t(width) * size_t(bandRows));
    for (int top = 0; top < height; top += bandRows) {
        if (cancelled && cancelled->load())
            return BandDecode::Cancelled;
        const int rows = std::min(bandRows, height - top);
        image.row_offset = top;
        image.col_offset = 0;
        if (!TIFFRGBAImageGet(&image, band.data(), uint32_t(width), uint32_t(rows)))
            return BandDecode::Failed;
        // libtiff's pixels hold red in their lowest byte; the picture's, blue.
        for (int y = 0; y < rows; ++y) {
            const uint32_t *from = band.data() + size_t(y) * width;
            auto *to = reinterpret_cast<QRgb *>(picture.scanLine(top + y));
            for (int x = 0; x < width; ++x)
                to[x] = qRgb(int(TIFFGetR(from[x])), int(TIFFGetG(from[x])), int(TIFFGetB(from[x])));
        }
        bandDone(top + rows);
    }
    return BandDecode::Decoded;
}

} // namespace

// The lengths are given because the marks contain a zero byte, which would end a plain C string.
// II is little-endian and MM big-endian; * is 42, the classic format, and + is 43, BigTIFF.
bool isTiff(const QByteArray &head)
{
    return head.startsWith(QByteArray("II*\0", 4)) || head.startsWith(QByteArray("MM\0*", 4)) ||
           head.startsWith(QByteArray("II+\0", 4)) || head.startsWith(QByteArray("MM\0+", 4));
}

QSize claimedSize(QIODevice &device)
{
    bool warned = false;
    const Tiff tiff = open(device, warned);
    if (!tiff)
        return {};
    const Page page = pageOf(tiff.get());
    if (!page.stored.isValid())
        return {};
    return TurnedRows::turnOf(page.orientation) & QImageIOHandler::TransformationRotate90 ? page.stored.transposed()
                                                                                          : page.stored;
}

Outcome decode(QIODevice &device, const std::atomic_bool *cancelled, const DecodeProgress &progress)
{
    Outcome outcome;
    bool warned = false;
    Tiff tiff = open(device, warned);
    if (tiff && TIFFIsTiled(tiff.get())) {
        uint16_t compression = COMPRESSION_NONE;
        TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_COMPRESSION, &compression);
        if (compression == COMPRESSION_NONE) {
            tiff.reset();
            tiff = open(device, warned, true);
        }
    }
    if (!tiff)
        return outcome;
    const Page page = pageOf(tiff.get());
    char message[1024] = {};
    if (!page.stored.isValid() || !TIFFRGBAImageOK(tiff.get(), message))
        return outcome;
    const int width = page.stored.width(), height = page.stored.height();
    QImage picture = PictureMemory::newPicture(width, height);
    if (picture.isNull())
        return outcome;
    uint32_t profileLength = 0;
    const void *profile = nullptr;
    if (TIFFGetField(tiff.get(), TIFFTAG_ICCPROFILE, &profileLength, &profile) && profile)
        outcome.icc = QByteArray(static_cast<const char *>(profile), qsizetype(profileLength));
    // CMYK through its profile becomes sRGB as it is read; without one,
    // libtiff's RGBA reading gives the formula's colours.
    const CmykToSrgb inks(isEightBitCmyk(tiff.get()) ? outcome.icc : QByteArray(), false);
    if (inks.throughProfile())
        outcome.icc.clear();
    else if (!outcome.icc.isEmpty() && progress.profile)
        progress.profile(outcome.icc);
    const QImageIOHandler::Transformations turn = TurnedRows::turnOf(page.orientation);
    const auto bandDone = [&](int rowsDone) {
        if (progress.rows && turn == QImageIOHandler::TransformationNone && rowsDone < height)
            progress.rows(picture, rowsDone);
    };
    BandDecode status = BandDecode::Failed;
    if (isSixteenBitGrey(tiff.get()))
        status = readSixteenBitGrey(tiff.get(), picture, cancelled, bandDone);
    else if (inks.throughProfile())
        status = readInks(tiff.get(), picture, inks, cancelled, bandDone);
    else if (const int samples = eightBitSamples(tiff.get()))
        status = readEightBit(tiff.get(), picture, samples, cancelled, bandDone);
    else
        status = readThroughRgba(tiff.get(), picture, cancelled, bandDone);
    if (status != BandDecode::Decoded) {
        outcome.status = cancelled && cancelled->load() ? BandDecode::Cancelled : status;
        return outcome;
    }
    outcome.image = turn == QImageIOHandler::TransformationNone ? std::move(picture)
                                                                : JpegDecoder::turned(std::move(picture), turn);
    outcome.damaged = warned;
    outcome.status = BandDecode::Decoded;
    return outcome;
}

} // namespace TiffDecoder
