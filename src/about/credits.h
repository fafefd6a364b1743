#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The credits window shows at most this many lines of credits.txt.
inline constexpr int MaxCreditLines = 3000;

// A line longer than this many bytes is cut there (back to the start of a
// UTF-8 character). The credits box is some 433 pixels wide and even a bold
// 12 point full stop takes 4 of them, so no line shows more than about 110
// characters; what lies beyond the cut could never be seen.
inline constexpr qsizetype MaxCreditLineBytes = 1024;

// Reading credits.txt stops after this many bytes, whatever the file holds:
// 3000 lines as long as the cut, each with CR LF, take 3,078,000 bytes, well
// within it. Only a file of far longer lines meets the budget, and then the
// lines read so far are the credits, as if the file ended there.
inline constexpr qint64 CreditsReadBudget = 4 * 1024 * 1024;

// The file is read this many bytes at a time.
inline constexpr qint64 CreditsReadChunk = 64 * 1024;

// Splits the bytes of credits.txt into lines, as they come. Lines end at CR,
// CR LF or a lone LF; the terminator is dropped, a final unterminated line
// counts, and a trailing terminator does not add an empty line. A line is
// kept up to MaxCreditLineBytes and the rest of it skipped. Once
// MaxCreditLines lines are complete the splitter takes no more bytes.
class CreditLineSplitter
{
public:
    // Takes the next bytes of the file and returns how many of them it used:
    // all of them, unless the last line it keeps ends within them.
    qsizetype feed(QByteArrayView bytes);
    // True once MaxCreditLines lines are complete.
    bool full() const { return m_lines.size() >= MaxCreditLines; }
    // The file ends here: the lines, each decoded from the local 8-bit code
    // page and kept exactly as written (up to the cut).
    QStringList finish();

private:
    void endLine();

    QStringList m_lines;
    QByteArray m_line;      // the kept bytes of the line being read
    bool m_open = false;    // a line has begun and not yet ended
    bool m_cut = false;     // the line being read was cut; skip to its end
    bool m_afterCr = false; // the last byte ended a line with CR
};

// The credits as read from a file, with the number of bytes taken from it.
struct CreditsRead
{
    QStringList lines;
    qint64 bytesRead = 0;
};

// Splits the first CreditsReadBudget bytes of `bytes` into lines.
QStringList readCreditLines(QByteArrayView bytes);

// Reads the credits from a file, at most CreditsReadBudget bytes of it, in
// chunks, stopping as soon as MaxCreditLines lines are complete. Only a
// regular file is read (links are followed): a missing or unreadable file, a
// directory, a pipe, a socket or a device gives no lines, and none of them
// is waited on.
CreditsRead readCreditsFile(const QString &path);

// credits.txt in the directory of the running executable.
QString creditsFilePath();
