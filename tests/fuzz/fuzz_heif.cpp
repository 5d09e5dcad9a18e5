// The HEIF wrapper: its claimed size, the primary picture, its thumbnail and
// the boxes read for its turn.
#include "FuzzedPicture.h"
#include "picture/HeifBoxes.h"
#include "picture/HeifDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzedPicture::bytesOf(data, size);
    HeifBoxes::primaryTurnsItself(bytes);
    HeifBoxes::exifOrientation(bytes);
    FuzzedPicture::decodeChecked(data, size, "heif", [&bytes](QIODevice &) {
        HeifDecoder::decode(bytes, nullptr);
        HeifDecoder::thumbnail(bytes);
    });
    return 0;
}
