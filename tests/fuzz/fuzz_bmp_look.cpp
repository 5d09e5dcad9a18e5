// A BMP's top left, read from its rows without the rest.
#include "FuzzedPicture.h"
#include "picture/BmpLook.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QBuffer device;
    device.setData(FuzzedPicture::bytesOf(data, size));
    if (!device.open(QIODevice::ReadOnly))
        return 0;
    QSize pictureSize;
    BmpLook::topLeft(device, QSize(48, 32), pictureSize);
    return 0;
}
