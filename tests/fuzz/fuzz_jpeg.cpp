// The banded jpeg decoder, through the loader's checks and a memory device.
#include "FuzzedPicture.h"
#include "picture/JpegDecoder.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzedPicture::decodeChecked(data, size, "jpeg", [](QIODevice &device) {
        JpegDecoder::decode(device, QImageIOHandler::TransformationNone, nullptr);
        device.seek(0);
        JpegDecoder::coarseLook(device, QImageIOHandler::TransformationRotate90, nullptr);
    });
    return 0;
}
