#pragma once
// A read of a given length from a device that may hand out less per read
// than asked (the loader's cancellable file gives at most 64 KB at a time).
#include <QIODevice>

namespace DeviceRead {

// Reads up to count bytes into data, in as many reads as it takes; fewer
// only at the end of the file or on an error. Returns how many were read.
inline qint64 fully(QIODevice &device, char *data, qint64 count)
{
    qint64 done = 0;
    while (done < count) {
        const qint64 got = device.read(data + done, count - done);
        if (got <= 0)
            break;
        done += got;
    }
    return done;
}

} // namespace DeviceRead
