#pragma once

#include "about/about.h"
#include "about/creditrules.h"
#include "shell/windowset.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

// A credits file in a private temporary directory, for the credits window to
// read on load. The directory and the file go with the object.
class CreditsFile
{
public:
    QString path() const { return m_dir.filePath(QStringLiteral("credits.txt")); }

    // Replaces the file's bytes; false if they could not all be written.
    bool write(const QByteArray &bytes) const
    {
        QFile file(path());
        return m_dir.isValid() && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
            && file.write(bytes) == bytes.size();
    }

private:
    QTemporaryDir m_dir;
};

// Makes `windows` create its credits window reading `path` rather than the
// file beside the program.
inline void readCreditsFrom(WindowSet &windows, const QString &path)
{
    windows.setFactory(WindowName::About, [path](WindowSet &set) -> FormWindow * { return new About(set, path); });
}

// The tick (the first being 1) during which the credits window closes itself,
// for `lines` lines in a buffer `bufferHeight` pixels high. Worked out from
// where lines stand, not by the window: tick t shows line n at
// bufferHeight - (t - 1) + pitch n, and the window closes on the first tick
// that has it above CreditsOverAbove.
constexpr int closingTick(int bufferHeight, int lines)
{
    return bufferHeight + CreditLinePitch * lines + 2 - CreditsOverAbove;
}

// The credits as designed: the last of n lines leaves on tick H + 18 n + 27.
static_assert(closingTick(0, 0) == 27 && closingTick(279, 1) == 279 + 18 + 27);
