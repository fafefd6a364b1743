#include "credits.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <algorithm>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

bool isContinuationByte(char byte) { return (static_cast<uchar>(byte) & 0xC0) == 0x80; }

} // namespace

qsizetype CreditLineSplitter::feed(QByteArrayView bytes)
{
    const char *const begin = bytes.data();
    const char *const end = begin + bytes.size();
    const char *at = begin;

    while (at < end && !full()) {
        // CR LF is one terminator, even when a chunk ends between the two.
        if (m_afterCr) {
            m_afterCr = false;
            if (*at == '\n') {
                ++at;
                continue;
            }
        }
        const char *stop = std::find_if(at, end, [](char c) { return c == '\r' || c == '\n'; });
        if (stop > at) {
            m_open = true;
            if (!m_cut) {
                const qsizetype room = MaxCreditLineBytes - m_line.size();
                if (stop - at <= room) {
                    m_line.append(at, stop - at);
                } else {
                    m_line.append(at, room);
                    m_cut = true;
                    // A character across the cut goes as a whole.
                    if (isContinuationByte(at[room])) {
                        qsizetype lead = m_line.size();
                        while (lead > 0 && m_line.size() - lead < 3 && isContinuationByte(m_line.at(lead - 1)))
                            --lead;
                        if (lead > 0 && (static_cast<uchar>(m_line.at(lead - 1)) & 0xC0) == 0xC0)
                            m_line.truncate(lead - 1);
                    }
                }
            }
        }
        at = stop;
        if (at == end)
            break;
        m_afterCr = *at == '\r';
        ++at;
        endLine();
    }
    return at - begin;
}

void CreditLineSplitter::endLine()
{
    m_lines.append(QString::fromLocal8Bit(m_line));
    m_line.clear();
    m_open = false;
    m_cut = false;
}

QStringList CreditLineSplitter::finish()
{
    if (m_open && !full())
        endLine();
    QStringList lines = std::move(m_lines);
    *this = CreditLineSplitter();
    return lines;
}

QStringList readCreditLines(QByteArrayView bytes)
{
    CreditLineSplitter splitter;
    splitter.feed(bytes.first(std::min<qsizetype>(bytes.size(), CreditsReadBudget)));
    return splitter.finish();
}

CreditsRead readCreditsFile(const QString &path)
{
    CreditsRead result;
#ifdef Q_OS_UNIX
    const QByteArray name = QFile::encodeName(path);
    struct stat info;
    // Anything but a regular file is not even opened: opening a device can
    // have effects of its own, and a pipe would wait for a writer.
    if (::stat(name.constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return result;
    // The file may have been swapped since: open it without waiting and look
    // again at what was opened.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0)
        return result;
    const auto closeFile = qScopeGuard([fd] { ::close(fd); });
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode))
        return result;
    const auto readChunk = [fd](char *into, qint64 size) -> qint64 {
        for (;;) {
            const ssize_t got = ::read(fd, into, static_cast<std::size_t>(size));
            if (got >= 0 || errno != EINTR)
                return got;
        }
    };
#else
    if (!QFileInfo(path).isFile())
        return result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const auto readChunk = [&file](char *into, qint64 size) { return file.read(into, size); };
#endif

    CreditLineSplitter splitter;
    QByteArray chunk(CreditsReadChunk, Qt::Uninitialized);
    while (!splitter.full() && result.bytesRead < CreditsReadBudget) {
        const qint64 got = readChunk(chunk.data(), std::min(CreditsReadChunk, CreditsReadBudget - result.bytesRead));
        if (got < 0)
            return CreditsRead{{}, result.bytesRead};
        if (got == 0)
            break;
        result.bytesRead += got;
        splitter.feed(QByteArrayView(chunk.constData(), got));
    }
    result.lines = splitter.finish();
    return result;
}

QString creditsFilePath()
{
    return QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator()
        + QStringLiteral("credits.txt");
}
