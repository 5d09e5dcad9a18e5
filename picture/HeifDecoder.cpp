#include "picture/HeifDecoder.h"

#include "picture/BothCores.h"
#include "picture/ColourProfile.h"
#include "picture/HeifBoxes.h"
#include "picture/JpegDecoder.h"
#include "picture/TurnedRows.h"

#include <libheif/heif.h>

#include <chrono>
#include <malloc.h>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace HeifDecoder {

namespace {

// No side of a picture in a file may be larger: libheif refuses such a file
// before it allocates anything.
constexpr int MaxSide = 65535;
// EXIF data is a few kilobytes; a file claiming more is not read for it.
constexpr size_t MaxExifBytes = 1024 * 1024;

// Declared before any Handle in each function here, so that it is destroyed after them.
struct Context {
    heif_context *context = heif_context_alloc();
    ~Context() { heif_context_free(context); }
};

struct Handle {
    heif_image_handle *handle = nullptr;
    ~Handle()
    {
        if (handle)
            heif_image_handle_release(handle);
    }
};

// The file's primary picture; the context must outlive the handle.
bool primary(const Context &context, const QByteArray &file, Handle &handle)
{
    if (!context.context)
        return false;
    // The limit has to be set before the file is read, as it is applied during parsing.
    heif_context_set_maximum_image_size_limit(context.context, MaxSide);
    return heif_context_read_from_memory_without_copy(context.context, file.constData(), size_t(file.size()), nullptr)
                   .code == heif_error_Ok &&
           heif_context_get_primary_image_handle(context.context, &handle.handle).code == heif_error_Ok;
}

void released(void *image)
{
    heif_image_release(static_cast<heif_image *>(image));
}

// A decoded picture as Format_RGB32: libheif has already turned and
// mirrored it as the file's properties say. Its own four bytes a pixel
// become the picture's, with red and blue put in their places, so that no
// second picture of the whole size is made.
QImage pictureOf(const heif_image_handle *handle)
{
    const std::unique_ptr<heif_decoding_options, void (*)(heif_decoding_options *)> options(
        heif_decoding_options_alloc(), heif_decoding_options_free);
    if (!options)
        return {};
    options->ignore_transformations = 0;
    heif_image *decoded = nullptr;
    if (heif_decode_image(handle, &decoded, heif_colorspace_RGB, heif_chroma_interleaved_RGBA, options.get()).code !=
        heif_error_Ok)
        return {};
    const int width = heif_image_get_width(decoded, heif_channel_interleaved);
    const int height = heif_image_get_height(decoded, heif_channel_interleaved);
    int stride = 0;
    uint8_t *rows = heif_image_get_plane(decoded, heif_channel_interleaved, &stride);
    if (!rows || width <= 0 || height <= 0 || stride < width * 4 || stride % 4 != 0) {
        heif_image_release(decoded);
        return {};
    }
    QImage picture(rows, width, height, stride, QImage::Format_RGB32, released, decoded);
    if (picture.isNull()) {
        heif_image_release(decoded);
        return {};
    }
    // Red, green, blue, alpha in memory; the picture's blue, green, red and
    // 255 (transparency is left out).
    const auto swap = [rows, stride, width](int first, int end) {
        for (int y = first; y < end; ++y) {
            auto *row = reinterpret_cast<quint32 *>(rows + qsizetype(y) * stride);
            for (int x = 0; x < width; ++x) {
                const quint32 p = row[x];
                row[x] = 0xff000000u | (p & 0x0000ff00u) | (p & 0xffu) << 16 | (p >> 16 & 0xffu);
            }
        }
    };
    onBothCores([&] { swap(height / 2, height); }, [&] { swap(0, height / 2); });
    return picture;
}

// What a decode thread and the load that started it share; the thread
// keeps it alive when the load has gone.
struct Shared {
    // Set before the thread starts and not changed afterwards, so the thread reads it without the
    // mutex; done, picture and icc are guarded by it.
    QByteArray file;
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    QImage picture;
    QByteArray icc;
};

// The colours an nclx colour box names, as a profile; empty for sRGB's own
// primaries and curve, and for curves a photo of ordinary light has not
// (an HDR picture's PQ or HLG) or that cannot be read.
QByteArray nclxProfile(const heif_image_handle *handle)
{
    heif_color_profile_nclx *nclx = nullptr;
    if (heif_image_handle_get_nclx_color_profile(handle, &nclx).code != heif_error_Ok || !nclx)
        return {};
    const std::unique_ptr<heif_color_profile_nclx, void (*)(heif_color_profile_nclx *)> owned(
        nclx, heif_nclx_color_profile_free);
    double gamma = -1;
    switch (nclx->transfer_characteristics) {
    case heif_transfer_characteristic_IEC_61966_2_1:
    case heif_transfer_characteristic_unspecified:
    // The video curves are shown as sRGB's, as browsers show them.
    case heif_transfer_characteristic_ITU_R_BT_709_5:
    case heif_transfer_characteristic_ITU_R_BT_601_6:
    case heif_transfer_characteristic_ITU_R_BT_2020_2_10bit:
    case heif_transfer_characteristic_ITU_R_BT_2020_2_12bit: gamma = 0; break;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_M: gamma = 2.2; break;
    case heif_transfer_characteristic_ITU_R_BT_470_6_System_B_G: gamma = 2.8; break;
    case heif_transfer_characteristic_linear: gamma = 1; break;
    default: return {};
    }
    const bool srgbPrimaries = nclx->color_primaries == heif_color_primaries_ITU_R_BT_709_5 ||
                               nclx->color_primaries == heif_color_primaries_unspecified;
    if (srgbPrimaries && gamma == 0)
        return {};
    const double xy[8] = {nclx->color_primary_white_x, nclx->color_primary_white_y, nclx->color_primary_red_x,
                          nclx->color_primary_red_y,   nclx->color_primary_green_x, nclx->color_primary_green_y,
                          nclx->color_primary_blue_x,  nclx->color_primary_blue_y};
    return ColourProfile::fromPrimaries(xy, gamma);
}

// The colour profile the file gives a picture: an embedded ICC profile, or
// else the colours its nclx box names.
QByteArray profileOf(const heif_image_handle *handle)
{
    const heif_color_profile_type type = heif_image_handle_get_color_profile_type(handle);
    if (type == heif_color_profile_type_nclx)
        return nclxProfile(handle);
    if (type != heif_color_profile_type_prof && type != heif_color_profile_type_rICC)
        return {};
    QByteArray profile(qsizetype(heif_image_handle_get_raw_color_profile_size(handle)), Qt::Uninitialized);
    if (profile.isEmpty() || heif_image_handle_get_raw_color_profile(handle, profile.data()).code != heif_error_Ok)
        return {};
    return profile;
}

// The turn the primary picture's EXIF orientation asks for, where the file
// does not turn or mirror the picture itself: turned once, never twice.
QImageIOHandler::Transformations exifTurn(const QByteArray &file, const heif_image_handle *handle)
{
    heif_item_id id = 0;
    if (HeifBoxes::primaryTurnsItself(file) ||
        heif_image_handle_get_list_of_metadata_block_IDs(handle, "Exif", &id, 1) < 1)
        return QImageIOHandler::TransformationNone;
    const size_t size = heif_image_handle_get_metadata_size(handle, id);
    if (size == 0 || size > MaxExifBytes)
        return QImageIOHandler::TransformationNone;
    QByteArray exif(qsizetype(size), Qt::Uninitialized);
    if (heif_image_handle_get_metadata(handle, id, exif.data()).code != heif_error_Ok)
        return QImageIOHandler::TransformationNone;
    return TurnedRows::turnOf(HeifBoxes::exifOrientation(exif));
}

// The primary picture's size, upright, or more where the file asks its
// decoder for more: the decoder allocates what the grid or the coded stream
// asks for, not what the ispe box says. A stream may be padded to whole
// coding blocks; a file asking beyond that is held to what it asks. Invalid
// for a picture of no size that asks for none, and for a file with a grid
// or overlay whose size cannot be read.
QSize claimedSizeOf(const QByteArray &file, const heif_image_handle *handle)
{
    const QSize size(heif_image_handle_get_width(handle), heif_image_handle_get_height(handle));
    const bool sized = size.width() > 0 && size.height() > 0;
    constexpr qint64 Padding = 64;
    bool readWhole = true;
    const QSize declared = HeifBoxes::largestDeclaredSize(file, &readWhole);
    if (declared.isValid() &&
        (!sized || qint64(declared.width()) * declared.height() > (size.width() + Padding) * (size.height() + Padding)))
        return declared;
    if (!sized || !readWhole)
        return {};
    return TurnedRows::uprightSize(size, exifTurn(file, handle));
}

} // namespace

bool isHeif(const QByteArray &head)
{
    // Bytes 0 to 3 are the box size, 4 to 7 its type and 8 to 11 the major brand, hence the 12.
    // The compatible brands that follow are not looked at.
    if (head.size() < 12 || head.mid(4, 4) != "ftyp")
        return false;
    const QByteArray brand = head.mid(8, 4);
    for (const char *known : {"heic", "heix", "hevc", "hevx", "heim", "heis", "mif1", "msf1", "avif", "avis"})
        if (brand == known)
            return true;
    return false;
}

QSize claimedSize(const QByteArray &file)
{
    Context context;
    Handle handle;
    if (!primary(context, file, handle))
        return {};
    return claimedSizeOf(file, handle.handle);
}

Outcome decode(const QByteArray &file, const std::atomic_bool *cancelled)
{
    Outcome outcome;
    auto shared = std::make_shared<Shared>();
    shared->file = file;
    std::thread([shared] {
        QImage picture;
        QByteArray icc;
        {
            Context context;
            Handle handle;
            // A picture of no size is not decoded: libheif would allocate
            // whatever its grid or stream asks for.
            if (primary(context, shared->file, handle) && claimedSizeOf(shared->file, handle.handle).isValid()) {
                picture = JpegDecoder::turned(pictureOf(handle.handle), exifTurn(shared->file, handle.handle));
                icc = profileOf(handle.handle);
            }
        }
        // The HEVC and AV1 decoders leave some twenty megabytes of small
        // blocks freed in this thread's heap, which glibc keeps unless asked.
        malloc_trim(0);
        const std::lock_guard lock(shared->mutex);
        shared->picture = std::move(picture);
        shared->icc = std::move(icc);
        shared->done = true;
        shared->finished.notify_all();
    }).detach();
    std::unique_lock lock(shared->mutex);
    // A load called off is off, even when a small picture's decode was
    // quicker than the first look at the flag.
    const auto calledOff = [cancelled] { return cancelled && cancelled->load(); };
    while (!shared->finished.wait_for(lock, std::chrono::milliseconds(10), [&] { return shared->done; }) &&
           !calledOff()) {
    }
    if (calledOff()) {
        outcome.status = BandDecode::Cancelled;
        return outcome;
    }
    if (shared->picture.isNull())
        return outcome;
    outcome.status = BandDecode::Decoded;
    outcome.image = std::move(shared->picture);
    outcome.icc = std::move(shared->icc);
    return outcome;
}

QImage thumbnail(const QByteArray &file)
{
    Context context;
    Handle handle;
    // As the whole: not for a file whose sizes are not all known.
    if (!primary(context, file, handle) || !claimedSizeOf(file, handle.handle).isValid())
        return {};
    heif_item_id id = 0;
    if (heif_image_handle_get_list_of_thumbnail_IDs(handle.handle, &id, 1) < 1)
        return {};
    Handle small;
    if (heif_image_handle_get_thumbnail(handle.handle, id, &small.handle).code != heif_error_Ok)
        return {};
    // In sRGB, as the whole will be: by its own profile, or else the picture's.
    QImage picture = pictureOf(small.handle);
    QByteArray icc = profileOf(small.handle);
    if (icc.isEmpty() && heif_image_handle_get_color_profile_type(small.handle) == heif_color_profile_type_not_present)
        icc = profileOf(handle.handle);
    ColourProfile::toSrgb(picture, icc);
    return JpegDecoder::turned(std::move(picture), exifTurn(file, handle.handle));
}

} // namespace HeifDecoder
