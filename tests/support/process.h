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
