// The banded png decoder, through the loader's checks and a memory device.
#include "FuzzedPicture.h"
#include "picture/PngDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedPicture::decodeChecked(data, size, "png", [](QIODevice &device) { PngDecoder::decode(device, nullptr); });
    return 0;
}
