#pragma once

#include <QByteArray>
#include <QFile>

// A kB figure of this process's /proc/self/status ("VmHWM", "VmRSS"), or -1 when it cannot be read.
inline qint64 procStatusKilobytes(const QByteArray &key)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray prefix = key + ':';
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').first().toLongLong();
    return -1;
}
