/*
 * Decodes a PNG from a QIODevice into a 32-bit picture through libpng. A Session, reached through
 * libpng's own pointers, links decode with the callbacks that read bytes and note warnings or a
 * cancel. Errors inside libpng come back by longjmp to the setjmp in decode, which turns them into
 * a status. Colour information is settled and passed on before the first row, then rows go
 * straight into the picture, with progress reported on the calling thread.
 */
#include "picture/PngDecoder.h"

#include "picture/BoxResample.h"
#include "picture/ColourProfile.h"
#include "picture/DeviceRead.h"
#include "picture/PictureMemory.h"
#include <png.h>

#include <csetjmp>
#include <memory>

namespace PngDecoder {

namespace {

constexpr int BandRows = 16;

struct Session {
    png_structp png = nullptr;
    png_infop info = nullptr;
    QIODevice *device = nullptr;
    const std::atomic_bool *cancelled = nullptr;
    bool calledOff = false;
    bool warned = false;

    ~Session()
    {
        // The info struct is handed over only if it was made, since decode can return between the
        // two creations.
        if (png)
            png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    }
};

Session &sessionOf(png_structp png)
{
    // Valid only once png_set_read_fn has stored the session; warning therefore uses the error
    // pointer, which is set at creation.
    return *static_cast<Session *>(png_get_io_ptr(png));
}

void failed(png_structp png, png_const_charp)
{
    // libpng requires that an error handler does not return. The message is dropped, so the caller
    // learns only the status.
    png_longjmp(png, 1);
}

void warning(png_structp png, png_const_charp)
{
    static_cast<Session *>(png_get_error_ptr(png))->warned = true;
}

void readBytes(png_structp png, png_bytep data, size_t length)
{
    Session &session = sessionOf(png);
    if (session.cancelled && session.cancelled->load()) {
        // Set before the jump, because the landing in decode tells a cancel from a failure by this
        // flag alone.
        session.calledOff = true;
        png_longjmp(png, 1);
    }
    if (DeviceRead::fully(*session.device, reinterpret_cast<char *>(data), qint64(length)) != qint64(length))
        png_error(png, "the file ends early");
}

} // namespace

namespace {

// Without an iCCP chunk, the colours its sRGB, gAMA and cHRM chunks name.
QByteArray chunksProfile(png_structp png, png_infop info)
{
    int intent = 0;
    // An sRGB chunk wins over gAMA and cHRM: the result stays empty even if they are present.
    if (png_get_sRGB(png, info, &intent))
        return {};
    png_fixed_point gamma = 0;
    const bool hasGamma = png_get_gAMA_fixed(png, info, &gamma) && gamma > 0;
    png_fixed_point c[8] = {};
    const bool hasPrimaries = png_get_cHRM_fixed(png, info, &c[0], &c[1], &c[2], &c[3], &c[4], &c[5], &c[6], &c[7]);
    if (!hasGamma && !hasPrimaries)
        return {};
    const int chromaticities[8] = {int(c[0]), int(c[1]), int(c[2]), int(c[3]),
                                   int(c[4]), int(c[5]), int(c[6]), int(c[7])};
    // libpng's fixed point is the value times 100000, so a gamma of 0.45455 arrives as 45455. A
    // missing gamma goes as 0, missing primaries as null.
    return ColourProfile::fromPngChunks(hasGamma ? int(gamma) : 0, hasPrimaries ? chromaticities : nullptr);
}

} // namespace

Outcome decode(QIODevice &device, const std::atomic_bool *cancelled, const DecodeProgress &progress)
{
    auto session = std::make_unique<Session>();
    Outcome outcome;
    QImage picture;
    session->device = &device;
    session->cancelled = cancelled;
    session->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, session.get(), failed, warning);
    if (!session->png)
        return outcome;
    session->info = png_create_info_struct(session->png);
    if (!session->info)
        return outcome;
    png_structp png = session->png;
    png_infop info = session->info;
    // Must come before the calls that read. The picture and outcome are declared above it, so a
    // jump back skips neither's destructor.
    if (setjmp(png_jmpbuf(png))) {
        outcome.status = session->calledOff ? BandDecode::Cancelled : BandDecode::Failed;
        return outcome;
    }
    png_set_read_fn(png, session.get(), readBytes);
    png_read_info(png, info);
    png_charp profileName = nullptr;
    int profileCompression = 0;
    png_bytep profile = nullptr;
    png_uint_32 profileLength = 0;
    // Copied, because libpng owns these bytes and frees them with the session.
    if (png_get_iCCP(png, info, &profileName, &profileCompression, &profile, &profileLength) && profile)
        outcome.icc = QByteArray(reinterpret_cast<const char *>(profile), qsizetype(profileLength));
    else
        outcome.icc = chunksProfile(png, info);
    if (!outcome.icc.isEmpty() && progress.profile)
        progress.profile(outcome.icc);
    const int colour = png_get_color_type(png, info);
    const int depth = png_get_bit_depth(png, info);
    // Every kind of pixel to blue, green, red and a filler byte of 255:
    // Format_RGB32 in memory.
    if (colour == PNG_COLOR_TYPE_PALETTE)
        png_set_palette_to_rgb(png);
    if (colour == PNG_COLOR_TYPE_GRAY && depth < 8)
        png_set_expand_gray_1_2_4_to_8(png);
    if (depth == 16)
        png_set_scale_16(png);
    if (colour & PNG_COLOR_MASK_ALPHA)
        png_set_strip_alpha(png);
    if (!(colour & PNG_COLOR_MASK_COLOR))
        png_set_gray_to_rgb(png);
    png_set_bgr(png);
    png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(png);
    // Applies the conversions requested above, so they must all precede it; only afterwards does
    // the row size describe the converted rows.
    png_read_update_info(png, info);
    const int width = int(png_get_image_width(png, info));
    const int height = int(png_get_image_height(png, info));
    // png_read_row writes this many bytes into each scan line, so any other size would not fit the
    // picture's layout.
    if (png_get_rowbytes(png, info) != size_t(width) * 4)
        return outcome;
    picture = PictureMemory::newPicture(width, height);
    if (picture.isNull())
        return outcome;
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < height; ++y) {
            // Checked here as well as in readBytes, since well-compressed rows can be unpacked for
            // long without another read.
            if (y % BandRows == 0 && cancelled && cancelled->load()) {
                outcome.status = BandDecode::Cancelled;
                return outcome;
            }
            // Later passes fill in the gaps of earlier ones, so each must be given the same rows
            // again.
            png_read_row(png, picture.scanLine(y), nullptr);
            // A height of 40 reports 16, 32 and 40 rows. Interlaced rows are not reported, being
            // incomplete until the last passes.
            if (passes == 1 && progress.rows && ((y + 1) % BandRows == 0 || y + 1 == height))
                progress.rows(picture, y + 1);
        }
        if (pass == 0 && passes > 1 && progress.coarse)
            // The first of the seven passes holds every eighth pixel of every eighth row.
            progress.coarse(BoxResample::sampled(picture, 8, 0), picture.size());
    }
    outcome.damaged = session->warned;
    outcome.status = BandDecode::Decoded;
    outcome.image = std::move(picture);
    return outcome;
}

} // namespace PngDecoder
