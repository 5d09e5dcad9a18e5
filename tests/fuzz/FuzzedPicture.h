#pragma once
// What every decoder's fuzz target does with an input: the checks the
// loader makes before decoding, then, for a picture they pass and small
// enough to decode quickly, the decoder itself through a memory device, as
// the loader gives it a file held in memory.
#include "picture/PictureFileCheck.h"

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>
#include <functional>

namespace FuzzedPicture {

// Fuzzing stays fast (thousands of inputs a second) on pictures up to this
// size; the loader's own limit is far larger and is tested apart.
constexpr qint64 MaxPixels = 512 * 512;

inline QByteArray bytesOf(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// Runs decode on the bytes as a device when they are of format and claim a
// size it may decode.
inline void decodeChecked(const uint8_t *data, size_t size, const char *format,
                          const std::function<void(QIODevice &)> &decode)
{
    const QByteArray bytes = bytesOf(data, size);
    const PictureFileCheck::Inspection inspection = PictureFileCheck::inspect(bytes);
    if (inspection.format != format || !inspection.refusal.isEmpty())
        return;
    QBuffer device;
    device.setData(bytes);
    if (!device.open(QIODevice::ReadOnly))
        return;
    // Held, as the loader holds them, to what the checks and Qt's reader of the header say.
    for (const QSize claimed : {inspection.claimedSize, QImageReader(&device).size()})
        if (claimed.isValid() && qint64(claimed.width()) * claimed.height() > MaxPixels)
            return;
    if (device.seek(0))
        decode(device);
}

} // namespace FuzzedPicture
