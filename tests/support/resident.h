#pragma once

// Figures of the process's memory from /proc/self/status, for the tests and
// the benchmarks alike.

#include <QByteArray>
#include <QFile>

// A figure in bytes ("VmRSS", the resident size; "VmHWM", its peak); -1 where
// it cannot be read.
inline qint64 statusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray name = QByteArray(field) + ':';
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(name))
            return line.mid(name.size()).simplified().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

inline qint64 residentBytes() { return statusBytes("VmRSS"); }
