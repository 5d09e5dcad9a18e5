// The design file reader: gzip, JSON, the working picture and every part,
// each part decoded as opening the design decodes it. An input that is not
// a gzip stream is taken as the JSON inside one and packed first, so that
// the fuzzer's changes reach the JSON rather than dying on gzip's checksum.
#include "FuzzedPicture.h"
#include "stamp/DesignFile.h"
#include "stamp/Gzip.h"

#include <QBuffer>
#include <QImageReader>

namespace {

bool smallEnough(const QByteArray &file)
{
    QBuffer buffer;
    buffer.setData(file);
    buffer.open(QIODevice::ReadOnly);
    const QSize size = QImageReader(&buffer).size();
    return size.isValid() && qint64(size.width()) * size.height() <= FuzzedPicture::MaxPixels;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray file = FuzzedPicture::bytesOf(data, size);
    if (!file.startsWith("\x1f\x8b"))
        file = Gzip::compress(file);
    const DesignFile::Reading reading = DesignFile::decode(file);
    if (!reading.design)
        return 0;
    if (smallEnough(reading.design->photoPartFile))
        DesignFile::photoPartOf(*reading.design);
    for (const TrayStamp &stamp : reading.design->tray)
        if (smallEnough(stamp.photoPartFile))
            DesignFile::keptStampOf(stamp);
    return 0;
}
