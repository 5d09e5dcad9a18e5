// The block averages of a progressive JPEG's first scan, read by hand.
#include "FuzzedPicture.h"
#include "picture/JpegFirstScan.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    JpegFirstScan::blockAverages(FuzzedPicture::bytesOf(data, size));
    return 0;
}
