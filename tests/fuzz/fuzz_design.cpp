// The design file reader: gzip, JSON, the working picture and every part,
// each part decoded as opening the design decodes it.
#include "FuzzedPicture.h"
#include "stamp/DesignFile.h"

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
    const DesignFile::Reading reading = DesignFile::decode(FuzzedPicture::bytesOf(data, size));
    if (!reading.design)
        return 0;
    if (smallEnough(reading.design->photoPartFile))
        DesignFile::photoPartOf(*reading.design);
    for (const TrayStamp &stamp : reading.design->tray)
        if (smallEnough(stamp.photoPartFile))
            DesignFile::keptStampOf(stamp);
    return 0;
}
