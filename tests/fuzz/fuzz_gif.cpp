// The banded gif decoder, through the loader's checks and a memory device.
#include "FuzzedPicture.h"
#include "picture/GifDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedPicture::decodeChecked(data, size, "gif", [](QIODevice &device) {
        GifDecoder::decode(device, nullptr);
        device.seek(0);
        QSize size;
        GifDecoder::topLeft(device, QSize(48, 32), FuzzedPicture::MaxPixels, size, nullptr);
    });
    return 0;
}
