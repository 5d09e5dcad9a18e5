#pragma once
// This process's memory as the kernel counts it, in kB: what is resident
// now, and the most that ever was.
#include <QByteArray>
#include <QFile>

inline long statusKilobytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLong();
    return 0;
}

inline long residentKilobytes()
{
    return statusKilobytes("VmRSS:");
}

inline long peakKilobytes()
{
    return statusKilobytes("VmHWM:");
}
