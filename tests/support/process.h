#pragma once

#include <QByteArray>
#include <QFile>

// Whether this build runs under AddressSanitizer, whose quarantine keeps freed
// memory resident, so that memory figures mean little there.
#if defined(__SANITIZE_ADDRESS__)
#define ZORBLAT_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZORBLAT_ADDRESS_SANITIZER 1
#endif
#endif

// A figure of /proc/self/status in kB ("VmRSS", "VmHWM"), or -1.
inline long processStatusKb(const QByteArray &field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    // A /proc file has no size: read it whole rather than up to its "end".
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field + ':'))
            return line.mid(field.size() + 1).trimmed().split(' ').first().toLong();
    }
    return -1;
}

// Bytes this process has taken in through read() and its kind so far, from
// files, pipes and sockets alike ("rchar" of /proc/self/io), not counting
// its own readings of that figure; -1 where the system does not tell.
inline qint64 processBytesRead()
{
    // What earlier calls read of /proc/self/io, which the figure counts too.
    static qint64 ownReads = 0;
    QFile io(QStringLiteral("/proc/self/io"));
    if (!io.open(QIODevice::ReadOnly))
        return -1;
    // A /proc file has no size: read it whole rather than up to its "end".
    const QByteArray text = io.readAll();
    qint64 read = -1;
    for (const QByteArray &line : text.split('\n')) {
        if (line.startsWith("rchar:"))
            read = line.mid(6).trimmed().toLongLong();
    }
    // The figure was taken before this reading of it.
    const qint64 others = read < 0 ? -1 : read - ownReads;
    ownReads += text.size();
    return others;
}
