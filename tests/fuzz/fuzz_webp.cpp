// The banded webp decoder, through the loader's checks and a memory device.
#include "FuzzedPicture.h"
#include "picture/WebpDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedPicture::decodeChecked(data, size, "webp", [](QIODevice &device) { WebpDecoder::decode(device, nullptr); });
    return 0;
}
