/*
 * Reads a GIF's first frame through giflib and turns its palette indices into 32-bit pixels, row
 * by row. Both entry points start with openFirstFrame, which walks the records up to the first
 * image descriptor and gives nothing for a frame it does not accept. The handle it returns stands
 * just before the first row and owns the colour table. Rows come only in the order they are
 * stored, so topLeft stops after the rows it needs, while decode maps stored order to picture rows
 * through its passes.
 */
#include "picture/GifDecoder.h"

#include "picture/DeviceRead.h"
#include "picture/PictureMemory.h"

#include <gif_lib.h>

#include <memory>
#include <vector>

namespace GifDecoder {

namespace {

constexpr int BandRows = 16;

// giflib compares the returned count with the one it asked for, and takes a smaller one as a
// failed read.
int readBytes(GifFileType *gif, GifByteType *into, int count)
{
    return int(DeviceRead::fully(*static_cast<QIODevice *>(gif->UserData), reinterpret_cast<char *>(into), count));
}

struct Closer {
    void operator()(GifFileType *gif) const { DGifCloseFile(gif, nullptr); }
};
using Gif = std::unique_ptr<GifFileType, Closer>;

// Whether the graphic control block that precedes a frame names a
// transparent colour.
bool namesTransparency(GifFileType *gif, int code, GifByteType *block)
{
    bool transparent = false;
    while (block) {
        // block[0] is the length of the sub-block and block[1] its first data byte, whose lowest
        // bit is the transparency flag.
        if (code == GRAPHICS_EXT_FUNC_CODE && block[0] >= 1 && (block[1] & 0x01))
            transparent = true;
        // A chain of sub-blocks that breaks off counts as transparency, so that the caller gives
        // up on the file.
        if (DGifGetExtensionNext(gif, &block) != GIF_OK)
            return true;
        // Only the first sub-block belongs to the code; clearing it keeps later bytes from being
        // taken for flags.
        code = 0;
    }
    return transparent;
}

// Opens device and reads on to the first frame's rows; nothing unless that
// frame fills the picture without transparency, and has colours.
Gif openFirstFrame(QIODevice &device, const ColorMapObject *&colours)
{
    int error = 0;
    Gif gif(DGifOpen(&device, readBytes, &error));
    if (!gif)
        return nullptr;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK)
            return nullptr;
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType *block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK || namesTransparency(gif.get(), code, block))
                return nullptr;
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif.get()) != GIF_OK)
            return nullptr;
        break;
    }
    const GifImageDesc &frame = gif->Image;
    // The frame's own table goes before the shared one. Both are freed with gif, so colours holds
    // only while the returned handle lives.
    colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (frame.Left != 0 || frame.Top != 0 || frame.Width != gif->SWidth || frame.Height != gif->SHeight || !colours ||
        frame.Width <= 0 || frame.Height <= 0)
        return nullptr;
    return gif;
}

// Has 256 entries so that any one-byte pixel value can index it unchecked: with a table of 4
// colours, index 7 gives black.
struct Palette {
    explicit Palette(const ColorMapObject &colours)
    {
        // An index beyond the table's colours shows black.
        for (int i = 0; i < 256; ++i) {
            const GifColorType colour = i < colours.ColorCount ? colours.Colors[i] : GifColorType{0, 0, 0};
            rgb[i] = qRgb(colour.Red, colour.Green, colour.Blue);
        }
    }
    QRgb rgb[256];
};

} // namespace

QImage topLeft(QIODevice &file, QSize wanted, qint64 maxPixels, QSize &size, const std::atomic_bool *cancelled)
{
    const ColorMapObject *colours = nullptr;
    const Gif gif = openFirstFrame(file, colours);
    // Interlaced rows do not come from the top down. The size test is strict: a picture 200 wide
    // is refused when 200 are wanted. The product needs 64 bits, as 65535 x 65535 overflows an
    // int.
    if (!gif || gif->Image.Interlace || gif->SWidth <= wanted.width() || gif->SHeight <= wanted.height() ||
        qint64(gif->SWidth) * gif->SHeight > maxPixels)
        return {};
    size = QSize(gif->SWidth, gif->SHeight);
    const Palette palette(*colours);
    QImage part(wanted, QImage::Format_RGB32);
    std::vector<GifPixelType> line(size_t(gif->SWidth));
    for (int y = 0; y < wanted.height(); ++y) {
        if ((cancelled && cancelled->load()) || DGifGetLine(gif.get(), line.data(), gif->SWidth) != GIF_OK)
            return {};
        auto *to = reinterpret_cast<QRgb *>(part.scanLine(y));
        for (int x = 0; x < wanted.width(); ++x)
            to[x] = palette.rgb[line[size_t(x)]];
    }
    return part;
}

Outcome decode(QIODevice &device, const std::atomic_bool *cancelled, const DecodeProgress &progress)
{
    Outcome outcome;
    const ColorMapObject *colours = nullptr;
    const Gif gif = openFirstFrame(device, colours);
    if (!gif)
        return outcome;
    const int width = gif->SWidth, height = gif->SHeight;
    const bool interlaced = gif->Image.Interlace;
    QImage picture = PictureMemory::newPicture(width, height);
    if (picture.isNull())
        return outcome;
    const Palette palette(*colours);
    std::vector<GifPixelType> line(static_cast<size_t>(width));
    // An interlaced GIF stores every eighth row from the first, then from
    // the fifth, then every fourth from the third, then every other one.
    struct Pass {
        int first, step;
    };
    // At a height of 10 the four passes fill rows 0 and 8, then 4, then 2 and 6, then 1, 3, 5, 7
    // and 9.
    const std::vector<Pass> passes =
        interlaced ? std::vector<Pass>{{0, 8}, {4, 8}, {2, 4}, {1, 2}} : std::vector<Pass>{{0, 1}};
    int done = 0;
    for (const Pass &pass : passes) {
        for (int y = pass.first; y < height; y += pass.step) {
            if (done % BandRows == 0 && cancelled && cancelled->load()) {
                outcome.status = BandDecode::Cancelled;
                return outcome;
            }
            // The status is still NotHandled here, even when earlier bands have already been
            // reported.
            if (DGifGetLine(gif.get(), line.data(), width) != GIF_OK)
                return outcome;
            auto *to = reinterpret_cast<QRgb *>(picture.scanLine(y));
            for (int x = 0; x < width; ++x)
                to[x] = palette.rgb[line[size_t(x)]];
            ++done;
            // Interlaced rows leave gaps until the last pass, so they are not reported. A plain
            // picture of 40 rows reports at 16, 32 and 40.
            if (!interlaced && progress.rows && (done % BandRows == 0 || done == height))
                progress.rows(picture, done);
        }
    }
    outcome.status = BandDecode::Decoded;
    outcome.image = std::move(picture);
    return outcome;
}

} // namespace GifDecoder
