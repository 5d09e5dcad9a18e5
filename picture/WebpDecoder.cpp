/*
 * Decodes WebP into a 32-bit picture, with separate paths for still pictures and animations.
 * decode peeks at the header, hands on any colour profile, then either gathers the whole file for
 * firstFrame or feeds a still picture to libwebp piece by piece. A still picture is decoded
 * straight into the QImage's own memory, and opaque must run over new rows before they are shown.
 * The cancel flag is looked at between reads.
 */
#include "picture/WebpDecoder.h"

#include "picture/PictureMemory.h"

#include <webp/decode.h>
#include <webp/demux.h>

#include <cstring>
#include <memory>

namespace WebpDecoder {

namespace {

// Small enough that a photo of a few hundred kilobytes shows its first rows
// while the rest decodes, and that a load called off stops soon.
constexpr qint64 ReadBytes = 16 * 1024;

// Every pixel's fourth byte to 255, from row from up to row to: the picture
// is Format_RGB32, and libwebp writes the file's transparency there.
void opaque(QImage &picture, int from, int to)
{
    // The row to is left out, so successive calls can meet without overlapping. Only alpha
    // changes: 0x80102030 becomes 0xff102030.
    for (int y = from; y < to; ++y) {
        auto *row = reinterpret_cast<QRgb *>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            row[x] |= 0xff000000u;
    }
}

// The first frame of an animation, on its whole canvas, from the whole file.
Outcome firstFrame(const QByteArray &file)
{
    Outcome outcome;
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return outcome;
    options.color_mode = MODE_BGRA;
    options.use_threads = 0;
    // WebPData only points at the file's bytes, so file has to outlive the decoder.
    const WebPData data{reinterpret_cast<const uint8_t *>(file.constData()), size_t(file.size())};
    const std::unique_ptr<WebPAnimDecoder, void (*)(WebPAnimDecoder *)> decoder(WebPAnimDecoderNew(&data, &options),
                                                                                WebPAnimDecoderDelete);
    WebPAnimInfo info;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info))
        return outcome;
    uint8_t *canvas = nullptr;
    int timestamp = 0;
    if (!WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp))
        return outcome;
    QImage picture = PictureMemory::newPicture(int(info.canvas_width), int(info.canvas_height));
    if (picture.isNull())
        return outcome;
    // The canvas belongs to the decoder and has no padding between rows, so it is copied out row
    // by row while the decoder is still alive.
    const size_t rowBytes = size_t(info.canvas_width) * 4;
    for (int y = 0; y < picture.height(); ++y)
        std::memcpy(picture.scanLine(y), canvas + size_t(y) * rowBytes, rowBytes);
    opaque(picture, 0, picture.height());
    outcome.status = BandDecode::Decoded;
    outcome.image = std::move(picture);
    return outcome;
}

// The ICCP chunk, which comes before the picture's data.
QByteArray profileOf(const QByteArray &head)
{
    // The partial demuxer accepts a file cut short, so the first bytes are enough as long as they
    // hold the whole ICCP chunk.
    const WebPData data{reinterpret_cast<const uint8_t *>(head.constData()), size_t(head.size())};
    WebPDemuxState state;
    const std::unique_ptr<WebPDemuxer, void (*)(WebPDemuxer *)> demuxer(WebPDemuxPartial(&data, &state),
                                                                        WebPDemuxDelete);
    if (!demuxer || !(WebPDemuxGetI(demuxer.get(), WEBP_FF_FORMAT_FLAGS) & ICCP_FLAG))
        return {};
    WebPChunkIterator chunk;
    if (!WebPDemuxGetChunk(demuxer.get(), "ICCP", 1, &chunk))
        return {};
    // The chunk points into head's bytes; the QByteArray takes a deep copy, so the profile stays
    // valid after the iterator and the demuxer are released.
    const QByteArray profile(reinterpret_cast<const char *>(chunk.chunk.bytes), qsizetype(chunk.chunk.size));
    WebPDemuxReleaseChunkIterator(&chunk);
    return profile;
}

} // namespace

bool isWebp(const QByteArray &head)
{
    // Bytes 4 to 7 hold the RIFF size, which differs from file to file, so they are left out of
    // the comparison.
    return head.size() >= 12 && head.startsWith("RIFF") && head.mid(8, 4) == "WEBP";
}

// Needs only the bytes up to the picture's header; if they are too few or not WebP, the size
// returned is invalid.
QSize claimedSize(const QByteArray &bytes)
{
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(reinterpret_cast<const uint8_t *>(bytes.constData()), size_t(bytes.size()), &features) !=
            VP8_STATUS_OK ||
        features.width <= 0 || features.height <= 0)
        return {};
    return {features.width, features.height};
}

Outcome decode(QIODevice &device, const std::atomic_bool *cancelled, const DecodeProgress &progress)
{
    Outcome outcome;
    QByteArray read(ReadBytes, Qt::Uninitialized);
    // The header first: an animation is decoded from the whole file.
    QByteArray head = device.peek(64 * 1024);
    WebPBitstreamFeatures features;
    if (WebPGetFeatures(reinterpret_cast<const uint8_t *>(head.constData()), size_t(head.size()), &features) !=
            VP8_STATUS_OK ||
        features.width <= 0 || features.height <= 0)
        return outcome;
    outcome.icc = profileOf(head);
    if (!outcome.icc.isEmpty() && progress.profile)
        progress.profile(outcome.icc);
    // peek has not moved the device, so both paths below read the file again from its first byte.
    if (features.has_animation) {
        QByteArray file;
        for (qint64 got; (got = device.read(read.data(), ReadBytes)) > 0;) {
            if (cancelled && cancelled->load()) {
                outcome.status = BandDecode::Cancelled;
                return outcome;
            }
            file.append(read.constData(), got);
        }
        // firstFrame starts from an outcome of its own, so the profile found above is carried
        // over, even when the frame fails.
        Outcome frame = firstFrame(file);
        frame.icc = outcome.icc;
        return frame;
    }

    QImage picture = PictureMemory::newPicture(features.width, features.height);
    if (picture.isNull())
        return outcome;
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return outcome;
    config.output.colorspace = MODE_BGRA;
    // libwebp writes into the picture's buffer instead of allocating one. picture and config are
    // declared before the decoder, so they are destroyed after it.
    config.output.is_external_memory = 1;
    config.output.u.RGBA.rgba = picture.bits();
    config.output.u.RGBA.stride = int(picture.bytesPerLine());
    config.output.u.RGBA.size = size_t(picture.sizeInBytes());
    const std::unique_ptr<WebPIDecoder, void (*)(WebPIDecoder *)> decoder(WebPIDecode(nullptr, 0, &config),
                                                                          WebPIDelete);
    if (!decoder)
        return outcome;
    int rowsDone = 0;
    // Suspended means that libwebp wants more bytes; starting with it lets the first read happen.
    VP8StatusCode status = VP8_STATUS_SUSPENDED;
    while (status == VP8_STATUS_SUSPENDED) {
        if (cancelled && cancelled->load()) {
            outcome.status = BandDecode::Cancelled;
            return outcome;
        }
        const qint64 got = device.read(read.data(), ReadBytes);
        if (got <= 0)
            break; // the file ends before the picture does
        // WebPIAppend keeps its own copy of the bytes, so the same read buffer serves every round.
        status = WebPIAppend(decoder.get(), reinterpret_cast<const uint8_t *>(read.constData()), size_t(got));
        int lastRow = 0;
        // lastRow counts the finished rows from the top. Going from 40 to 56, only rows 40 to 55
        // are made opaque and rowsDone becomes 56. The complete picture is not reported here, as
        // the outcome carries it.
        if (WebPIDecGetRGB(decoder.get(), &lastRow, nullptr, nullptr, nullptr) && lastRow > rowsDone) {
            opaque(picture, rowsDone, lastRow);
            rowsDone = lastRow;
            if (progress.rows && rowsDone < picture.height())
                progress.rows(picture, rowsDone);
        }
    }
    // A file that ends early leaves the status suspended and so fails, even if some of its rows
    // have already been shown.
    if (status != VP8_STATUS_OK || rowsDone < picture.height())
        return outcome;
    outcome.status = BandDecode::Decoded;
    outcome.image = std::move(picture);
    return outcome;
}

} // namespace WebpDecoder
