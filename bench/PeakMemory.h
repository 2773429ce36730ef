#pragma once

#include <QByteArray>
#include <QFile>

// The process's peak resident memory in kB (VmHWM), which a new program starts afresh; -1 where
// the system does not tell it.
inline long peakMemoryKb()
{
    QFile status("/proc/self/status");
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    }
    return -1;
}
