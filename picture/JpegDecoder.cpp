#include "picture/JpegDecoder.h"

#include "picture/BoxResample.h"
#include "picture/CmykToSrgb.h"
#include "picture/PictureMemory.h"
#include "picture/TurnedRows.h"
#include <QTransform>

#include <csetjmp>
#include <cstdio> // jpeglib.h needs FILE and size_t first
#include <cstdlib>
#include <jpeglib.h>
#include <memory>
#include <optional>

// The JPEG library takes its large buffers (a progressive file's
// coefficients, some 70 MB for a camera photo) through these two functions
// of its system-dependent part; the program's own, found first, gives them
// the same cheap-to-touch memory as its pictures.
extern "C" {
void *jpeg_get_large(j_common_ptr, size_t bytes)
{
    return PictureMemory::take(bytes);
}
void jpeg_free_large(j_common_ptr, void *object, size_t bytes)
{
    PictureMemory::release(object, bytes);
}
}

namespace JpegDecoder {

namespace {

constexpr int BandRows = 16;
constexpr qint64 ReadBytes = 64 * 1024;

// The library's state with what it reports back through its callbacks. A
// fatal error jumps back to the setjmp of the function that runs the
// library, past the library's own frames only.
struct Session {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    jpeg_source_mgr source{};
    std::jmp_buf jump{};
    QIODevice *device = nullptr;
    const std::atomic_bool *cancelled = nullptr;
    bool calledOff = false;
    bool warned = false;
    bool created = false;
    qint64 bytesRead = 0;
    JOCTET buffer[ReadBytes];

    ~Session()
    {
        if (created)
            jpeg_destroy_decompress(&info);
    }
};

Session &sessionOf(j_common_ptr info)
{
    return *reinterpret_cast<Session *>(info->client_data);
}

[[noreturn]] void errorExit(j_common_ptr info)
{
    std::longjmp(sessionOf(info).jump, 1);
}

void emitMessage(j_common_ptr info, int level)
{
    if (level < 0)
        sessionOf(info).warned = true;
}

void outputMessage(j_common_ptr) {}

void initSource(j_decompress_ptr) {}

boolean fillInput(j_decompress_ptr info)
{
    Session &session = sessionOf(reinterpret_cast<j_common_ptr>(info));
    if (session.cancelled && session.cancelled->load()) {
        session.calledOff = true;
        errorExit(reinterpret_cast<j_common_ptr>(info));
    }
    qint64 got = session.device->read(reinterpret_cast<char *>(session.buffer), ReadBytes);
    if (got <= 0) {
        // The file ends early: an end marker lets the library finish the
        // picture with what it has, and the warning marks it damaged.
        session.warned = true;
        session.buffer[0] = 0xFF;
        session.buffer[1] = JPEG_EOI;
        got = 2;
    }
    session.bytesRead += got;
    info->src->next_input_byte = session.buffer;
    info->src->bytes_in_buffer = size_t(got);
    return TRUE;
}

void skipInput(j_decompress_ptr info, long count)
{
    while (count > long(info->src->bytes_in_buffer)) {
        count -= long(info->src->bytes_in_buffer);
        fillInput(info);
    }
    if (count > 0) {
        info->src->next_input_byte += count;
        info->src->bytes_in_buffer -= size_t(count);
    }
}

void termSource(j_decompress_ptr) {}

// Prepares session to read device; the caller has set the jump point.
void begin(Session &session, QIODevice &device, const std::atomic_bool *cancelled)
{
    session.device = &device;
    session.cancelled = cancelled;
    session.info.err = jpeg_std_error(&session.errors);
    session.errors.error_exit = errorExit;
    session.errors.emit_message = emitMessage;
    session.errors.output_message = outputMessage;
    session.info.client_data = &session;
    jpeg_create_decompress(&session.info);
    session.created = true;
    session.source.init_source = initSource;
    session.source.fill_input_buffer = fillInput;
    session.source.skip_input_data = skipInput;
    session.source.resync_to_restart = jpeg_resync_to_restart;
    session.source.term_source = termSource;
    session.info.src = &session.source;
}

bool colourHandled(const jpeg_decompress_struct &info)
{
    return info.jpeg_color_space == JCS_GRAYSCALE || info.jpeg_color_space == JCS_YCbCr ||
           info.jpeg_color_space == JCS_RGB;
}

bool inks(const jpeg_decompress_struct &info)
{
    return info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
}

bool cancelledNow(const std::atomic_bool *cancelled)
{
    return cancelled && cancelled->load();
}

// Reads the output scanlines into picture, which has the output's size, or
// through band and turning into the picture it turns them into. Nothing here
// needs destroying: a fatal error of the library jumps past this frame.
// A CMYK file's rows, four inks a pixel, become sRGB through cmyk as they come.
void readRows(jpeg_decompress_struct &info, QImage &picture, TurnedRows *turning, QImage &band,
              const std::atomic_bool *cancelled, const std::function<void(const QImage &, int)> &rowsDone,
              bool &calledOff, const CmykToSrgb *cmyk = nullptr)
{
    while (info.output_scanline < info.output_height) {
        if (cancelledNow(cancelled)) {
            calledOff = true;
            return;
        }
        const JDIMENSION bandStart = info.output_scanline;
        const JDIMENSION bandEnd = std::min<JDIMENSION>(info.output_height, bandStart + BandRows);
        while (info.output_scanline < bandEnd) {
            JSAMPROW rows[BandRows];
            const JDIMENSION first = info.output_scanline;
            for (JDIMENSION y = first; y < bandEnd; ++y)
                rows[y - first] = turning ? band.scanLine(int(y - bandStart)) : picture.scanLine(int(y));
            const JDIMENSION read = jpeg_read_scanlines(&info, rows, bandEnd - first);
            for (JDIMENSION y = 0; cmyk && y < read; ++y)
                cmyk->convertRow(rows[y], int(info.output_width));
        }
        if (turning)
            turning->put(band.constBits(), band.bytesPerLine(), int(bandStart), int(bandEnd - bandStart));
        if (rowsDone)
            rowsDone(picture, int(info.output_scanline));
    }
}

// Reads input until every colour has its first coefficients: a
// progressive file's first scans hold the average of each 8 x 8 block.
bool consumeFirstScans(jpeg_decompress_struct &info, const std::atomic_bool *cancelled)
{
    for (;;) {
        if (cancelledNow(cancelled))
            return false;
        const int status = jpeg_consume_input(&info);
        if (status == JPEG_REACHED_EOI)
            return true;
        if (status != JPEG_SCAN_COMPLETED)
            continue;
        bool everyColour = true;
        for (int c = 0; c < info.num_components; ++c)
            everyColour = everyColour && info.coef_bits[c][0] >= 0;
        if (everyColour)
            return true;
    }
}

} // namespace

QImage turned(QImage picture, QImageIOHandler::Transformations turn)
{
    if (turn & (QImageIOHandler::TransformationMirror | QImageIOHandler::TransformationFlip))
        picture = std::move(picture).mirrored(turn & QImageIOHandler::TransformationMirror,
                                              turn & QImageIOHandler::TransformationFlip);
    if (turn & QImageIOHandler::TransformationRotate90)
        picture = picture.transformed(QTransform().rotate(90));
    return picture;
}

Outcome decode(QIODevice &device, QImageIOHandler::Transformations turn, const std::atomic_bool *cancelled,
               const DecodeProgress &progress, int denominator)
{
    auto session = std::make_unique<Session>();
    Outcome outcome;
    QImage picture;
    QImage band;
    std::optional<TurnedRows> turning;
    if (setjmp(session->jump)) {
        outcome.status = session->calledOff ? BandDecode::Cancelled : BandDecode::Failed;
        return outcome;
    }
    begin(*session, device, cancelled);
    jpeg_decompress_struct &info = session->info;
    // The ICC profile a camera or an editor embeds, in APP2 markers.
    jpeg_save_markers(&info, JPEG_APP0 + 2, 0xFFFF);
    jpeg_read_header(&info, TRUE);
    if (!colourHandled(info) && !inks(info)) {
        outcome.status = BandDecode::NotHandled;
        return outcome;
    }
    JOCTET *profile = nullptr;
    unsigned int profileLength = 0;
    if (jpeg_read_icc_profile(&info, &profile, &profileLength) && profile) {
        outcome.icc = QByteArray(reinterpret_cast<const char *>(profile), qsizetype(profileLength));
        std::free(profile);
    }
    // Inks become sRGB as the rows come, through the file's profile or the
    // formula; an Adobe file stores them inverted, as its readers expect.
    std::optional<CmykToSrgb> cmyk;
    if (inks(info)) {
        cmyk.emplace(outcome.icc, bool(info.saw_Adobe_marker));
        outcome.icc.clear();
        info.out_color_space = JCS_CMYK;
    } else {
        if (!outcome.icc.isEmpty() && progress.profile)
            progress.profile(outcome.icc);
        info.out_color_space = JCS_EXT_BGRX;
    }
    const CmykToSrgb *inksToSrgb = cmyk ? &*cmyk : nullptr;
    // A progressive file is read whole before its rows come, unless it is
    // shown after its first scans: then its picture is put out twice.
    const bool firstScansShown = jpeg_has_multiple_scans(&info) && progress.coarse;
    info.buffered_image = firstScansShown;
    if (denominator == 2 || denominator == 4 || denominator == 8) {
        info.scale_num = 1;
        info.scale_denom = unsigned(denominator);
    }
    jpeg_start_decompress(&info);
    const QSize stored(int(info.output_width), int(info.output_height));
    picture = PictureMemory::newPicture(TurnedRows::uprightSize(stored, turn).width(),
                                        TurnedRows::uprightSize(stored, turn).height());
    if (picture.isNull())
        return outcome;
    if (turn != QImageIOHandler::TransformationNone) {
        turning.emplace(picture, stored, turn);
        band = QImage(stored.width(), BandRows, QImage::Format_RGB32);
        if (band.isNull())
            return outcome;
    }
    bool calledOff = false;
    if (firstScansShown) {
        calledOff = !consumeFirstScans(info, cancelled);
        // The coarse whole takes the block averages, unsmoothed and quickly
        // transformed; the final pass is made as Qt's reader makes it.
        const J_DCT_METHOD finalMethod = info.dct_method;
        const boolean finalSmoothing = info.do_block_smoothing;
        const bool wanted = !progress.coarseWanted || progress.coarseWanted();
        info.dct_method = JDCT_IFAST;
        info.do_block_smoothing = FALSE;
        if (!calledOff && wanted) {
            jpeg_start_output(&info, info.input_scan_number);
            readRows(info, picture, turning ? &*turning : nullptr, band, cancelled, nullptr, calledOff, inksToSrgb);
        }
        info.dct_method = finalMethod;
        info.do_block_smoothing = finalSmoothing;
        if (!calledOff) {
            if (wanted) {
                jpeg_finish_output(&info);
                progress.coarse(BoxResample::sampled(picture, 8, 4), picture.size()); // block middles
            }
            // Halfway through the file the scans so far show the picture
            // much as it will be: it is put out once more for that.
            bool refinedShown = !progress.refined;
            while (!jpeg_input_complete(&info) && !calledOff) {
                calledOff = cancelledNow(cancelled);
                const int status = jpeg_consume_input(&info);
                if (status == JPEG_REACHED_EOI)
                    break;
                const qint64 consumed = session->bytesRead - qint64(info.src->bytes_in_buffer);
                if (refinedShown || status != JPEG_SCAN_COMPLETED || consumed < device.size() / 2)
                    continue;
                refinedShown = true;
                info.dct_method = JDCT_IFAST;
                jpeg_start_output(&info, info.input_scan_number);
                readRows(info, picture, turning ? &*turning : nullptr, band, cancelled, nullptr, calledOff, inksToSrgb);
                info.dct_method = finalMethod;
                if (!calledOff) {
                    jpeg_finish_output(&info);
                    progress.refined(picture);
                }
            }
        }
        if (!calledOff) {
            jpeg_start_output(&info, info.input_scan_number);
            readRows(info, picture, turning ? &*turning : nullptr, band, cancelled, nullptr, calledOff, inksToSrgb);
        }
        if (!calledOff)
            jpeg_finish_output(&info);
    } else {
        readRows(info, picture, turning ? &*turning : nullptr, band, cancelled, turning ? nullptr : progress.rows,
                 calledOff, inksToSrgb);
    }
    if (calledOff) {
        outcome.status = BandDecode::Cancelled;
        return outcome;
    }
    jpeg_finish_decompress(&info);
    outcome.damaged = session->warned;
    outcome.status = BandDecode::Decoded;
    outcome.image = std::move(picture);
    return outcome;
}

QImage coarseLook(QIODevice &device, QImageIOHandler::Transformations turn, const std::atomic_bool *cancelled)
{
    auto session = std::make_unique<Session>();
    QImage coarse;
    QImage noBand;
    if (setjmp(session->jump))
        return {};
    begin(*session, device, cancelled);
    jpeg_decompress_struct &info = session->info;
    jpeg_read_header(&info, TRUE);
    if (!colourHandled(info))
        return {};
    info.out_color_space = JCS_EXT_BGRX;
    info.scale_num = 1;
    info.scale_denom = 8;
    if (jpeg_has_multiple_scans(&info))
        return {}; // its whole decode shows its first scans
    jpeg_start_decompress(&info);
    coarse = QImage(int(info.output_width), int(info.output_height), QImage::Format_RGB32);
    if (coarse.isNull())
        return {};
    bool calledOff = false;
    readRows(info, coarse, nullptr, noBand, cancelled, nullptr, calledOff);
    if (calledOff)
        return {};
    return turned(std::move(coarse), turn);
}

} // namespace JpegDecoder
