// Photos as phones, browsers, scanners and photo editors save them, through
// the loader every photo takes: WebP and HEIF against their libraries' own
// decoders, TIFF against pixels written with known values, and what damaged
// or hostile files get.
#include "HostileFiles.h"
#include "PhotoFormats.h"
#include "picture/HeifBoxes.h"
#include "picture/HeifDecoder.h"
#include "picture/PictureLoader.h"

#include <lcms2.h>
#include <zlib.h>

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

using PhotoFormats::TiffLayout;

namespace {

// No two neighbours, rows or columns alike, so that a turn or a mirror shows.
QImage pattern(int width, int height)
{
    // RGB32 keeps the alpha at 255, so a loaded picture can be compared with this one directly.
    // Each channel wraps into a byte: (0, 0) is (0, 0, 255), (1, 0) is (7, 0, 254) and (0, 1) is
    // (3, 5, 253). The & 255 also folds negative blues: at (200, 100) the sum is -145, which
    // becomes 111.
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y + 5 * y) % 256, (255 - x - 2 * y) & 255));
    return image;
}

// A box of a HEIF file: its size, its type and its contents.
QByteArray isoBox(const char *type, const QByteArray &contents)
{
    // The size field counts its own 4 bytes and the 4 of the type, so contents of 6 bytes give a
    // box of 14. The type is appended as a C string and must be exactly four characters; the
    // contents may hold zero bytes.
    QByteArray bytes(4, '\0');
    qToBigEndian<quint32>(quint32(contents.size() + 8), bytes.data());
    return bytes + type + contents;
}

// An input fuzz_heif once failed on, as kept in its regressions.
QByteArray heifRegression(const char *name)
{
    // FUZZ_REGRESSIONS must be a string literal from the build, since it is joined to the rest of
    // the path at compile time. A missing file ends the whole run, so that a row cannot go on with
    // empty bytes and blame the loader.
    QFile file(QStringLiteral(FUZZ_REGRESSIONS "/heif/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no fuzz regression %s", name);
    return file.readAll();
}

// Gives the path of the new file, or an empty path when it could not be opened or was written
// short. A name used before is overwritten, and the QFile closes on return, so the bytes are on
// disk before a loader opens the path.
QString written(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return {};
    return path;
}

// Where the pixel (x, y) of an upright width x height picture lies in the
// rows a TIFF of orientation stores: each orientation names the sides its
// first row and its first column lie on.
QPoint storedAt(int orientation, int x, int y, int width, int height)
{
    // Width and height are those of the upright picture, not of the stored rows. For orientation 6
    // (RIGHTTOP) and an upright 37 x 29, the top right pixel (36, 0) gives (0, 0), the first one
    // stored, and the top left (0, 0) gives (0, 36), the start of the last stored row. From
    // orientation 5 on, x and y change places.
    switch (orientation) {
    case ORIENTATION_TOPRIGHT: return {width - 1 - x, y};
    case ORIENTATION_BOTRIGHT: return {width - 1 - x, height - 1 - y};
    case ORIENTATION_BOTLEFT: return {x, height - 1 - y};
    case ORIENTATION_LEFTTOP: return {y, x};              // first row: the left side, from the top
    case ORIENTATION_RIGHTTOP: return {y, width - 1 - x}; // first row: the right side, from the top
    case ORIENTATION_RIGHTBOT: return {height - 1 - y, width - 1 - x};
    case ORIENTATION_LEFTBOT: return {height - 1 - y, x};
    default: return {x, y};
    }
}

// Profiles made with lcms2 from their published primaries, white points
// and curves.
QByteArray saved(cmsHPROFILE profile)
{
    // Takes the profile over: it is closed here and must not be used by the caller afterwards. The
    // first call has no buffer and only asks for the size, the second fills the buffer of that
    // size.
    cmsUInt32Number size = 0;
    cmsSaveProfileToMem(profile, nullptr, &size);
    QByteArray bytes(qsizetype(size), '\0');
    cmsSaveProfileToMem(profile, bytes.data(), &size);
    cmsCloseProfile(profile);
    return bytes;
}

// Uses one curve for all three channels and takes it over: it is freed once the profile has been
// saved, so each call needs a curve of its own. The colours are CIE x and y, with Y set to 1.
QByteArray rgbProfile(cmsCIExyY white, cmsCIExyYTRIPLE primaries, cmsToneCurve *curve)
{
    cmsToneCurve *curves[3] = {curve, curve, curve};
    const QByteArray bytes = saved(cmsCreateRGBProfile(&white, &primaries, curves));
    cmsFreeToneCurve(curve);
    return bytes;
}

QByteArray adobeRgb()
{
    // 563 / 256 is 2.19921875, the exponent of Adobe RGB (1998), a little under 2.2. The white
    // point is D65, and red and blue are the same as sRGB's; the green primary is what differs.
    return rgbProfile({0.3127, 0.3290, 1}, {{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}},
                      cmsBuildGamma(nullptr, 563 / 256.0));
}

QByteArray proPhoto()
{
    // The white point here is D50, unlike the two other RGB profiles, so the way to sRGB includes
    // an adaptation of white. The primaries reach far outside sRGB, which makes many of the
    // expected colours clip at 0 or 255.
    return rgbProfile({0.3457, 0.3585, 1}, {{0.7347, 0.2653, 1}, {0.1596, 0.8404, 1}, {0.0366, 0.0001, 1}},
                      cmsBuildGamma(nullptr, 1.8));
}

QByteArray displayP3()
{
    // The sRGB curve on the P3 primaries.
    const cmsFloat64Number srgbCurve[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
    // Type 4 in lcms2 takes g, a, b, c, d and means (a * X + b) ^ g from d upwards and c * X below
    // it. The two parts meet at X = 0.04045, where both give about 0.00313.
    return rgbProfile({0.3127, 0.3290, 1}, {{0.680, 0.320, 1}, {0.265, 0.690, 1}, {0.150, 0.060, 1}},
                      cmsBuildParametricToneCurve(nullptr, 4, srgbCurve));
}

QByteArray greyProfile()
{
    // A single curve towards a D50 white. The curve stays this function's own and is freed after
    // the profile is saved, unlike the one handed to rgbProfile.
    cmsToneCurve *curve = cmsBuildGamma(nullptr, 2.2);
    const QByteArray bytes = saved(cmsCreateGrayProfile(cmsD50_xyY(), curve));
    cmsFreeToneCurve(curve);
    return bytes;
}

// A CMYK profile of a press whose inks are not the formula's: its cyan
// leaves more red than pure cyan would, and its black is a warm one.
QByteArray pressProfile()
{
    // Built tag by tag from an empty profile: the header says four inks in and Lab out, and one
    // table carries the colours. It holds the way from inks to Lab but not the way back, so it can
    // serve as the source of a transform and not as its destination.
    cmsHPROFILE profile = cmsCreateProfilePlaceholder(nullptr);
    // The version is set before the tags are written, because it decides how lcms2 stores them.
    // Version 4 also fits the Lab encoding that cmsFloat2LabEncoded produces below; version 2
    // encodes Lab differently.
    cmsSetProfileVersion(profile, 4.3);
    cmsSetDeviceClass(profile, cmsSigOutputClass);
    cmsSetColorSpace(profile, cmsSigCmykData);
    cmsSetPCS(profile, cmsSigLabData);
    cmsWriteTag(profile, cmsSigMediaWhitePointTag, cmsD50_XYZ());
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHPROFILE lab = cmsCreateLab4Profile(nullptr);
    // Turns the RGB that the ink model gives into Lab. It is handed to the sampler as its cargo,
    // so it has to live until the table is filled.
    cmsHTRANSFORM toLab = cmsCreateTransform(srgb, TYPE_RGB_DBL, lab, TYPE_Lab_DBL, INTENT_PERCEPTUAL, 0);
    cmsPipeline *pipeline = cmsPipelineAlloc(nullptr, 4, 3);
    // Nine steps for each of four inks make 9 * 9 * 9 * 9 = 6561 nodes of three values. The table
    // starts without contents and is filled by the sampler; between the nodes lcms2 interpolates.
    cmsStage *table = cmsStageAllocCLut16bit(nullptr, 9, 4, 3, nullptr);
    cmsStageSampleCLut16bit(
        table,
        [](const cmsUInt16Number in[], cmsUInt16Number out[], void *cargo) -> cmsInt32Number {
            // The sampler hands over each node's inks as 16-bit numbers, 65535 being full ink;
            // they become shares from 0 to 1.
            const double c = in[0] / 65535.0, m = in[1] / 65535.0, y = in[2] / 65535.0, k = in[3] / 65535.0;
            // Full cyan alone leaves 0.3 of the red, about 76 of 255, where the plain formula
            // leaves 0. Full black alone leaves (0.1, 0.05, 0), a dark reddish tone instead of 0
            // for all. A loader that ignores the profile therefore shows clearly different
            // colours.
            const double rgb[3] = {(1 - 0.7 * c) * (1 - 0.9 * k), (1 - m) * (1 - 0.95 * k), (1 - y) * (1 - k)};
            cmsCIELab colour;
            cmsDoTransform(cargo, rgb, &colour, 1);
            cmsFloat2LabEncoded(out, &colour);
            // A callback that returns 0 would stop the sampling and leave the remaining nodes
            // unfilled.
            return TRUE;
        },
        toLab, 0);
    // Curves, table, curves: the shape an AToB tag is stored in.
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 4, nullptr));
    // The pipeline owns the table from here on, so there is no separate free for it. The curve
    // stages on either side are given no curves, which makes them identities.
    cmsPipelineInsertStage(pipeline, cmsAT_END, table);
    cmsPipelineInsertStage(pipeline, cmsAT_END, cmsStageAllocToneCurves(nullptr, 3, nullptr));
    // AToB0 is the tag read for the perceptual intent, the one the tests' own transforms ask for.
    // The profile keeps its own copy of the pipeline, which is why the pipeline can be freed right
    // after.
    cmsWriteTag(profile, cmsSigAToB0Tag, pipeline);
    cmsPipelineFree(pipeline);
    cmsDeleteTransform(toLab);
    cmsCloseProfile(lab);
    cmsCloseProfile(srgb);
    return saved(profile);
}

// What lcms2 itself makes of picture's stored colours under icc, in sRGB;
// the picture unchanged when lcms2 cannot read the profile.
QImage inSrgb(const QImage &picture, const QByteArray &icc)
{
    // Rows that expect the colours as stored pass an empty icc: it cannot be opened as a profile,
    // so the picture comes back unchanged.
    cmsHPROFILE source = cmsOpenProfileFromMem(icc.constData(), cmsUInt32Number(icc.size()));
    if (!source)
        return picture;
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    // A grey profile takes one channel a pixel, so both the input format here and the pointer
    // passed for each pixel depend on this.
    const bool grey = cmsGetColorSpace(source) == cmsSigGrayData;
    cmsHTRANSFORM transform =
        cmsCreateTransform(source, grey ? TYPE_GRAY_8 : TYPE_RGB_8, srgb, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
    QImage result(picture.size(), QImage::Format_RGB32);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const uint8_t in[3] = {uint8_t(qRed(p)), uint8_t(qGreen(p)), uint8_t(qBlue(p))};
            uint8_t out[3];
            // For grey, in + 1 points at the green byte; the grey pictures hold the same value in
            // all three channels, so one of them is enough. The last argument is a count of
            // pixels, not of bytes.
            cmsDoTransform(transform, grey ? in + 1 : in, out, 1);
            result.setPixel(x, y, qRgb(out[0], out[1], out[2]));
        }
    cmsDeleteTransform(transform);
    cmsCloseProfile(srgb);
    cmsCloseProfile(source);
    return result;
}

// The largest difference of a channel between shown's pixel (x * step,
// y * step) and expected's (x, y), over expected.
int furthestApart(const QImage &shown, const QImage &expected, int step = 1)
{
    // The shifts 0, 8 and 16 pick blue, green and red; alpha is left out. The channels become int
    // before the subtraction, since unsigned values would wrap below zero. With a step of 7,
    // expected's (3, 2) is held against shown's (21, 14), so shown must reach that far.
    int furthest = 0;
    for (int y = 0; y < expected.height(); ++y)
        for (int x = 0; x < expected.width(); ++x)
            for (int shift : {0, 8, 16})
                furthest = std::max(furthest, std::abs(int(shown.pixel(x * step, y * step) >> shift & 0xff) -
                                                       int(expected.pixel(x, y) >> shift & 0xff)));
    return furthest;
}

// png with an iCCP chunk holding icc after its header.
QByteArray withIccp(const QByteArray &png, const QByteArray &icc)
{
    // compressBound gives the most room the packed profile could need. compress2 then puts the
    // real length into size, and the array is cut to it, because left-over bytes would become part
    // of the chunk.
    uLongf size = compressBound(uLong(icc.size()));
    QByteArray packed(qsizetype(size), '\0');
    compress2(reinterpret_cast<Bytef *>(packed.data()), &size, reinterpret_cast<const Bytef *>(icc.constData()),
              uLong(icc.size()), 9);
    packed.truncate(qsizetype(size));
    // The PNG signature of 8 bytes, then the IHDR chunk: length 4, type 4, data 13 and checksum 4,
    // together 33. An iCCP chunk has to stand before the image data, and this is the first place
    // it may.
    const qsizetype afterHeader = 8 + 4 + 4 + 13 + 4;
    // The chunk starts with a profile name, its closing zero and the compression method 0, which
    // is zlib's deflate: 7 + 1 + 1 = 9 bytes. The length is given because the literal holds zero
    // bytes.
    return png.left(afterHeader) + HostileFiles::pngChunk("iCCP", QByteArray("profiel\0\0", 9) + packed) +
           png.mid(afterHeader);
}

// jpeg with an APP2 marker holding icc after its start.
QByteArray withApp2(const QByteArray &jpeg, const QByteArray &icc)
{
    // Twelve bytes of signature with its zero, then "part 1 of 1". The whole profile goes into one
    // marker, whose 16-bit length also counts its own two bytes, so icc may be at most 65535 - 2 -
    // 14 = 65519 bytes.
    const QByteArray body = QByteArray("ICC_PROFILE\0\x01\x01", 14) + icc;
    QByteArray marker("\xff\xe2", 2);
    // The length goes high byte first and includes the two bytes it takes itself. A profile of 500
    // bytes makes a body of 514 and a length of 516, written as 02 04.
    marker += char((body.size() + 2) >> 8);
    marker += char((body.size() + 2) & 0xff);
    // The first two bytes are the start-of-image marker, which must stay in front; the profile
    // comes directly after it, before the other markers.
    return jpeg.left(2) + marker + body + jpeg.mid(2);
}

} // namespace

// Qt Test runs each slot once for every row that the slot of the same name ending in _data adds,
// or once where there is none. A typical test makes a file in memory, writes it to the shared
// directory, loads it and compares the result with a reference. Nothing else is shared, so the
// tests do not depend on their order.
class FormatsTest : public QObject
{
    Q_OBJECT
private slots:
    void webpOpensAsItsOwnDecoderGivesIt_data();
    void webpOpensAsItsOwnDecoderGivesIt();
    void heifOpensAsItsOwnDecoderGivesIt_data();
    void heifOpensAsItsOwnDecoderGivesIt();
    void heifShowsItsThumbnailFirstAndStopsAtOnce();
    void embeddedProfilesBecomeSrgb_data();
    void embeddedProfilesBecomeSrgb();
    void anAdobeRgbGreenShowsAsItsSrgbGreen();
    void tiffOpensEveryLayoutUpright_data();
    void tiffOpensEveryLayoutUpright();
    void damagedAndHostileFilesAreRefusedWithAReason_data();
    void damagedAndHostileFilesAreRefusedWithAReason();
    void rowsShowAsTheyComeAndALoadCalledOffStops_data();
    void rowsShowAsTheyComeAndALoadCalledOffStops();
    void aLargeTaggedPhotoShowsItsRowsInSrgbAsTheyCome_data();
    void aLargeTaggedPhotoShowsItsRowsInSrgbAsTheyCome();
    void pngColourChunksAreHonoured_data();
    void pngColourChunksAreHonoured();
    void firstLooksShowSrgbToo_data();
    void firstLooksShowSrgbToo();
    void cmykPhotosShowThroughTheirProfile();
    void heifTurnsByItsExifOrientationWhereItsBoxesDoNot_data();
    void heifTurnsByItsExifOrientationWhereItsBoxesDoNot();
    void heifBoxesThatTurnThePrimaryPictureAreFound();
    void heifIsHeldToTheSizeItAsksItsDecoderFor();

private:
    // Holds the files that written() makes and is removed with the test object. Rows of one test
    // often reuse a name and overwrite the file of the row before.
    QTemporaryDir dir;
};

void FormatsTest::webpOpensAsItsOwnDecoderGivesIt_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QImage>("exactly"); // what the file holds when it keeps every pixel; else null
    const QImage picture = pattern(61, 47);
    QTest::newRow("lossless") << PhotoFormats::webp(picture, {"-lossless"}) << picture;
    QTest::newRow("lossy") << PhotoFormats::webp(picture, {"-q", "80"}) << QImage();
    // Lossy WebP stores colour at half the size each way, rounded up: 1 x 3 pixels have 1 x 2
    // colour samples. The edges of such a picture show whether the enlarging of colour agrees with
    // the reference decoder.
    QTest::newRow("lossy with an odd size") << PhotoFormats::webp(pattern(1, 3), {"-q", "50"}) << QImage();
    // Transparency is left out: the colours as stored, also where nothing shows.
    QImage seeThrough = picture.convertToFormat(QImage::Format_ARGB32);
    // Alpha runs with x from 0 upwards, so the first column is wholly transparent while its
    // colours differ from row to row.
    for (int y = 0; y < seeThrough.height(); ++y)
        for (int x = 0; x < seeThrough.width(); ++x)
            seeThrough.setPixel(x, y, (seeThrough.pixel(x, y) & 0xffffff) | uint((x * 11) % 256) << 24);
    // Without -exact the encoder may change the colours under fully transparent pixels to save
    // space, and the first column would no longer match. The expected picture is the opaque one,
    // since only the alpha differs.
    QTest::newRow("transparent, lossless") << PhotoFormats::webp(seeThrough, {"-lossless", "-exact"}) << picture;
    // The second frame is mirrored, so showing the last frame, or a blend of both, would not pass.
    QTest::newRow("animation: its first frame")
        << PhotoFormats::animatedWebp({picture, pattern(61, 47).mirrored(true, false)}) << picture;
}

void FormatsTest::webpOpensAsItsOwnDecoderGivesIt()
{
    QFETCH(QByteArray, file);
    QFETCH(QImage, exactly);
    // An empty file means that the encoder gave nothing. Checking it first keeps that apart from a
    // fault in the loader.
    QVERIFY2(!file.isEmpty(), "the format's own encoder made no file");
    const PictureLoader::Result loaded = PictureLoader::load(written(dir, "foto.webp", file));
    QCOMPARE(loaded.status, PictureLoader::Result::Loaded);
    // The rest of the program gets pictures without alpha, also from the transparent row; the
    // comparisons below need the same format as well.
    QCOMPARE(loaded.image.format(), QImage::Format_RGB32);
    QVERIFY(!loaded.damaged);
    if (!exactly.isNull())
        QCOMPARE(loaded.image, exactly);
    else
        QCOMPARE(loaded.image, PhotoFormats::dwebpDecoded(file));
}

void FormatsTest::heifOpensAsItsOwnDecoderGivesIt_data()
{
    QTest::addColumn<QByteArray>("file");
    const QImage picture = pattern(64, 48);
    QTest::newRow("heic") << PhotoFormats::heif(picture, {"-q", "80"});
    // HEVC codes whole blocks, so 33 x 17 is stored with padding on the right and below that has
    // to be cut off again after decoding.
    QTest::newRow("heic of an odd size") << PhotoFormats::heif(pattern(33, 17), {"-q", "60"});
    // -A makes the encoder use AV1 in place of HEVC, in the same kind of container.
    QTest::newRow("avif") << PhotoFormats::heif(picture, {"-A", "-q", "80"});
}

void FormatsTest::heifOpensAsItsOwnDecoderGivesIt()
{
    QFETCH(QByteArray, file);
    QVERIFY2(!file.isEmpty(), "the format's own encoder made no file");
    // Both codecs are lossy here, so the pattern itself cannot be the expected picture; the
    // reference is a separate conversion of the same file. It is checked for null before it is
    // used.
    const QImage reference = PhotoFormats::heifConverted(file);
    QVERIFY(!reference.isNull());
    // The avif row is written under the .heic name too, so it opens only if the extension does not
    // settle the codec.
    const PictureLoader::Result loaded = PictureLoader::load(written(dir, "telefoon.heic", file));
    QCOMPARE(loaded.status, PictureLoader::Result::Loaded);
    QCOMPARE(loaded.image.format(), QImage::Format_RGB32);
    QCOMPARE(loaded.image, reference);
}

void FormatsTest::heifShowsItsThumbnailFirstAndStopsAtOnce()
{
    // Smooth, so that a thumbnail of it is its reduced copy.
    QImage picture(640, 480, QImage::Format_RGB32);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x)
            picture.setPixel(x, y, qRgb(x * 255 / 640, y * 255 / 480, 128));
    // -t 96 asks the encoder to put a small copy of at most 96 pixels a side into the file, which
    // is what the first look is meant to find.
    const QString path = written(dir, "met-duimnagel.heic", PhotoFormats::heif(picture, {"-q", "70", "-t", "96"}));
    const PictureLoader::Look look = PictureLoader::firstLook(path, QSize(100, 100));
    QCOMPARE(look.pictureSize, QSize(640, 480));
    // 80 x 60 is an eighth of 640 x 480 each way, and not the 96 asked of the encoder: the coarse
    // look has its size from the picture, not from the stored thumbnail.
    QCOMPARE(look.coarse.size(), QSize(80, 60));
    // The thumbnail is the picture: its colours match the picture's eighths.
    const QImage eighth = picture.scaled(80, 60, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    // Adds up the differences of green and red; blue is 128 throughout and would tell nothing. The
    // gradients run along different axes, so a turned or mirrored thumbnail gives a large sum.
    double difference = 0;
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 80; ++x)
            difference += std::abs(qGreen(look.coarse.pixel(x, y)) - qGreen(eighth.pixel(x, y))) +
                          std::abs(qRed(look.coarse.pixel(x, y)) - qRed(eighth.pixel(x, y)));
    // The mean is over pixels and holds two channels, so a limit of 8 allows about 4 levels a
    // channel, room for the losses of two separate encodings and the resizing.
    QVERIFY2(difference / (80 * 60) < 8, qPrintable(QString::number(difference / (80 * 60))));
    // The same picture without a thumbnail: the coarse look has to stay null, not be made from
    // something else.
    const QString plain = written(dir, "zonder.heic", PhotoFormats::heif(picture, {"-q", "70"}));
    QVERIFY(PictureLoader::firstLook(plain, QSize(100, 100)).coarse.isNull());

    // A load called off returns at once, whatever the decoder still does.
    std::atomic_bool cancelled{true};
    QElapsedTimer clock;
    clock.start();
    // The flag is set before the load begins, so even a sound file has to end as Cancelled and not
    // as Loaded.
    QCOMPARE(PictureLoader::load(path, &cancelled).status, PictureLoader::Result::Cancelled);
    QVERIFY(clock.elapsed() < 1000);
}

void FormatsTest::embeddedProfilesBecomeSrgb_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QImage>("stored"); // the colours as the file stores them
    QTest::addColumn<QByteArray>("icc");
    const QImage picture = pattern(48, 40);
    const QByteArray png = HostileFiles::encoded(picture, "png");
    // Writes an image's own channels as TIFF samples: c = 0, 1, 2 shifts by 16, 8 and 0, which is
    // red, green and blue. For a grey TIFF, sample 0 is the red channel, equal to the others in
    // the grey picture.
    const auto tiffOf = [](const QImage &image, const QByteArray &icc, int photometric = PHOTOMETRIC_RGB) {
        return PhotoFormats::tiff(
            {.photometric = photometric, .icc = icc}, image.width(), image.height(),
            [&image](int, int x, int y, int c) { return int(image.pixel(x, y) >> (16 - 8 * c) & 0xff); });
    };
    for (const auto &[profile, icc] : {std::pair{"Adobe RGB", adobeRgb()}, std::pair{"ProPhoto", proPhoto()},
                                       std::pair{"Display P3", displayP3()}}) {
        QTest::addRow("%s png", profile) << "foto.png" << withIccp(png, icc) << picture << icc;
        QTest::addRow("%s tiff", profile) << "scan.tif" << tiffOf(picture, icc) << picture << icc;
    }
    const QByteArray adobe = adobeRgb();
    // JPEG changes the colours, so the expected ones are not the pattern but what Qt decodes from
    // the file before the profile is put in. Reading the tagged file instead could bring the
    // profile into the reference.
    const QByteArray jpeg = HostileFiles::encoded(picture, "jpeg");
    QImage jpegStored;
    jpegStored.loadFromData(jpeg, "JPEG");
    QTest::newRow("Adobe RGB jpeg") << "camera.jpg" << withApp2(jpeg, adobe)
                                    << jpegStored.convertToFormat(QImage::Format_RGB32) << adobe;
    // The encoder drops metadata unless told otherwise; -metadata icc carries the PNG's profile
    // over. Lossless keeps the stored colours equal to the pattern.
    QTest::newRow("Adobe RGB webp") << "foto.webp"
                                    << PhotoFormats::webpFromPng(withIccp(png, adobe),
                                                                 {"-lossless", "-metadata", "icc"})
                                    << picture << adobe;
    // Lossy again: the stored colours are those the separate conversion finds in this same file.
    const QByteArray heic = PhotoFormats::heifFromPng(withIccp(png, adobe), {"-q", "90"});
    QTest::newRow("Adobe RGB heic") << "telefoon.heic" << heic << PhotoFormats::heifConverted(heic) << adobe;
    // Wide colours named by the nclx box's numbers: P3's primaries, sRGB's curve.
    const QByteArray nclx =
        PhotoFormats::heifMade(picture, {.compression = heif_compression_AV1, .primaries = 12, .transfer = 13});
    QTest::newRow("Display P3 by nclx, avif") << "p3.avif" << nclx << PhotoFormats::heifConverted(nclx) << displayP3();
    const QByteArray bt709 =
        PhotoFormats::heifMade(picture, {.compression = heif_compression_AV1, .primaries = 1, .transfer = 13});
    // Primaries 1 are those of BT.709, which sRGB shares, and transfer 13 is sRGB's curve. Nothing
    // is left to convert, so the empty profile asks for the colours as stored.
    QTest::newRow("sRGB by nclx, avif: as stored")
        << "srgb.avif" << bt709 << PhotoFormats::heifConverted(bt709) << QByteArray();
    // A grey scan: its grey profile gives each grey its sRGB grey.
    QImage greys(48, 40, QImage::Format_RGB32);
    // All three channels are equal, which the grey branch of inSrgb relies on when it reads just
    // one of them.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 48; ++x)
            greys.setPixel(x, y, qRgb((x * 5 + y) % 256, (x * 5 + y) % 256, (x * 5 + y) % 256));
    QTest::newRow("grey tiff") << "grijs.tif" << tiffOf(greys, greyProfile(), PHOTOMETRIC_MINISBLACK) << greys
                               << greyProfile();
    // A damaged profile is passed over: the colours as stored.
    QByteArray broken = adobe;
    // The 128 bytes of the ICC header stay, so the block still starts like a profile and keeps the
    // length its header states. The tag count and everything after it turn into 0xee.
    broken.replace(128, broken.size() - 128, QByteArray(broken.size() - 128, char(0xee))); // its tags
    QTest::newRow("damaged profile") << "kapot.tif" << tiffOf(picture, broken) << picture << QByteArray();
}

void FormatsTest::embeddedProfilesBecomeSrgb()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(QImage, stored);
    QFETCH(QByteArray, icc);
    QVERIFY(!file.isEmpty());
    const PictureLoader::Result loaded = PictureLoader::load(written(dir, name, file));
    QCOMPARE(loaded.status, PictureLoader::Result::Loaded);
    // One level of difference is allowed, since a loader may round on another path than lcms2's
    // 8-bit transform does. With an empty icc the loaded colours are held against the stored ones
    // with the same margin.
    const int furthest = furthestApart(loaded.image, inSrgb(stored, icc));
    QVERIFY2(furthest <= 1, qPrintable(QStringLiteral("differs from lcms2 by %1").arg(furthest)));
}

void FormatsTest::anAdobeRgbGreenShowsAsItsSrgbGreen()
{
    // A camera set to Adobe RGB: its (60, 179, 59) is sRGB's (0, 180, 41).
    QImage green(4, 4, QImage::Format_RGB32);
    // These are fixed numbers and do not come from inSrgb, so they also hold the helper profiles
    // to account. sRGB cannot contain so strong a green: its red would fall below zero and is
    // clipped to 0.
    green.fill(qRgb(60, 179, 59));
    const QString path = written(dir, "groen.png", withIccp(HostileFiles::encoded(green, "png"), adobeRgb()));
    const QRgb shown = PictureLoader::load(path).image.pixel(2, 2);
    QVERIFY2(std::abs(qRed(shown) - 0) <= 1 && std::abs(qGreen(shown) - 180) <= 1 && std::abs(qBlue(shown) - 41) <= 1,
             qPrintable(QStringLiteral("%1, %2, %3").arg(qRed(shown)).arg(qGreen(shown)).arg(qBlue(shown))));
}

void FormatsTest::tiffOpensEveryLayoutUpright_data()
{
    QTest::addColumn<TiffLayout>("layout");
    const auto row = [](const char *name, TiffLayout layout) { QTest::newRow(name) << layout; };
    row("RGB in strips", {});
    row("RGB, LZW", {.compression = COMPRESSION_LZW});
    // 1000 rows a strip is more than the picture has, which puts all of it in one strip.
    row("RGB, deflate, one strip", {.compression = COMPRESSION_ADOBE_DEFLATE, .rowsPerStrip = 1000});
    // 37 x 29 takes 3 x 2 tiles of 16, which cover 48 x 32: 11 columns and 3 rows of the last
    // tiles lie outside the picture and must not show.
    row("RGB in tiles that overhang", {.tileSide = 16});
    row("16 bits, rounded to 8", {.bitsPerSample = 16});
    row("grey", {.photometric = PHOTOMETRIC_MINISBLACK});
    row("grey, 16 bits, tiles", {.photometric = PHOTOMETRIC_MINISBLACK, .bitsPerSample = 16, .tileSide = 32});
    row("palette", {.photometric = PHOTOMETRIC_PALETTE});
    row("CMYK", {.photometric = PHOTOMETRIC_SEPARATED});
    // The second page is filled with zeros by the sample function of the test, so showing it
    // instead of the first would give a black picture.
    row("two pages: the first", {.pages = 2});
    // Runs from 2 to 8; the rows above leave the layout at its default orientation.
    for (int orientation = ORIENTATION_TOPRIGHT; orientation <= ORIENTATION_LEFTBOT; ++orientation)
        QTest::addRow("orientation %d", orientation) << TiffLayout{.orientation = orientation};
    QTest::addRow("orientation 6 in tiles") << TiffLayout{.orientation = ORIENTATION_RIGHTTOP, .tileSide = 16};
}

void FormatsTest::tiffOpensEveryLayoutUpright()
{
    QFETCH(TiffLayout, layout);
    const int width = 37, height = 29; // upright; neither divides by a tile or a strip
    const QImage upright = pattern(width, height);
    // Orientations 5 to 8 store the picture on its side, so a stored row is as long as the upright
    // picture is high: 29 x 37 for 37 x 29.
    const bool across = layout.orientation >= ORIENTATION_LEFTTOP;
    const int storedWidth = across ? height : width, storedHeight = across ? width : height;
    // Each stored pixel's colour: the upright pattern's where the orientation puts it.
    std::vector<QRgb> stored(size_t(storedWidth) * storedHeight);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Each upright pixel has a place of its own, so the loop fills the whole vector. With
            // orientation 6, upright (0, 0) goes to stored (0, 36), which is index 36 * 29 = 1044
            // of 1073.
            const QPoint at = storedAt(layout.orientation, x, y, width, height);
            stored[size_t(at.y()) * storedWidth + at.x()] = upright.pixel(x, y);
        }
    // Takes stored coordinates, not upright ones; mixing them up goes unnoticed until an
    // orientation other than the first is used.
    const auto channel = [&](int x, int y, int c) {
        const QRgb pixel = stored[size_t(y) * storedWidth + x];
        return c == 0 ? qRed(pixel) : c == 1 ? qGreen(pixel) : qBlue(pixel);
    };
    // 16-bit samples lie just past the middle between two 8-bit values: only
    // rounding gives the upper one, for every value.
    const auto sixteen = [](int value) { return value * 257 + (value < 255 ? 129 : 0); };
    // Called with stored coordinates by the TIFF writer. Pages after the first are all zeros, and
    // the meaning of a sample follows the photometric kind: a grey level, a palette index, an ink
    // or a colour.
    const auto sample = [&](int page, int x, int y, int c) {
        if (page > 0)
            return 0;
        switch (layout.photometric) {
        case PHOTOMETRIC_MINISBLACK: return layout.bitsPerSample == 16 ? sixteen(channel(x, y, 0)) : channel(x, y, 0);
        case PHOTOMETRIC_PALETTE: return channel(x, y, 0);                                // an index
        // The inks are the complement of the colour, so that the expected picture can be worked
        // out from the pattern. Black runs from 0 to at most 63 along the stored column, enough to
        // show when it is ignored without hiding the colours.
        case PHOTOMETRIC_SEPARATED: return c < 3 ? 255 - channel(x, y, c) : (x * 5) % 64; // CMY and some black
        default: return layout.bitsPerSample == 16 ? sixteen(channel(x, y, c)) : channel(x, y, c);
        }
    };
    // A TIFF colour map has 16-bit entries; times 257 spreads 0 to 255 over 0 to 65535 exactly.
    // Index 10 shows as (10, 245, 50), so a swapped channel or an index shown as grey stands out.
    const auto palette = [](int i) {
        return std::array<uint16_t, 3>{uint16_t(i * 257), uint16_t((255 - i) * 257), uint16_t((i * 5 % 256) * 257)};
    };
    const QByteArray file = PhotoFormats::tiff(layout, storedWidth, storedHeight, sample, palette);
    QVERIFY(!file.isEmpty());

    // What each pixel must show, from the description of each kind.
    QImage expected(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const QPoint at = storedAt(layout.orientation, x, y, width, height);
            // Going through storedAt and back through channel returns the upright pattern's own
            // colour; the stored position matters by itself only for the black ink below.
            const int r = channel(at.x(), at.y(), 0), g = channel(at.x(), at.y(), 1), b = channel(at.x(), at.y(), 2);
            // The value the loader has to show for a 16-bit sample. A 10 is stored as 10 * 257 +
            // 129 = 2699, and 2699 * 255 / 65535 is 10.502, so 11 is expected; dropping the
            // fraction would give 10. A 255 is stored as 65535 and stays 255.
            const auto rounded = [](int value) { return int(std::lround(value * 255.0 / 65535)); };
            QRgb pixel = qRgb(r, g, b);
            if (layout.photometric == PHOTOMETRIC_MINISBLACK)
                pixel = layout.bitsPerSample == 16 ? qRgb(rounded(sixteen(r)), rounded(sixteen(r)), rounded(sixteen(r)))
                                                   : qRgb(r, r, r);
            else if (layout.photometric == PHOTOMETRIC_PALETTE)
                pixel = qRgb(r, 255 - r, r * 5 % 256);
            else if (layout.photometric == PHOTOMETRIC_SEPARATED) {
                // The usual formula: each ink and the black take their share of the light.
                const int k = (at.x() * 5) % 64;
                // Whole-number division drops the fraction: 200 with a black of 20 gives 200 * 235
                // / 255 = 184. The comparison at the end is exact, so the loader has to round its
                // formula the same way.
                pixel = qRgb(r * (255 - k) / 255, g * (255 - k) / 255, b * (255 - k) / 255);
            } else if (layout.bitsPerSample == 16)
                pixel = qRgb(rounded(sixteen(r)), rounded(sixteen(g)), rounded(sixteen(b)));
            expected.setPixel(x, y, pixel);
        }

    const PictureLoader::Result loaded = PictureLoader::load(written(dir, "scan.tif", file));
    QCOMPARE(loaded.status, PictureLoader::Result::Loaded);
    QVERIFY(!loaded.damaged);
    // Compared before the pixels, so that sides left unswapped are reported as a wrong size and
    // not just as a different picture.
    QCOMPARE(loaded.image.size(), QSize(width, height));
    QCOMPARE(loaded.image, expected);
}

void FormatsTest::damagedAndHostileFilesAreRefusedWithAReason_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<PictureLoader::Result::Status>("status");
    QTest::addColumn<QString>("reason");
    const QByteArray webp = PhotoFormats::webp(pattern(200, 150), {"-q", "80"});
    const QByteArray tiff = PhotoFormats::tiff({.compression = COMPRESSION_LZW}, 200, 150,
                                               [](int, int x, int y, int c) { return (x * 3 + y + c * 40) % 256; });
    // Keeps the first six tenths: the headers survive and the picture data ends halfway, which a
    // decoder may notice only late.
    const auto cut = [](const QByteArray &bytes) { return bytes.left(bytes.size() * 6 / 10); };
    const auto damaged = PictureLoader::Result::Unreadable, tooLarge = PictureLoader::Result::TooLarge;
    const QByteArray heic = PhotoFormats::heif(pattern(200, 150), {"-q", "80"});
    QTest::newRow("heic cut short") << "half.heic" << cut(heic) << damaged << "beschadigd";
    QTest::newRow("heic header only") << "kop.heic" << heic.left(40) << damaged << "beschadigd";
    QTest::newRow("webp cut short") << "half.webp" << cut(webp) << damaged << "beschadigd";
    QTest::newRow("webp header only") << "kop.webp" << webp.left(40) << damaged << "beschadigd";
    QTest::newRow("webp of 16384 x 16384")
        << "groot.webp" << PhotoFormats::webpHeader(16384, 16384) << tooLarge << "16384 x 16384";
    QTest::newRow("webp of nothing but a header")
        << "leeg.webp" << PhotoFormats::webpHeader(300, 200) << damaged << "beschadigd";
    QTest::newRow("tiff cut short") << "half.tif" << cut(tiff) << damaged << "beschadigd";
    QTest::newRow("tiff of 0 x 100") << "nul.tif" << PhotoFormats::tiffHeader(0, 100) << damaged << "beschadigd";
    QTest::newRow("tiff of 100000 x 100000")
        << "groot.tif" << PhotoFormats::tiffHeader(100000, 100000) << tooLarge << "100000 x 100000";
    // The largest width 32 bits can hold; in a signed int it would read as -1. It has to be
    // refused as too large, not as damaged, so it must be judged before any such narrowing.
    QTest::newRow("tiff of 4294967295 x 2")
        << "breed.tif" << PhotoFormats::tiffHeader(4294967295u, 2) << tooLarge << "te groot";
    QTest::newRow("tiff header only") << "kop.tif" << tiff.left(8) << damaged << "beschadigd";
    // Decompression bombs: a few kilobytes that would unpack to more than a picture may have.
    QTest::newRow("tiff deflate bomb of 12000 x 12000")
        << "bom.tif" << PhotoFormats::tiffHeader(12000, 12000, PhotoFormats::deflatedZeros(144'000'000), {{259, 8}})
        << tooLarge << "12000 x 12000";
    // Starts from a sound file and changes just the size it claims, so nothing but the claim can
    // be the cause of the refusal.
    QByteArray bigHeic = heic;
    const qsizetype ispe = bigHeic.indexOf("ispe");
    QVERIFY(ispe > 0);
    // The index is that of the type's first letter: 4 bytes of type and 4 of version and flags
    // come before the width, and the height follows at 12. Both are 32 bits, high byte first.
    qToBigEndian<quint32>(60000, bigHeic.data() + ispe + 8);
    qToBigEndian<quint32>(60000, bigHeic.data() + ispe + 12);
    QTest::newRow("heic claiming 60000 x 60000") << "groot.heic" << bigHeic << tooLarge << "60000 x 60000";
    // Grids libheif would allocate gigabytes for, found by fuzz_heif and kept as its regressions.
    QTest::newRow("heic grid of 63488 x 8216 whose boxes claim 32 x 24")
        << "raster.heic" << heifRegression("grid-of-63488-x-8216-claiming-32-x-24") << tooLarge << "63488 x 8216";
    QTest::newRow("heic grid of 64735 x 65511 without an ispe box")
        << "zonder.heic" << heifRegression("grid-of-64735-x-65511-without-its-size") << tooLarge << "64735 x 65511";
    QTest::newRow("heic whose thumbnail is a grid of 28009 x 26161")
        << "duim.heic" << heifRegression("thumbnail-grid-of-28009-x-26161") << tooLarge << "28009 x 26161";
    QTest::newRow("heic grid of 63488 x 8216 placed by offsets of 11 bytes")
        << "plaats.heic" << heifRegression("grid-located-by-offsets-of-11-bytes") << tooLarge << "63488 x 8216";
    // libheif reads an extent's index in version 2 only.
    QTest::newRow("heic grid of 63488 x 8216 placed by an iloc of version 1 with an index size")
        << "index.heic" << heifRegression("grid-located-by-an-iloc-of-version-1-with-an-index-size") << tooLarge
        << "63488 x 8216";
    // Wrong tags and boxes.
    QTest::newRow("tiff strip of 4 GB") << "strook.tif" << PhotoFormats::tiffHeader(300, 200, {}, {{279, 0xfffffff0u}})
                                        << damaged << "beschadigd";
    // The pairs are TIFF tag numbers with the values that replace the usual ones. 273 is where a
    // strip starts, here close to 2 GB into a tiny file; 279 is its length in bytes.
    QTest::newRow("tiff strip past its end")
        << "voorbij.tif" << PhotoFormats::tiffHeader(300, 200, {}, {{273, 0x7fffffffu}}) << damaged << "beschadigd";
    // Tag 258 is the number of bits in a sample.
    QTest::newRow("tiff of 3 bits a sample")
        << "drie.tif" << PhotoFormats::tiffHeader(300, 200, {}, {{258, 3}}) << damaged << "beschadigd";
    QByteArray noDecoder = heic;
    // Renaming hvcC, which holds the HEVC decoder's setup, to another name of four letters keeps
    // all sizes and offsets right, so the missing setup is the one thing wrong.
    noDecoder.replace("hvcC", "xxxx");
    QTest::newRow("heic without its decoder's box") << "kaal.heic" << noDecoder << damaged << "beschadigd";
}

void FormatsTest::damagedAndHostileFilesAreRefusedWithAReason()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(PictureLoader::Result::Status, status);
    QFETCH(QString, reason);
    QElapsedTimer clock;
    clock.start();
    const PictureLoader::Result result = PictureLoader::load(written(dir, name, file));
    QCOMPARE(result.status, status);
    // The reason is a piece of the Dutch message: "beschadigd" for a damaged file, or the claimed
    // size or "te groot" for one too large. The whole message is printed if the piece is not in
    // it.
    QVERIFY2(result.errorString.contains(reason), qPrintable(result.errorString));
    // A refusal gives no partial picture either, even where the data was cut after its first rows.
    QVERIFY(result.image.isNull());
    // The time covers writing the file as well as loading it. A claim of gigabytes that was acted
    // on before being checked would be likely to go over it.
    QVERIFY2(clock.elapsed() < 2000, "a refusal takes no decoding");
}

void FormatsTest::rowsShowAsTheyComeAndALoadCalledOffStops_data()
{
    QTest::addColumn<QByteArray>("file");
    const QImage picture = pattern(1200, 900);
    QTest::newRow("webp") << PhotoFormats::webp(picture, {"-q", "90"});
    QTest::newRow("tiff") << PhotoFormats::tiff({.compression = COMPRESSION_LZW}, 1200, 900,
                                                [&](int, int x, int y, int c) {
                                                    const QRgb p = picture.pixel(x, y);
                                                    return c == 0 ? qRed(p) : c == 1 ? qGreen(p) : qBlue(p);
                                                });
}

void FormatsTest::rowsShowAsTheyComeAndALoadCalledOffStops()
{
    QFETCH(QByteArray, file);
    // The ending .foto belongs to no format, so the loader has to recognise both files by their
    // contents.
    const QString path = written(dir, QTest::currentDataTag() + QStringLiteral(".foto"), file);
    QList<int> rows;
    DecodeProgress progress;
    // A QCOMPARE that fails in here leaves only the lambda, not the test, though the failure is
    // still recorded. Each report must already carry the size of the full picture, with done
    // telling how many rows of it are filled.
    progress.rows = [&](const QImage &picture, int done) {
        QCOMPARE(picture.size(), QSize(1200, 900));
        rows.append(done);
    };
    const PictureLoader::Result whole = PictureLoader::load(path, nullptr, progress);
    QCOMPARE(whole.status, PictureLoader::Result::Loaded);
    QVERIFY2(rows.size() >= 2, "the first rows come before the whole");
    // Reports may repeat a count but not go back, and none is for zero rows or for all 900: the
    // finished picture arrives as the result of load, not as a last report.
    QVERIFY(std::is_sorted(rows.begin(), rows.end()) && rows.first() > 0 && rows.last() < 900);

    // Called off at the first rows: no further rows, and nothing loaded.
    std::atomic_bool cancelled{false};
    int after = 0;
    // Replaces the recorder of the first load. The flag is set inside the first report, so a
    // second call would mean that decoding went on after the cancel.
    progress.rows = [&](const QImage &, int) {
        ++after;
        cancelled = true;
    };
    const PictureLoader::Result stopped = PictureLoader::load(path, &cancelled, progress);
    QCOMPARE(stopped.status, PictureLoader::Result::Cancelled);
    QCOMPARE(after, 1);
}

void FormatsTest::aLargeTaggedPhotoShowsItsRowsInSrgbAsTheyCome_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QImage>("stored");
    // Larger than the pictures whose rows convert on the decoder's own thread.
    const QImage picture = pattern(2600, 1700);
    const QByteArray adobe = adobeRgb();
    // As with the small JPEG, the stored colours are read back before the profile goes in, since
    // the encoding changes them.
    const QByteArray jpeg = HostileFiles::encoded(picture, "jpeg");
    QImage jpegStored;
    jpegStored.loadFromData(jpeg, "JPEG");
    QTest::newRow("jpeg") << "groot.jpg" << withApp2(jpeg, adobe) << jpegStored.convertToFormat(QImage::Format_RGB32);
    QTest::newRow("png") << "groot.png" << withIccp(HostileFiles::encoded(picture, "png"), adobe) << picture;
    // Strips of 64 rows make 27 of them for 1700 rows, the last with 36, so rows can come in many
    // steps.
    QTest::newRow("tiff") << "groot.tif"
                          << PhotoFormats::tiff({.rowsPerStrip = 64, .icc = adobe}, picture.width(), picture.height(),
                                                [&](int, int x, int y, int c) {
                                                    return int(picture.pixel(x, y) >> (16 - 8 * c) & 0xff);
                                                })
                          << picture;
}

void FormatsTest::aLargeTaggedPhotoShowsItsRowsInSrgbAsTheyCome()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(QImage, stored);
    QVERIFY(!file.isEmpty());
    const QString path = written(dir, name, file);
    QImage firstRows;
    DecodeProgress progress;
    // Keeps the first report that has at least 64 rows but not yet all of them. It takes a deep
    // copy, because the picture goes on changing; later reports find firstRows filled and are
    // passed over.
    progress.rows = [&](const QImage &picture, int done) {
        if (firstRows.isNull() && done >= 64 && done < picture.height())
            firstRows = picture.copy(0, 0, picture.width(), done);
    };
    const PictureLoader::Result loaded = PictureLoader::load(path, nullptr, progress);
    QCOMPARE(loaded.status, PictureLoader::Result::Loaded);
    QVERIFY2(!firstRows.isNull(), "the first rows come before the whole");
    // What was shown on the way is what stays: converted once, not twice.
    QCOMPARE(firstRows, loaded.image.copy(0, 0, loaded.image.width(), firstRows.height()));
    // Every part of the picture, the last rows too, within a level of lcms2.
    constexpr int Step = 7;
    // Rounded up, so that a last partial step still counts: 2600 x 1700 gives 372 x 243 samples,
    // the last at (2597, 1694). That is 90396 pixels for lcms2 to convert one by one instead of
    // 4.42 million.
    QImage sample((stored.width() + Step - 1) / Step, (stored.height() + Step - 1) / Step, QImage::Format_RGB32);
    for (int y = 0; y < sample.height(); ++y)
        for (int x = 0; x < sample.width(); ++x)
            sample.setPixel(x, y, stored.pixel(x * Step, y * Step));
    // The sample is converted small and then held against every seventh pixel of the loaded
    // picture, using the same step it was taken with.
    const int furthest = furthestApart(loaded.image, inSrgb(sample, adobeRgb()), Step);
    QVERIFY2(furthest <= 1, qPrintable(QStringLiteral("differs from lcms2 by %1").arg(furthest)));

    // Called off while its rows convert: it stops, and nothing is left behind.
    std::atomic_bool cancelled{false};
    // Sets the flag at each report and keeps nothing; the load that follows must end as Cancelled
    // although its first rows were already handed out.
    progress.rows = [&](const QImage &, int) { cancelled = true; };
    QCOMPARE(PictureLoader::load(path, &cancelled, progress).status, PictureLoader::Result::Cancelled);
}

void FormatsTest::pngColourChunksAreHonoured_data()
{
    QTest::addColumn<QByteArray>("chunks"); // put after the header
    QTest::addColumn<QByteArray>("icc");    // the profile they mean; empty: sRGB, shown as stored
    // PNG stores its numbers in 4 bytes, high byte first; this joins any count of them into a
    // chunk's data.
    const auto bigEndian = [](std::initializer_list<quint32> values) {
        QByteArray bytes;
        for (quint32 v : values)
            bytes += QByteArray(1, char(v >> 24)) + char(v >> 16 & 0xff) + char(v >> 8 & 0xff) + char(v & 0xff);
        return bytes;
    };
    // gAMA holds the encoding exponent times 100000: 55556 stands for 0.55556, which is 1 / 1.8.
    const QByteArray gamma18 = HostileFiles::pngChunk("gAMA", bigEndian({55556}));
    // In the order the chunk wants: white, red, green and blue, x before y, each times 100000. So
    // 31270 is 0.3127, and the green of 21000 and 71000 is Adobe RGB's.
    const QByteArray adobePrimaries =
        HostileFiles::pngChunk("cHRM", bigEndian({31270, 32900, 64000, 33000, 21000, 71000, 15000, 6000}));
    // Made here for one row below, where rgbProfile takes it over and frees it; it must not be
    // used for a second profile.
    cmsToneCurve *srgbCurve = nullptr;
    {
        const cmsFloat64Number parameters[5] = {2.4, 1 / 1.055, 0.055 / 1.055, 1 / 12.92, 0.04045};
        srgbCurve = cmsBuildParametricToneCurve(nullptr, 4, parameters);
    }
    // Without a cHRM chunk the primaries are taken as sRGB's, so just the curve differs. The
    // exponent is worked out from the stored number, 100000 / 55556, and not from a rounded 1.8.
    QTest::newRow("gAMA 1.8 alone") << gamma18
                                    << rgbProfile({0.3127, 0.3290, 1},
                                                  {{0.64, 0.33, 1}, {0.30, 0.60, 1}, {0.15, 0.06, 1}},
                                                  cmsBuildGamma(nullptr, 100000.0 / 55556));
    QTest::newRow("Adobe RGB by gAMA and cHRM")
        << HostileFiles::pngChunk("gAMA", bigEndian({45471})) + adobePrimaries
        << rgbProfile({0.3127, 0.3290, 1}, {{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}},
                      cmsBuildGamma(nullptr, 100000.0 / 45471));
    QTest::newRow("cHRM alone: the sRGB curve")
        << adobePrimaries
        << rgbProfile({0.3127, 0.3290, 1}, {{0.64, 0.33, 1}, {0.21, 0.71, 1}, {0.15, 0.06, 1}}, srgbCurve);
    // An sRGB chunk outranks gAMA and cHRM: the gamma of 1.8 beside it must have no effect. Its
    // one byte is the rendering intent.
    QTest::newRow("sRGB chunk over the others")
        << HostileFiles::pngChunk("sRGB", QByteArray(1, '\0')) + gamma18 << QByteArray();
    // 45455 is what files usually state next to sRGB colours. Taken literally it would be a pure
    // power curve, which differs from sRGB's in the dark tones, so the colours are expected as
    // stored.
    QTest::newRow("gAMA of 1 / 2.2: sRGB") << HostileFiles::pngChunk("gAMA", bigEndian({45455})) << QByteArray();
    // An exponent of 0 has no inverse to decode with, so the chunk must be ignored and the picture
    // still load.
    QTest::newRow("gAMA of 0: passed over") << HostileFiles::pngChunk("gAMA", bigEndian({0})) << QByteArray();
}

void FormatsTest::pngColourChunksAreHonoured()
{
    QFETCH(QByteArray, chunks);
    QFETCH(QByteArray, icc);
    const QImage picture = pattern(48, 40);
    const QByteArray png = HostileFiles::encoded(picture, "png");
    // Signature and IHDR chunk, 33 bytes in all; colour chunks have to come before the palette and
    // the image data.
    const qsizetype afterHeader = 8 + 4 + 4 + 13 + 4;
    const QString path = written(dir, "kleuren.png", png.left(afterHeader) + chunks + png.mid(afterHeader));
    const PictureLoader::Result loaded = PictureLoader::load(path);
    QCOMPARE(loaded.status, PictureLoader::Result::Loaded);
    // Where the chunks mean sRGB, the picture is compared with itself as stored and lcms2 is left
    // out.
    const int furthest = furthestApart(loaded.image, icc.isEmpty() ? picture : inSrgb(picture, icc));
    QVERIFY2(furthest <= 1, qPrintable(QStringLiteral("differs by %1").arg(furthest)));
}

void FormatsTest::firstLooksShowSrgbToo_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("look"); // 0: firstLook's top left, 1: its coarse whole, 2: reducedLook's
    // The camera's Adobe RGB green everywhere: sRGB's (0, 180, 41).
    QImage green(640, 480, QImage::Format_RGB32);
    green.fill(qRgb(60, 179, 59));
    const QByteArray adobe = adobeRgb();
    // The profile is put into the finished JPEG, so the first look has to find it in the file's
    // markers before it shows any colours.
    QTest::newRow("jpeg: its top left") << "boven.jpg" << withApp2(HostileFiles::encoded(green, "jpeg"), adobe) << 0;
    QTest::newRow("jpeg: reduced") << "klein.jpg" << withApp2(HostileFiles::encoded(green, "jpeg"), adobe) << 2;
    // The third argument asks for a progressive JPEG, whose first scan already covers the whole
    // picture coarsely.
    QTest::newRow("progressive jpeg: its first scan")
        << "scan.jpg" << withApp2(HostileFiles::encoded(green, "jpeg", true), adobe) << 1;
    QTest::newRow("heic: its thumbnail") << "duim.heic"
                                         << PhotoFormats::heifFromPng(
                                                withIccp(HostileFiles::encoded(green, "png"), adobe),
                                                {"-q", "90", "-t", "96"})
                                         << 1;
}

void FormatsTest::firstLooksShowSrgbToo()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, file);
    QFETCH(int, look);
    QVERIFY(!file.isEmpty());
    const QString path = written(dir, name, file);
    // 8 is the reduction asked of reducedLook, so 640 x 480 comes out small; the other rows ask
    // for a first look into a view of 100 x 100.
    const PictureLoader::Look shown =
        look == 2 ? PictureLoader::reducedLook(path, 8) : PictureLoader::firstLook(path, QSize(100, 100));
    // Only the rows numbered 1 are about the coarse picture; the others read the image itself. A
    // look that filled the wrong one of the two is caught by the null check.
    const QImage image = look == 1 ? shown.coarse : shown.image;
    QVERIFY(!image.isNull());
    const QRgb middle = image.pixel(image.width() / 2, image.height() / 2);
    // Red is tested on one side, since its target is 0. The margin of 3, not 1 as for the lossless
    // files, leaves room for the losses of JPEG and HEVC; without the conversion, red would be
    // near 60.
    QVERIFY2(qRed(middle) <= 3 && std::abs(qGreen(middle) - 180) <= 3 && std::abs(qBlue(middle) - 41) <= 3,
             qPrintable(QStringLiteral("%1, %2, %3").arg(qRed(middle)).arg(qGreen(middle)).arg(qBlue(middle))));
}

void FormatsTest::cmykPhotosShowThroughTheirProfile()
{
    // Blocks of one ink mix each, which the JPEG keeps to a level.
    const auto mix = [](int x, int y) {
        // Squares of 16 x 16 pixels, 8 in a row, numbered 0 to 63. Square 1 gets the inks (37, 91,
        // 53, 29) and square 10 gets (114, 142, 18, 90). Black stays under 200, so that no square
        // is too dark to tell the other inks by.
        const int block = (x / 16) + 8 * (y / 16);
        return std::array<int, 4>{(block * 37) % 256, (block * 91) % 256, (block * 53) % 256, (block * 29) % 200};
    };
    const QByteArray press = pressProfile();
    const auto tiffOf = [&](const QByteArray &icc) {
        return PhotoFormats::tiff({.photometric = PHOTOMETRIC_SEPARATED, .icc = icc}, 128, 128,
                                  [&](int, int x, int y, int c) { return mix(x, y)[size_t(c)]; });
    };
    const struct {
        const char *name;
        QByteArray file;
        bool tagged;
    } photos[] = {
        {"pers.jpg", PhotoFormats::cmykJpeg(128, 128, mix, press), true},
        {"inkt.jpg", PhotoFormats::cmykJpeg(128, 128, mix, {}), false},
        // Stored as the inks' amounts, without Adobe's marker.
        {"kaal.jpg", PhotoFormats::cmykJpeg(128, 128, mix, {}, false), false},
        {"pers.tif", tiffOf(press), true},
        {"inkt.tif", tiffOf({}), false},
    };
    // The expected colours come from lcms2 with the same profile bytes that go into the tagged
    // files.
    cmsHPROFILE source = cmsOpenProfileFromMem(press.constData(), cmsUInt32Number(press.size()));
    cmsHPROFILE srgb = cmsCreate_sRGBProfile();
    cmsHTRANSFORM transform = cmsCreateTransform(source, TYPE_CMYK_8, srgb, TYPE_RGB_8, INTENT_PERCEPTUAL, 0);
    // Stops here if the home-made profile cannot be used at all, before its absence could be
    // mistaken for a fault of the loader.
    QVERIFY(transform);
    for (const auto &photo : photos) {
        const PictureLoader::Result loaded = PictureLoader::load(written(dir, photo.name, photo.file));
        QCOMPARE(loaded.status, PictureLoader::Result::Loaded);
        int furthest = 0;
        // Looks at one pixel near the middle of each square, 64 in all; close to the edges JPEG
        // would mix in the neighbouring colours.
        for (int y = 8; y < 128; y += 16)
            for (int x = 8; x < 128; x += 16) {
                const std::array<int, 4> inks = mix(x, y);
                int expected[3];
                if (photo.tagged) {
                    const uint8_t in[4] = {uint8_t(inks[0]), uint8_t(inks[1]), uint8_t(inks[2]), uint8_t(inks[3])};
                    uint8_t out[3];
                    cmsDoTransform(transform, in, out, 1);
                    std::copy(out, out + 3, expected);
                } else {
                    // The formula: what each ink and the black leave of white.
                    for (int c = 0; c < 3; ++c)
                        expected[c] = (255 - inks[size_t(c)]) * (255 - inks[3]) / 255;
                }
                // For the untagged files square 1 should show a red of (255 - 37) * (255 - 29) /
                // 255 = 193. The tagged ones must match the press profile instead, whose cyan and
                // black differ from that.
                const QRgb shown = loaded.image.pixel(x, y);
                furthest = std::max({furthest, std::abs(qRed(shown) - expected[0]),
                                     std::abs(qGreen(shown) - expected[1]), std::abs(qBlue(shown) - expected[2])});
            }
        QVERIFY2(furthest <= 3, qPrintable(QStringLiteral("%1 by %2").arg(photo.name).arg(furthest)));
    }
    cmsDeleteTransform(transform);
    cmsCloseProfile(srgb);
    cmsCloseProfile(source);
}

void FormatsTest::heifTurnsByItsExifOrientationWhereItsBoxesDoNot_data()
{
    QTest::addColumn<int>("orientation");
    for (const int orientation : {1, 2, 3, 6, 8})
        QTest::addRow("orientation %d", orientation) << orientation;
}

void FormatsTest::heifTurnsByItsExifOrientationWhereItsBoxesDoNot()
{
    QFETCH(int, orientation);
    const int width = 40, height = 24;
    // The turn is asked for in the Exif data alone, while the boxes of the file say nothing about
    // it.
    const QByteArray file = PhotoFormats::heifMade(pattern(width, height), {.exifOrientation = orientation});
    QVERIFY(!file.isEmpty());
    const QImage stored = PhotoFormats::heifConverted(file); // libheif's own decode, as stored
    // Shows that the reference really is unturned: libheif does not apply the Exif orientation by
    // itself, so the turn in the loaded picture has to come from the loader.
    QCOMPARE(stored.size(), QSize(width, height));
    const PictureLoader::Result loaded = PictureLoader::load(written(dir, "exif.heic", file));
    QCOMPARE(loaded.status, PictureLoader::Result::Loaded);
    const bool across = orientation >= 5;
    const QSize upright = across ? QSize(height, width) : QSize(width, height);
    QCOMPARE(loaded.image.size(), upright);
    // The size claimed ahead of decoding must be the turned one too, or a view laid out by it
    // would have its sides swapped once the picture arrives.
    QCOMPARE(HeifDecoder::claimedSize(file), upright);
    for (int y = 0; y < upright.height(); ++y)
        for (int x = 0; x < upright.width(); ++x) {
            // With orientation 6 the upright picture is 24 x 40, and its (0, 0) comes from the
            // stored (0, 23), the bottom left corner: a quarter turn clockwise.
            const QPoint from = storedAt(orientation, x, y, upright.width(), upright.height());
            QCOMPARE(loaded.image.pixel(x, y), stored.pixel(from));
        }
}

void FormatsTest::heifBoxesThatTurnThePrimaryPictureAreFound()
{
    const auto box = isoBox;
    const QByteArray ftyp = box("ftyp", "heic\0\0\0\0mif1heic");
    // Item 1 is the primary picture; property 1 is its size, 2 a turn.
    const auto file = [&](const QByteArray &second, int associatedWith) {
        // Four bytes of version and flags, then the number of the primary item in 16 bits.
        const QByteArray pitm = box("pitm", QByteArray("\0\0\0\0\0\x01", 6));
        // Properties have no number of their own: they are counted from 1 in the order they stand
        // in the ipco box. The second one is the box under test.
        const QByteArray ipco = box("ipco", box("ispe", QByteArray(12, '\0')) + box(second.constData(), "\x01"));
        QByteArray ipma("\0\0\0\0\0\0\0\x01\0", 9); // version 0, one entry, its item
        // Completes the item's number, then lists two properties for it: 0x81 is property 1 marked
        // as essential, 0x02 is property 2. With associatedWith 2 both belong to another item and
        // the primary has none.
        ipma += char(associatedWith) + QByteArray("\x02\x81\x02", 3);
        return ftyp + box("meta", QByteArray(4, '\0') + pitm + box("iprp", ipco + box("ipma", ipma)));
    };
    QVERIFY(HeifBoxes::primaryTurnsItself(file("irot", 1)));
    QVERIFY(HeifBoxes::primaryTurnsItself(file("imir", 1)));
    QVERIFY(!HeifBoxes::primaryTurnsItself(file("irot", 2))); // another item's turn
    // A colour box in the same place and with the same link: being associated is not enough, the
    // property has to be a turn or a mirror.
    QVERIFY(!HeifBoxes::primaryTurnsItself(file("colr", 1)));
    const QByteArray whole = file("irot", 1);
    // Tries each shorter length, from nothing to one byte missing. A box that runs past the end
    // must count as no turn, and not be read on beyond the data.
    for (qsizetype cut = 0; cut < whole.size(); ++cut)
        QVERIFY(!HeifBoxes::primaryTurnsItself(whole.left(cut)));
    // A phone's own file: libheif's, without a turn.
    QVERIFY(!HeifBoxes::primaryTurnsItself(PhotoFormats::heifMade(pattern(16, 16), {.exifOrientation = 6})));
}

void FormatsTest::heifIsHeldToTheSizeItAsksItsDecoderFor()
{
    // The encoders' own files: x265 codes whole blocks of 8, which is no
    // claim beyond the picture; AV1 codes the size itself.
    const QImage odd = pattern(333, 251);
    const QByteArray heic = PhotoFormats::heif(odd, {"-q", "50"});
    const QByteArray avif = PhotoFormats::heif(odd, {"-A", "-q", "50"});
    // 333 x 251 rounded up to multiples of 8 is 336 x 256. The stream declares that, while
    // claimedSize in the next line still gives the picture's own size, because such padding is no
    // larger claim.
    QCOMPARE(HeifBoxes::largestDeclaredSize(heic), QSize(336, 256));
    QCOMPARE(HeifDecoder::claimedSize(heic), QSize(333, 251));
    QCOMPARE(HeifBoxes::largestDeclaredSize(avif), QSize(333, 251));
    QCOMPARE(HeifDecoder::claimedSize(avif), QSize(333, 251));
    // Boxes that claim less than the stream asks for.
    for (QByteArray file : {heic, avif}) {
        const qsizetype ispe = file.indexOf("ispe");
        QVERIFY(ispe > 0);
        qToBigEndian<quint32>(20, file.data() + ispe + 8);
        qToBigEndian<quint32>(15, file.data() + ispe + 12);
        QCOMPARE(HeifDecoder::claimedSize(file), file == heic ? QSize(336, 256) : QSize(333, 251));
    }

    // An av1C box may carry the sequence header the item's data leaves out:
    // the encoder's own, after its temporal delimiter.
    const qsizetype sequenceHeader = avif.indexOf(QByteArray("\x12\x00\x0a", 3), avif.indexOf("mdat")) + 2;
    // A search that fails gives -1, which becomes 1 after the added 2, so anything above 2 means
    // the bytes were found. The 2 skips the empty temporal delimiter and leaves the index on the
    // sequence header.
    QVERIFY(sequenceHeader > 2);
    // One byte of header, one byte of length and then as many bytes as that length says. Reading
    // the length from a single byte holds while it is under 128, as AV1 lengths use the top bit to
    // continue.
    const QByteArray obu = avif.mid(sequenceHeader, 2 + uchar(avif[sequenceHeader + 1]));
    // This file has no ispe box and no picture data, so the size can come only from the sequence
    // header inside av1C, which follows four bytes of settings.
    const QByteArray configured =
        isoBox("ftyp", "avif\0\0\0\0mif1avif") +
        isoBox("meta", QByteArray(4, '\0') + isoBox("pitm", QByteArray("\0\0\0\0\0\x01", 6)) +
                           isoBox("iprp", isoBox("ipco", isoBox("av1C", QByteArray("\x81\0\x0c\0", 4) + obu))));
    QCOMPARE(HeifBoxes::largestDeclaredSize(configured), QSize(333, 251));

    // A primary grid or overlay of item 1, its data in the idat box or in
    // the file after the meta box; 16-bit sizes, or 32-bit ones (flags 1).
    const auto file = [](const QByteArray &type, const QByteArray &data, bool inIdat) {
        const QByteArray ftyp = isoBox("ftyp", "heic\0\0\0\0mif1heic");
        const QByteArray pitm = isoBox("pitm", QByteArray("\0\0\0\0\0\x01", 6));
        // Version 2 of the entry: item 1, no protection, the four letters of its type and an empty
        // name. The type is what makes the reader take the item's data as a grid or an overlay.
        const QByteArray infe = isoBox("infe", QByteArray("\x02\0\0\0\0\x01\0\0", 8) + type + QByteArray(1, '\0'));
        const QByteArray iinf = isoBox("iinf", QByteArray("\0\0\0\0\0\x01", 6) + infe);
        const auto iloc = [&](quint32 offset) {
            // Version 1: offsets and lengths of 4 bytes, one item of one extent.
            QByteArray contents("\x01\0\0\0\x44\0\0\x01\0\x01\0\0\0\0\0\x01", 16);
            contents[11] = char(inIdat ? 1 : 0); // construction method: in the idat, or in the file
            QByteArray numbers(8, '\0');
            qToBigEndian<quint32>(offset, numbers.data());
            qToBigEndian<quint32>(quint32(data.size()), numbers.data() + 4);
            return isoBox("iloc", contents + numbers);
        };
        // The box claims just 32 x 24 (0x20 and 0x18), so a larger result can come only from the
        // grid's or overlay's own data.
        const QByteArray ispe = isoBox("iprp", isoBox("ipco", isoBox("ispe", QByteArray(4, '\0') + QByteArray("\0\0\0\x20\0\0\0\x18", 8))));
        const QByteArray idat = inIdat ? isoBox("idat", data) : QByteArray();
        // The offset lies inside the meta box and also depends on how long that box is. As the
        // field has a fixed width, meta(0) is as long as the final one and can be measured first.
        const auto meta = [&](quint32 offset) {
            return isoBox("meta", QByteArray(4, '\0') + pitm + iinf + iloc(offset) + idat + ispe);
        };
        // The 8 are the header of the mdat box, so the offset points at its contents. For data in
        // the idat box the offset counts from the start of that box's contents and is 0.
        const quint32 afterMeta = quint32(ftyp.size() + meta(0).size() + 8);
        return ftyp + meta(inIdat ? 0 : afterMeta) + (inIdat ? QByteArray() : isoBox("mdat", data));
    };
    // Version, flags, rows less one, columns less one, then the size in 16 bits each: 0xf800 is
    // 63488 and 0x2018 is 8216.
    const QByteArray grid16("\0\0\0\xf8\xf8\0\x20\x18", 8);
    // Flags of 1 make the sizes 32 bits wide: 0x00010000 is 65536 and 0x9c40 is 40000. Read as
    // 16-bit numbers the width would start with 1 and the height with 0.
    const QByteArray grid32("\0\x01\x01\x01\0\x01\0\0\0\0\x9c\x40", 12);
    // Version and flags, a background colour of four 16-bit numbers, then the size: 0x7530 is
    // 30000 and 0x4e20 is 20000.
    const QByteArray overlay = QByteArray("\0\0", 2) + QByteArray(8, '\xff') + QByteArray("\x75\x30\x4e\x20", 4);
    QCOMPARE(HeifBoxes::largestDeclaredSize(file("grid", grid16, true)), QSize(63488, 8216));
    QCOMPARE(HeifBoxes::largestDeclaredSize(file("grid", grid16, false)), QSize(63488, 8216));
    QCOMPARE(HeifBoxes::largestDeclaredSize(file("grid", grid32, false)), QSize(65536, 40000));
    QCOMPARE(HeifBoxes::largestDeclaredSize(file("iovl", overlay, true)), QSize(30000, 20000));
    // The same bytes under a coded picture's type must not be read as a grid, and the 32 x 24 of
    // the ispe box is not reported either.
    QCOMPARE(HeifBoxes::largestDeclaredSize(file("hvc1", grid16, true)), QSize()); // a picture's own data
    // A grid whose size cannot be read is told apart: libheif may read it.
    bool whole = false;
    HeifBoxes::largestDeclaredSize(file("grid", grid16, true), &whole);
    QVERIFY(whole);
    // Six bytes end after the width, so the height is missing. The flag has to turn false, which
    // lets a caller tell an unreadable grid from a file that has none.
    HeifBoxes::largestDeclaredSize(file("grid", grid16.left(6), true), &whole);
    QVERIFY(!whole);
    // An iloc of 65535 items of 65535 extents each, none of them the grid's,
    // all of fields of sizes the format lacks (11 and 13 bytes), which take
    // no bytes: each item's extents are passed over as one. Counting the
    // fields' nominal sizes instead took 8.8 s here; now it takes no time.
    {
        // 65535 items with 65535 extents each would be some 4.3 billion steps if walked one by
        // one, from about half a megabyte of data.
        QByteArray items;
        for (int i = 0; i < 65535; ++i)
            items += QByteArray("\0\x08\0\0\0\0\xff\xff", 8); // item 8, in the file, no base, 65535 extents
        QByteArray contents("\x01\0\0\0\xbd\0\0\0", 8);   // version 1, offsets of 11 bytes, lengths of 13
        // The item count is a 16-bit field in the last two bytes, filled in here to match the loop
        // above. The primary item is 7 while the entries are all for item 8, so the search cannot
        // end early.
        qToBigEndian<quint16>(0xffff, contents.data() + 6);
        const QByteArray meta = isoBox("meta", QByteArray(4, '\0') + isoBox("pitm", QByteArray("\0\0\0\0\0\x07", 6)) +
                                                   isoBox("iinf", QByteArray("\0\0\0\0\0\x01", 6) +
                                                                      isoBox("infe", QByteArray("\x02\0\0\0\0\x07\0\0grid", 12))) +
                                                   isoBox("iloc", contents + items));
        // The result is not compared: what counts is that the call comes back without walking the
        // extents.
        HeifBoxes::largestDeclaredSize(isoBox("ftyp", "heic\0\0\0\0mif1heic") + meta);
    }
    // One file keeps its grid in the idat box with 16-bit sizes, the other after the meta box with
    // 32-bit ones, so the cuts fall into both ways of finding the data.
    for (const QByteArray &whole : {file("grid", grid16, true), file("grid", grid32, false)})
        for (qsizetype cut = 0; cut < whole.size(); ++cut)
            HeifBoxes::largestDeclaredSize(whole.left(cut)); // never reads past its end
}

// Supplies main() with an application object and runs the slots. The include after it is needed
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(FormatsTest)
#include "tst_formats.moc"
