#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The credits window shows at most this many lines of credits.txt.
inline constexpr int MaxCreditLines = 3000;

// Splits the bytes of credits.txt into lines. Lines end at CR, CR LF or a
// lone LF; the terminator is dropped, a final unterminated line counts, and a
// trailing terminator does not add an empty line. Each line is decoded from
// the local 8-bit code page and kept exactly as written. Scanning stops once
// MaxCreditLines lines have been read.
QStringList readCreditLines(QByteArrayView bytes);

// Reads the credits from a file. A file that is missing or cannot be read
// (a directory, no permission) gives no lines.
QStringList loadCreditLines(const QString &path);

// credits.txt in the directory of the running executable.
QString creditsFilePath();
