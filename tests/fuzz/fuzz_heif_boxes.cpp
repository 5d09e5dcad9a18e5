// The HEIF boxes read without libheif: the primary picture's turn, its EXIF
// orientation, and the sizes its grid and its HEVC and AV1 streams declare,
// each stream's header also read as the whole input.
#include "FuzzedPicture.h"
#include "picture/CodedPictureSize.h"
#include "picture/HeifBoxes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzedPicture::bytesOf(data, size);
    HeifBoxes::primaryTurnsItself(bytes);
    HeifBoxes::exifOrientation(bytes);
    HeifBoxes::largestDeclaredSize(bytes);
    CodedPictureSize::ofHevcConfiguration(bytes);
    CodedPictureSize::ofAv1Obus(bytes);
    return 0;
}
