/*
 * Decodes just the top-left corner of a GIF's first frame. The screen size is tested as soon as
 * giflib has read the header, then records are skipped up to the first image descriptor, and the
 * frame is refused unless its rows can be copied straight from the top. After that a row is
 * decoded at a time and its left part looked up in a palette. Any failure on the way gives a null
 * image.
 */
#include "picture/GifLook.h"

#include <gif_lib.h>

#include <memory>
#include <vector>

namespace GifLook {

namespace {

// A count below the one asked for, or -1 on an error, makes giflib's call fail, which ends the
// look.
int readBytes(GifFileType *gif, GifByteType *into, int count)
{
    return int(static_cast<QIODevice *>(gif->UserData)->read(reinterpret_cast<char *>(into), count));
}

struct Closer {
    void operator()(GifFileType *gif) const { DGifCloseFile(gif, nullptr); }
};

// Whether the graphic control block that precedes a frame names a
// transparent colour.
bool namesTransparency(GifFileType *gif, int code, GifByteType *block)
{
    bool transparent = false;
    while (block) {
        // Byte 0 is the sub-block's length, byte 1 its flags; the lowest flag bit says that a
        // transparent colour is set.
        if (code == GRAPHICS_EXT_FUNC_CODE && block[0] >= 1 && (block[1] & 0x01))
            transparent = true;
        if (DGifGetExtensionNext(gif, &block) != GIF_OK)
            return true;
        code = 0;
    }
    return transparent;
}

} // namespace

QImage topLeft(QIODevice &file, QSize wanted, qint64 maxPixels, QSize &size, const std::atomic_bool *cancelled)
{
    int error = 0;
    const std::unique_ptr<GifFileType, Closer> gif(DGifOpen(&file, readBytes, &error));
    if (!gif || gif->SWidth <= wanted.width() || gif->SHeight <= wanted.height() ||
        qint64(gif->SWidth) * gif->SHeight > maxPixels)
        return {};
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (DGifGetRecordType(gif.get(), &record) != GIF_OK)
            return {};
        if (record == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType *block = nullptr;
            if (DGifGetExtension(gif.get(), &code, &block) != GIF_OK || namesTransparency(gif.get(), code, block))
                return {};
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE || DGifGetImageDesc(gif.get()) != GIF_OK)
            return {};
        break;
    }
    const GifImageDesc &frame = gif->Image;
    const ColorMapObject *colours = frame.ColorMap ? frame.ColorMap : gif->SColorMap;
    if (frame.Left != 0 || frame.Top != 0 || frame.Width != gif->SWidth || frame.Height != gif->SHeight ||
        frame.Interlace || !colours)
        return {};
    size = QSize(gif->SWidth, gif->SHeight);
    QRgb palette[256];
    for (int i = 0; i < 256; ++i) {
        // An index beyond the table shows its first colour: with 4 colours, index 7 takes entry 0.
        const GifColorType colour = colours->Colors[i < colours->ColorCount ? i : 0];
        palette[i] = qRgb(colour.Red, colour.Green, colour.Blue);
    }
    QImage part(wanted, QImage::Format_RGB32);
    std::vector<GifPixelType> line(size_t(frame.Width));
    for (int y = 0; y < wanted.height(); ++y) {
        // giflib hands out a whole row at a time, so line has the frame's full width although only
        // the wanted part is copied.
        if ((cancelled && cancelled->load()) || DGifGetLine(gif.get(), line.data(), frame.Width) != GIF_OK)
            return {};
        auto *to = reinterpret_cast<QRgb *>(part.scanLine(y));
        for (int x = 0; x < wanted.width(); ++x)
            to[x] = palette[line[size_t(x)]];
    }
    return part;
}

} // namespace GifLook
