#pragma once
// WebP, HEIF and TIFF files made in code for the tests: WebP and HEIF with
// each format's own encoder (cwebp, img2webp, heif-enc) and read back with
// its own decoder (dwebp, heif-convert);
// TIFF written with libtiff from pixels whose colours the test knows; and
// hand-made headers that claim sizes no file should.
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cstdio> // jpeglib.h needs FILE first
#include <functional>
#include <jpeglib.h>
#include <libheif/heif.h>
#include <tiffio.h>
#include <vector>
#include <zlib.h>

namespace PhotoFormats {

// Runs a tool of the format's own; what it wrote to output, or nothing
// when it fails.
inline QByteArray runTool(const QString &program, const QStringList &arguments, const QString &output)
{
    QProcess tool;
    tool.start(program, arguments);
    // An encoder takes minutes for a camera-sized photo on a slow machine.
    if (!tool.waitForFinished(600000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return {};
    QFile file(output);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// input, written to a file named inputName, through a tool whose arguments
// name that file %in and the file it writes, named outputName, %out.
inline QByteArray throughTool(const QString &program, QStringList arguments, const QByteArray &input,
                              const QString &inputName, const QString &outputName)
{
    QTemporaryDir dir;
    const QString in = dir.filePath(inputName), out = dir.filePath(outputName);
    QFile file(in);
    if (!file.open(QIODevice::WriteOnly) || file.write(input) != input.size())
        return {};
    file.close();
    arguments.replaceInStrings(QStringLiteral("%in"), in);
    arguments.replaceInStrings(QStringLiteral("%out"), out);
    return runTool(program, arguments, out);
}

inline QByteArray pngOf(const QImage &picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    return buffer.open(QIODevice::WriteOnly) && picture.save(&buffer, "PNG") ? bytes : QByteArray();
}

// A PNG file as WebP, made by cwebp with options (for instance -lossless, -q 80).
inline QByteArray webpFromPng(const QByteArray &pngBytes, const QStringList &options)
{
    return throughTool("cwebp", QStringList{"-quiet"} + options + QStringList{"%in", "-o", "%out"}, pngBytes, "in.png",
                       "out.webp");
}

inline QByteArray webp(const QImage &picture, const QStringList &options)
{
    return webpFromPng(pngOf(picture), options);
}

// An animation of frames, lossless, made by img2webp.
inline QByteArray animatedWebp(const QList<QImage> &frames)
{
    QTemporaryDir dir;
    QStringList arguments{"-lossless", "-d", "200"};
    for (int n = 0; n < frames.size(); ++n) {
        const QString frame = dir.filePath(QStringLiteral("frame%1.png").arg(n));
        if (!frames[n].save(frame))
            return {};
        arguments << frame;
    }
    const QString out = dir.filePath("out.webp");
    return runTool("img2webp", arguments + QStringList{"-o", out}, out);
}

// What dwebp, libwebp's own decoder, makes of a WebP: Format_RGB32, any
// transparency left out (PPM holds the colours alone, as stored).
inline QImage dwebpDecoded(const QByteArray &webpBytes)
{
    QImage decoded;
    decoded.loadFromData(throughTool("dwebp", {"-quiet", "%in", "-ppm", "-o", "%out"}, webpBytes, "in.webp", "out.ppm"),
                         "PPM");
    return decoded.convertToFormat(QImage::Format_RGB32);
}

// A PNG file as HEIC (or, with -A among options, AVIF), made by heif-enc,
// which keeps the PNG's ICC profile.
inline QByteArray heifFromPng(const QByteArray &pngBytes, const QStringList &options)
{
    return throughTool("heif-enc", options + QStringList{"%in", "-o", "%out"}, pngBytes, "in.png", "out.heif");
}

inline QByteArray heif(const QImage &picture, const QStringList &options)
{
    return heifFromPng(pngOf(picture), options);
}

// How heifMade makes a file: HEVC (a phone's HEIC) or AV1 (an AVIF); an
// nclx box naming colour primaries and transfer characteristics by the
// numbers of H.273 where they are given; EXIF data naming an orientation
// where it is given.
struct HeifMaking {
    heif_compression_format compression = heif_compression_HEVC;
    int primaries = 0;
    int transfer = 0;
    int exifOrientation = 0;
};

// picture as a HEIF file, written with libheif's own encoder, as heif-enc
// 1.15 leaves such numbers out and writes no EXIF data of its own.
inline QByteArray heifMade(const QImage &picture, const HeifMaking &making)
{
    heif_context *context = heif_context_alloc();
    heif_encoder *encoder = nullptr;
    heif_image *image = nullptr;
    heif_color_profile_nclx *nclx = heif_nclx_color_profile_alloc();
    QByteArray written;
    if (heif_context_get_encoder_for_format(context, making.compression, &encoder).code == heif_error_Ok &&
        heif_image_create(picture.width(), picture.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image)
                .code == heif_error_Ok &&
        heif_image_add_plane(image, heif_channel_interleaved, picture.width(), picture.height(), 8).code ==
            heif_error_Ok) {
        int stride = 0;
        uint8_t *rows = heif_image_get_plane(image, heif_channel_interleaved, &stride);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const QRgb p = picture.pixel(x, y);
                uint8_t *at = rows + qsizetype(y) * stride + 3 * x;
                at[0] = uint8_t(qRed(p)), at[1] = uint8_t(qGreen(p)), at[2] = uint8_t(qBlue(p));
            }
        heif_encoding_options *options = heif_encoding_options_alloc();
        if (making.primaries) {
            heif_nclx_color_profile_set_color_primaries(nclx, uint16_t(making.primaries));
            heif_nclx_color_profile_set_transfer_characteristics(nclx, uint16_t(making.transfer));
            heif_nclx_color_profile_set_matrix_coefficients(nclx, 6);
            nclx->full_range_flag = 1;
            heif_image_set_nclx_color_profile(image, nclx);
            options->output_nclx_profile = nclx;
        }
        heif_encoder_set_lossy_quality(encoder, 90);
        heif_writer writer{1, [](heif_context *, const void *data, size_t size, void *out) {
                               static_cast<QByteArray *>(out)->append(static_cast<const char *>(data), qsizetype(size));
                               return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
                           }};
        heif_image_handle *handle = nullptr;
        if (heif_context_encode_image(context, image, encoder, options, &handle).code == heif_error_Ok) {
            if (making.exifOrientation) {
                // A big-endian TIFF header, one entry in the first directory: the orientation.
                QByteArray exif("Exif\0\0MM\0*\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01", 24);
                exif += char(0) + QByteArray(1, char(making.exifOrientation)) + QByteArray(2, '\0');
                exif += QByteArray(4, '\0');
                heif_context_add_exif_metadata(context, handle, exif.constData(), int(exif.size()));
            }
            heif_image_handle_release(handle);
            heif_context_write(context, &writer, &written);
        }
        heif_encoding_options_free(options);
    }
    heif_nclx_color_profile_free(nclx);
    if (image)
        heif_image_release(image);
    if (encoder)
        heif_encoder_release(encoder);
    heif_context_free(context);
    return written;
}

// A CMYK JPEG, written by libjpeg as a print shop's program writes one: an
// Adobe marker, and each ink stored as 255 minus its amount; or without
// adobe, with neither. inks(x, y) gives the amounts of cyan, magenta, yellow
// and black; icc, if any, goes in APP2 markers.
inline QByteArray cmykJpeg(int width, int height, const std::function<std::array<int, 4>(int, int)> &inks,
                           const QByteArray &icc, bool adobe = true)
{
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    unsigned char *memory = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&info, &memory, &size);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 4;
    info.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&info);
    jpeg_set_colorspace(&info, JCS_CMYK);
    info.write_Adobe_marker = adobe ? TRUE : FALSE;
    jpeg_set_quality(&info, 100, TRUE);
    jpeg_start_compress(&info, TRUE);
    if (!icc.isEmpty())
        jpeg_write_icc_profile(&info, reinterpret_cast<const JOCTET *>(icc.constData()), unsigned(icc.size()));
    std::vector<JSAMPLE> row(size_t(width) * 4);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::array<int, 4> amounts = inks(x, y);
            for (int i = 0; i < 4; ++i)
                row[size_t(x) * 4 + size_t(i)] = JSAMPLE(adobe ? 255 - amounts[size_t(i)] : amounts[size_t(i)]);
        }
        JSAMPROW rows[1] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char *>(memory), qsizetype(size));
    std::free(memory);
    return bytes;
}

// A deflate stream of count zero bytes, small however large count is: a
// decompression bomb's contents.
inline QByteArray deflatedZeros(qint64 count)
{
    QByteArray packed;
    z_stream stream{};
    deflateInit(&stream, 9);
    const QByteArray zeros(1 << 20, '\0');
    QByteArray out(1 << 16, '\0');
    for (qint64 left = count; left >= 0;) {
        const qint64 now = std::min<qint64>(left, zeros.size());
        stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(zeros.constData()));
        stream.avail_in = uInt(now);
        left -= now;
        const int flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        do {
            stream.next_out = reinterpret_cast<Bytef *>(out.data());
            stream.avail_out = uInt(out.size());
            deflate(&stream, flush);
            packed.append(out.constData(), out.size() - qsizetype(stream.avail_out));
        } while (stream.avail_out == 0);
        if (flush == Z_FINISH)
            break;
    }
    deflateEnd(&stream);
    return packed;
}

// What heif-convert, libheif's own converter, makes of a HEIF file: Format_RGB32.
inline QImage heifConverted(const QByteArray &heifBytes)
{
    QImage decoded;
    decoded.loadFromData(throughTool("heif-convert", {"%in", "%out"}, heifBytes, "in.heif", "out.png"), "PNG");
    return decoded.convertToFormat(QImage::Format_RGB32);
}

// A VP8L (lossless) WebP header that claims width x height (at most 16384
// each), followed by a few bytes of nothing.
inline QByteArray webpHeader(int width, int height)
{
    QByteArray bits(5, '\0');
    bits[0] = char(0x2f);
    const quint32 sizes = quint32(width - 1) | quint32(height - 1) << 14;
    qToLittleEndian<quint32>(sizes, bits.data() + 1);
    const QByteArray body = bits + QByteArray(32, '\0');
    QByteArray chunk = "VP8L" + QByteArray(4, '\0') + body;
    qToLittleEndian<quint32>(quint32(body.size()), chunk.data() + 4);
    QByteArray file = "RIFF" + QByteArray(4, '\0') + "WEBP" + chunk;
    qToLittleEndian<quint32>(quint32(file.size() - 8), file.data() + 4);
    return file;
}

// How a TIFF stores its pixels.
struct TiffLayout {
    int photometric = PHOTOMETRIC_RGB;
    int bitsPerSample = 8;
    int compression = COMPRESSION_NONE;
    int orientation = ORIENTATION_TOPLEFT;
    int tileSide = 0; // 0: strips of rowsPerStrip rows
    int rowsPerStrip = 8;
    int pages = 1;
    QByteArray icc = {}; // an ICC profile for the first page, if any
};

// A TIFF of layout whose stored sample c (0 first) of pixel (x, y) on page p
// is sample(p, x, y, c), width x height as stored; palette(i) gives colour
// map entry i as 16-bit red, green and blue.
inline QByteArray tiff(const TiffLayout &layout, int width, int height,
                       const std::function<int(int, int, int, int)> &sample,
                       const std::function<std::array<uint16_t, 3>(int)> &palette = {})
{
    QTemporaryDir dir;
    const QString path = dir.filePath("foto.tif");
    TIFF *out = TIFFOpen(QFile::encodeName(path).constData(), "w");
    if (!out)
        return {};
    const int samples = layout.photometric == PHOTOMETRIC_RGB ? 3 : layout.photometric == PHOTOMETRIC_SEPARATED ? 4 : 1;
    const int bytes = layout.bitsPerSample / 8;
    for (int page = 0; page < layout.pages; ++page) {
        TIFFSetField(out, TIFFTAG_IMAGEWIDTH, uint32_t(width));
        TIFFSetField(out, TIFFTAG_IMAGELENGTH, uint32_t(height));
        TIFFSetField(out, TIFFTAG_SAMPLESPERPIXEL, uint16_t(samples));
        TIFFSetField(out, TIFFTAG_BITSPERSAMPLE, uint16_t(layout.bitsPerSample));
        TIFFSetField(out, TIFFTAG_PHOTOMETRIC, uint16_t(layout.photometric));
        TIFFSetField(out, TIFFTAG_PLANARCONFIG, uint16_t(PLANARCONFIG_CONTIG));
        TIFFSetField(out, TIFFTAG_COMPRESSION, uint16_t(layout.compression));
        TIFFSetField(out, TIFFTAG_ORIENTATION, uint16_t(layout.orientation));
        if (layout.photometric == PHOTOMETRIC_SEPARATED)
            TIFFSetField(out, TIFFTAG_INKSET, uint16_t(INKSET_CMYK));
        if (page == 0 && !layout.icc.isEmpty())
            TIFFSetField(out, TIFFTAG_ICCPROFILE, uint32_t(layout.icc.size()), layout.icc.constData());
        if (layout.photometric == PHOTOMETRIC_PALETTE) {
            std::vector<uint16_t> red(256), green(256), blue(256);
            for (int i = 0; i < 256; ++i) {
                const auto colour = palette(i);
                red[size_t(i)] = colour[0], green[size_t(i)] = colour[1], blue[size_t(i)] = colour[2];
            }
            TIFFSetField(out, TIFFTAG_COLORMAP, red.data(), green.data(), blue.data());
        }
        if (layout.pages > 1) {
            TIFFSetField(out, TIFFTAG_SUBFILETYPE, uint32_t(FILETYPE_PAGE));
            TIFFSetField(out, TIFFTAG_PAGENUMBER, uint16_t(page), uint16_t(layout.pages));
        }
        const auto store = [&](uint8_t *to, int x, int y) {
            for (int c = 0; c < samples; ++c) {
                const int value = sample(page, x, y, c);
                if (bytes == 2)
                    reinterpret_cast<uint16_t *>(to)[c] = uint16_t(value);
                else
                    to[c] = uint8_t(value);
            }
        };
        const int pixelBytes = samples * bytes;
        if (layout.tileSide > 0) {
            TIFFSetField(out, TIFFTAG_TILEWIDTH, uint32_t(layout.tileSide));
            TIFFSetField(out, TIFFTAG_TILELENGTH, uint32_t(layout.tileSide));
            std::vector<uint8_t> tile(size_t(TIFFTileSize(out)));
            for (int ty = 0; ty < height; ty += layout.tileSide)
                for (int tx = 0; tx < width; tx += layout.tileSide) {
                    std::fill(tile.begin(), tile.end(), 0);
                    for (int y = ty; y < std::min(height, ty + layout.tileSide); ++y)
                        for (int x = tx; x < std::min(width, tx + layout.tileSide); ++x)
                            store(&tile[size_t(((y - ty) * layout.tileSide + (x - tx)) * pixelBytes)], x, y);
                    if (TIFFWriteTile(out, tile.data(), uint32_t(tx), uint32_t(ty), 0, 0) < 0)
                        return {};
                }
        } else {
            TIFFSetField(out, TIFFTAG_ROWSPERSTRIP, uint32_t(layout.rowsPerStrip));
            std::vector<uint8_t> row(size_t(width) * pixelBytes);
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width; ++x)
                    store(&row[size_t(x * pixelBytes)], x, y);
                if (TIFFWriteScanline(out, row.data(), uint32_t(y), 0) < 0)
                    return {};
            }
        }
        if (!TIFFWriteDirectory(out))
            return {};
    }
    TIFFClose(out);
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An 8-bit grey TIFF of one strip that claims width x height, with data as
// its pixels whatever it claims (16 bytes unless given), and its tags'
// values changed as changed says (tag, value).
inline QByteArray tiffHeader(quint32 width, quint32 height, const QByteArray &data = QByteArray(16, char(0x80)),
                             std::initializer_list<std::pair<quint16, quint32>> changed = {})
{
    struct Entry {
        quint16 tag, type;
        quint32 count, value;
    };
    const quint32 dataAt = 8 + 2 + 8 * 12 + 4;
    Entry entries[] = {{256, 4, 1, width}, {257, 4, 1, height}, {258, 3, 1, 8},      {259, 3, 1, 1},
                       {262, 3, 1, 1},     {273, 4, 1, dataAt}, {278, 4, 1, height}, {279, 4, 1, quint32(data.size())}};
    for (const auto &[tag, value] : changed)
        for (Entry &entry : entries)
            if (entry.tag == tag)
                entry.value = value;
    QByteArray file("II*\0", 4);
    file += QByteArray(4, '\0');
    qToLittleEndian<quint32>(8, file.data() + 4);
    QByteArray count(2, '\0');
    qToLittleEndian<quint16>(8, count.data());
    file += count;
    for (const Entry &entry : entries) {
        QByteArray bytes(12, '\0');
        qToLittleEndian<quint16>(entry.tag, bytes.data());
        qToLittleEndian<quint16>(entry.type, bytes.data() + 2);
        qToLittleEndian<quint32>(entry.count, bytes.data() + 4);
        if (entry.type == 3)
            qToLittleEndian<quint16>(quint16(entry.value), bytes.data() + 8);
        else
            qToLittleEndian<quint32>(entry.value, bytes.data() + 8);
        file += bytes;
    }
    file += QByteArray(4, '\0'); // no next page
    return file + data;
}

} // namespace PhotoFormats
