// Feeds arbitrary bytes to the credits reader and checks what must always
// hold: at most MaxCreditLines lines, no line holding a line break, the count
// that the terminators give, and the same answer every time.
#include "about/credits.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// Lines by a second, plainer reckoning: every CR, CR LF or lone LF ends one,
// and text after the last terminator is one more.
qsizetype expectedLineCount(const char *data, std::size_t size)
{
    qsizetype count = 0;
    bool open = false;
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == '\r') {
            if (i + 1 < size && data[i + 1] == '\n')
                ++i;
            ++count;
            open = false;
        } else if (data[i] == '\n') {
            ++count;
            open = false;
        } else {
            open = true;
        }
    }
    return count + (open ? 1 : 0);
}

void check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const auto *bytes = reinterpret_cast<const char *>(data);
    const QStringList lines = readCreditLines(QByteArrayView(bytes, qsizetype(size)));

    check(lines.size() <= MaxCreditLines);
    check(lines.size() == qMin<qsizetype>(expectedLineCount(bytes, size), MaxCreditLines));
    for (const QString &line : lines)
        check(!line.contains(u'\r') && !line.contains(u'\n'));
    check(readCreditLines(QByteArrayView(bytes, qsizetype(size))) == lines);
    return 0;
}
