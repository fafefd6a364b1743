// Feeds arbitrary bytes to the credits reader and checks what must always
// hold: at most MaxCreditLines lines, none longer than the cut, no line
// holding a line break, the count that the terminators give, the same answer
// every time and whatever pieces the bytes come in, and no byte taken past
// the end of the last line kept or past the read budget.
#include "about/credits.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

struct Reckoning
{
    qsizetype lines = 0;
    qsizetype end = 0; // just past the last byte of the last line counted
};

// Lines by a second, plainer reckoning: every CR, CR LF or lone LF ends one,
// and text after the last terminator is one more; counting stops once
// MaxCreditLines are complete (a CR ending the last of them does not look for an LF).
Reckoning reckon(const char *data, std::size_t size)
{
    Reckoning r;
    bool open = false;
    for (std::size_t i = 0; i < size && r.lines < MaxCreditLines; ++i) {
        if (data[i] == '\r') {
            ++r.lines;
            if (r.lines < MaxCreditLines && i + 1 < size && data[i + 1] == '\n')
                ++i;
            open = false;
        } else if (data[i] == '\n') {
            ++r.lines;
            open = false;
        } else {
            open = true;
        }
        r.end = qsizetype(i) + 1;
    }
    if (open)
        ++r.lines;
    return r;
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
    const QByteArrayView all(bytes, qsizetype(size));
    const QStringList lines = readCreditLines(all);
    const qsizetype readable = qMin<qsizetype>(all.size(), CreditsReadBudget);
    const Reckoning expected = reckon(bytes, std::size_t(readable));

    check(lines.size() <= MaxCreditLines);
    check(lines.size() == expected.lines);
    for (const QString &line : lines) {
        check(!line.contains(u'\r') && !line.contains(u'\n'));
        // A byte decodes to at most one UTF-16 unit.
        check(line.size() <= MaxCreditLineBytes);
    }
    check(readCreditLines(all) == lines);

    // In two pieces, split where the first byte says: the same lines, and the
    // bytes taken end with the last line kept.
    const qsizetype split = size ? qsizetype(data[0]) * readable / 255 : 0;
    CreditLineSplitter splitter;
    qsizetype used = splitter.feed(all.first(split));
    if (!splitter.full())
        used += splitter.feed(all.sliced(split, readable - split));
    else
        check(splitter.feed(all.sliced(split, readable - split)) == 0);
    check(splitter.finish() == lines);
    check(used <= readable);
    check(used == (lines.size() == MaxCreditLines ? expected.end : readable));
    return 0;
}
