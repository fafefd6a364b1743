#pragma once

// Credits files that are not plain small text files: a link to a device, a
// FIFO that nobody writes to, a huge sparse file, hundreds of megabytes of
// text. Each is made in a directory of the caller's.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace oddfiles {

// Number of bytes in the 300 MB file of 3000 lines, each of 100,000 letters
// and an LF.
inline constexpr qint64 LongLineLength = 100000;
inline constexpr qint64 LongLinesFileSize = 3000 * (LongLineLength + 1);
inline constexpr qint64 SparseFileSize = 3LL * 1024 * 1024 * 1024;

// Makes `name` in `dir` one of: "link to /dev/zero", "FIFO with no writer",
// "socket", "3 GB sparse, no line end", "300 MB in 3000 long lines". Returns
// its path, or an empty string if this system cannot make it.
inline QString make(const QDir &dir, const QString &kind, const QString &name = QStringLiteral("credits.txt"))
{
    const QString path = dir.filePath(name);
    const QByteArray native = QFile::encodeName(path);
    if (kind == QLatin1String("link to /dev/zero"))
        return QFile::link(QStringLiteral("/dev/zero"), path) ? path : QString();
#ifdef Q_OS_UNIX
    if (kind == QLatin1String("FIFO with no writer"))
        return ::mkfifo(native.constData(), 0600) == 0 ? path : QString();
    if (kind == QLatin1String("socket")) {
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        if (static_cast<std::size_t>(native.size()) >= sizeof address.sun_path)
            return {};
        std::memcpy(address.sun_path, native.constData(), static_cast<std::size_t>(native.size()));
        const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
        if (fd < 0)
            return {};
        const bool bound = ::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
        ::close(fd); // the socket file stays, with nobody listening
        return bound ? path : QString();
    }
#endif
    if (kind == QLatin1String("3 GB sparse, no line end")) {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.resize(SparseFileSize) ? path : QString();
    }
    if (kind == QLatin1String("300 MB in 3000 long lines")) {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        const QByteArray line = QByteArray(LongLineLength, 'W') + '\n';
        for (int i = 0; i < 3000; ++i) {
            if (file.write(line) != line.size())
                return {};
        }
        return path;
    }
    return {};
}

// Lets go of a reader stuck on a FIFO: if the deadline passes before the
// rescue is dropped, it opens the FIFO for writing whenever a reader has it
// open, and closes it again, so that the reader sees the end of the file.
// Then rescued() is true. A test that reads from a FIFO this way fails when
// the reader waits on it, instead of hanging.
class FifoRescue
{
public:
    explicit FifoRescue(const QString &path, std::chrono::seconds deadline = std::chrono::seconds(30))
        : m_path(QFile::encodeName(path))
        , m_thread([this, deadline] { run(deadline); })
    {
    }
    ~FifoRescue()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }
    FifoRescue(const FifoRescue &) = delete;
    FifoRescue &operator=(const FifoRescue &) = delete;

    bool rescued() const { return m_rescued; }

private:
    void run(std::chrono::seconds deadline)
    {
#ifdef Q_OS_UNIX
        struct stat info;
        if (::stat(m_path.constData(), &info) != 0 || !S_ISFIFO(info.st_mode))
            return;
#endif
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_wake.wait_for(lock, deadline, [this] { return m_stop; }))
            return;
        while (!m_wake.wait_for(lock, std::chrono::milliseconds(50), [this] { return m_stop; })) {
#ifdef Q_OS_UNIX
            // Without O_NONBLOCK this would wait for a reader itself.
            const int fd = ::open(m_path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_rescued = true;
                ::close(fd);
            }
#endif
        }
    }

    QByteArray m_path;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    std::atomic<bool> m_rescued{false};
    std::thread m_thread;
};

} // namespace oddfiles
