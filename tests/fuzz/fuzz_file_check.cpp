// The checks every picture file passes before it is decoded: in memory, and
// where it lies as the loader reads a BMP, PNG or TIFF.
#include "FuzzedPicture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzedPicture::bytesOf(data, size);
    PictureFileCheck::inspect(bytes);
    if (PictureFileCheck::inspectableInPlace(bytes.left(PictureFileCheck::HeaderBytes))) {
        QBuffer device;
        device.setData(bytes);
        if (device.open(QIODevice::ReadOnly))
            PictureFileCheck::inspectInPlace(device);
    }
    PictureFileCheck::sequentialJpeg(bytes);
    return 0;
}
