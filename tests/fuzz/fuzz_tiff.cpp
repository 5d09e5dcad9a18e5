// The banded tiff decoder, through the loader's checks and a memory device.
#include "FuzzedPicture.h"
#include "picture/TiffDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedPicture::decodeChecked(data, size, "tiff", [](QIODevice &device) { TiffDecoder::decode(device, nullptr); });
    return 0;
}
