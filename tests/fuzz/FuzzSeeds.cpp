// Writes the fuzz targets' seed corpora, from the kinds of file the tests
// make: FOLDER/<target>/<name> for every target. Small pictures, so that
// the fuzzer starts from every kind of file and not from their size.
#include "HostileFiles.h"
#include "PhotoFormats.h"
#include "stamp/DesignFile.h"
#include "stamp/Gzip.h"
#include "stamp/StampRecipe.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <cstdio>

namespace {

// Every pixel follows from its coordinates alone, so each run draws the same picture. At (10, 20)
// red is 70 + 60 = 130, green 200 and blue 255 - 10 - 40 = 205.
QImage picture(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // Blue can drop below zero in the larger pictures, and % would keep the minus sign, so it is
    // masked instead: at (126, 162) it is -195, which & 255 turns into 61.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y) % 256, (255 - x - 2 * y) & 255));
    return image;
}

// The layout alone tells the TIFF seeds apart; size and sample formula stay the same. In the
// palette, i * 257 stretches 0..255 over the full 16 bits (255 * 257 = 65535), red rising while
// green falls.
QByteArray tiffOf(const PhotoFormats::TiffLayout &layout)
{
    return PhotoFormats::tiff(
        layout, 24, 20, [](int, int x, int y, int c) { return (x * 9 + y * 5 + c * 70) % 256; },
        [](int i) {
            return std::array<uint16_t, 3>{uint16_t(i * 257), uint16_t((255 - i) * 257), 0};
        });
}

// The selection has the proportions of the 127 x 163 picture, a fifth of its size: 25.4 x 32.6.
// With withTray the design also carries two kept stamps and a sheet.
Design design(bool withTray)
{
    Design made;
    made.picture = picture(127, 163);
    StampRecipe recipe;
    recipe.selection = QRectF(2, 3, 25.4, 32.6);
    // One step gives only its kind and the other gives values too, so the encoded recipe holds
    // both forms.
    recipe.steps = {StampStep{StampStep::FlipHorizontal}, StampStep{StampStep::Filter, 1, 0, 128, 7}};
    made.recipe = recipe;
    made.photoPart = picture(40, 48);
    made.partOrigin = QPoint(1, 1);
    made.printSettings = QJsonObject{{"layout", 2}, {"title", "Onze trouwdag"}};
    if (withTray) {
        for (int id = 1; id <= 2; ++id) {
            TrayStamp kept;
            kept.id = id;
            // Only the second stamp is mirrored, left to right, so the two kept pictures differ.
            kept.picture = made.picture.mirrored(id == 2, false);
            kept.recipe = recipe;
            kept.photoPart = made.photoPart;
            made.tray.append(kept);
        }
        // The 2 and the 1 match ids given in the loop above; no stamp kept here has id 0.
        made.sheet.insert(1, {2, 1, 0});
    }
    return made;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: fuzz_seeds FOLDER\n");
        return 2;
    }
    const QDir root(QFile::decodeName(argv[1]));
    // Well under FuzzedPicture::MaxPixels, and smaller than the 48 x 32 corner that the bmp_look
    // and gif targets ask for.
    const QImage small = picture(32, 24);
    // All seeds are made in memory before the first is written. The outer name becomes the folder,
    // the inner one the file. The json seeds are unpacked designs, which fuzz_design packs again
    // before decoding. Offset 33 in the gamma seed is the end of the 8-byte PNG signature and the
    // 25-byte IHDR chunk, since gAMA has to come before the image data.
    const QList<std::pair<const char *, QList<std::pair<const char *, QByteArray>>>> corpora{
        {"design",
         {{"plain", DesignFile::encode(design(false))},
          {"tray", DesignFile::encode(design(true))},
          {"plain-json", *Gzip::decompress(DesignFile::encode(design(false)), DesignFile::MaxJsonBytes)},
          {"tray-json", *Gzip::decompress(DesignFile::encode(design(true)), DesignFile::MaxJsonBytes)}}},
        {"jpeg_first_scan", {{"progressive", HostileFiles::encoded(small, "jpeg", true)}}},
        {"bmp_look", {{"bmp", HostileFiles::encoded(small, "bmp")}}},
        {"png",
         {{"png", HostileFiles::encoded(small, "png")},
          {"interlaced", HostileFiles::interlacedPng(small)},
          {"gamma", HostileFiles::encoded(small, "png").insert(33, HostileFiles::pngChunk("gAMA", "\0\0\xd9\x03"))}}},
        {"gif", {{"gif", HostileFiles::gif(small)}, {"interlaced", HostileFiles::gif(small, true)}}},
        {"jpeg",
         {{"baseline", HostileFiles::encoded(small, "jpeg")},
          {"progressive", HostileFiles::encoded(small, "jpeg", true)},
          {"turned", HostileFiles::jpegWithOrientation(small, 6)},
          {"cmyk", PhotoFormats::cmykJpeg(24, 16,
                                          [](int x, int y) {
                                              // No % is needed at 24 x 16: the largest values are
                                              // 23 * 9 = 207 and 15 * 9 = 135.
                                              return std::array<int, 4>{x * 9, y * 9, 40, 20};
                                          },
                                          {})}}},
        {"webp",
         {{"lossless", PhotoFormats::webp(small, {"-lossless"})},
          {"lossy", PhotoFormats::webp(small, {"-q", "70"})},
          {"animation", PhotoFormats::animatedWebp({small, small.mirrored()})}}},
        {"tiff",
         {{"strips", tiffOf({})},
          {"lzw", tiffOf({.compression = COMPRESSION_LZW})},
          {"tiles", tiffOf({.tileSide = 16})},
          {"grey16", tiffOf({.photometric = PHOTOMETRIC_MINISBLACK, .bitsPerSample = 16})},
          {"palette", tiffOf({.photometric = PHOTOMETRIC_PALETTE})},
          {"cmyk", tiffOf({.photometric = PHOTOMETRIC_SEPARATED})},
          {"turned", tiffOf({.orientation = ORIENTATION_RIGHTTOP})}}},
        {"heif",
         {{"heic", PhotoFormats::heif(small, {"-q", "60", "-t", "16"})},
          {"avif",
           PhotoFormats::heifMade(small, {.compression = heif_compression_AV1, .primaries = 12, .transfer = 13})},
          {"exif", PhotoFormats::heifMade(small, {.exifOrientation = 6})}}},
    };
    QList<std::pair<const char *, QByteArray>> everyKind;
    // The names are C strings, so one side is wrapped in a QByteArray to compare text and not
    // pointers. Designs are left out because they are gzip or JSON, not picture files.
    for (const auto &[target, seeds] : corpora)
        if (QByteArray(target) != "design")
            everyKind += seeds;
    int written = 0;
    const auto write = [&](const char *target, const QList<std::pair<const char *, QByteArray>> &seeds) {
        // Makes missing parent folders as well, so FOLDER need not exist yet. A failure here shows
        // when the first file cannot be opened.
        root.mkpath(QString::fromLatin1(target));
        for (const auto &[name, bytes] : seeds) {
            QFile file(root.filePath(QStringLiteral("%1/%2").arg(QLatin1String(target), QLatin1String(name))));
            // Empty bytes count as a failure, so a picture that came out empty ends the run with
            // its name instead of leaving an empty seed.
            if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
                std::fprintf(stderr, "fuzz_seeds: no seed %s/%s\n", target, name);
                return false;
            }
            ++written;
        }
        return true;
    };
    // The first failure ends the program with 1; seeds already written stay where they are.
    for (const auto &[target, seeds] : corpora)
        if (!write(target, seeds))
            return 1;
    if (!write("file_check", everyKind))
        return 1;
    // The box reader and the coded streams' headers, without a decoder.
    for (const auto &[target, seeds] : corpora)
        if (QByteArray(target) == "heif" && !write("heif_boxes", seeds))
            return 1;
    // The count is of writes, not of different seeds: the three heif ones go to heif, file_check
    // and heif_boxes and add nine.
    std::printf("fuzz_seeds: %d seeds in %s\n", written, qPrintable(root.path()));
    return 0;
}
