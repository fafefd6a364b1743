#include "credits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

QStringList readCreditLines(QByteArrayView bytes)
{
    QStringList lines;
    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    const char *lineStart = begin;

    while (lineStart < end && lines.size() < MaxCreditLines) {
        const char *stop = lineStart;
        while (stop < end && *stop != '\r' && *stop != '\n')
            ++stop;

        lines.append(QString::fromLocal8Bit(QByteArrayView(lineStart, stop - lineStart)));
        if (stop == end)
            break;

        const char *next = stop + 1;
        // CR LF is one terminator; only look at the LF when another line may follow.
        if (*stop == '\r' && lines.size() < MaxCreditLines && next < end && *next == '\n')
            ++next;
        lineStart = next;
    }
    return lines;
}

QStringList loadCreditLines(const QString &path)
{
    if (QFileInfo(path).isDir())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return {};
    return readCreditLines(bytes);
}

QString creditsFilePath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator()
        + QStringLiteral("credits.txt");
}
