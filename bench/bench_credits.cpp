// What credits files of every size cost the credits window, as ratios against
// the shipped credits.txt: opening the window (reading, laying out, the
// gradient), the peak memory while it opens, one tick with a full box (a tick
// whose frame goes to the screen), and resident memory over many windows
// opened and closed.
//
//   build/bench/bench_credits [runs]
//
// Times are medians of `runs` (default 9) in CPU time of this thread, which a
// busy machine disturbs far less than the wall time printed beside it.
#include "about/creditrules.h"
#include "about/credits.h"
#include "about/creditswindow.h"
#include "boxes/messagebox.h"
#include "creditsfixture.h"
#include "oddfiles.h"
#include "platform/application.h"
#include "process.h"
#include "programwindows.h"
#include "windows/windowset.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <vector>

namespace {

class SilentMessageBoxes final : public MessageBoxService
{
public:
    Answer messageBox(const MessageBoxRequest &) override { return Answer::Ok; }
};

double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Starts the peak resident memory afresh from the current figure.
bool resetPeak()
{
    QFile clearRefs(QStringLiteral("/proc/self/clear_refs"));
    return clearRefs.open(QIODevice::WriteOnly) && clearRefs.write("5") == 1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

struct Sample
{
    double cpu = 0;
    double wall = 0;
};

Sample timed(const std::function<void()> &work)
{
    QElapsedTimer wall;
    wall.start();
    const double cpu = cpuMs();
    work();
    return {cpuMs() - cpu, double(wall.nsecsElapsed()) / 1e6};
}

struct Figures
{
    QString name;
    int lines = 0;
    qint64 bytesRead = 0;
    double openCpu = 0, openWall = 0;
    long openPeakKb = 0;
    double tickCpu = 0, tickWall = 0;
    double scrollCpu = -1; // mean tick while the first 20 lines come into view
};

class Bench
{
public:
    Bench()
        : m_windows(ProgramWindows, m_boxes, [] {})
    {
        m_windows.setFactory(WindowName::Credits,
                             [this](WindowSet &set) -> FormWindow * { return new CreditsWindow(set, m_path); });
        // The splash keeps the program going between two credits windows.
        m_windows.show(WindowName::Splash);
    }

    CreditsWindow *open(const QString &path)
    {
        m_path = path;
        auto *credits = qobject_cast<CreditsWindow *>(m_windows.show(WindowName::Credits));
        if (credits)
            scrollTimer(credits)->stop(); // ticks come from the bench only
        return credits;
    }

    void close()
    {
        m_windows.close(WindowName::Credits);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    Figures measure(const QString &name, const QString &path, int runs)
    {
        Figures f;
        f.name = name;
        std::vector<double> openCpu, openWall, tickCpu, tickWall, scrollCpu;
        std::vector<double> peaks;
        for (int run = 0; run < runs; ++run) {
            const bool peakKnown = resetPeak();
            const long before = processStatusKb("VmRSS");
            const qint64 readBefore = processBytesRead();
            CreditsWindow *credits = nullptr;
            const Sample opening = timed([&] { credits = open(path); });
            f.bytesRead = processBytesRead() - readBefore;
            if (peakKnown)
                peaks.push_back(double(processStatusKb("VmHWM") - before));
            if (!credits) {
                std::fprintf(stderr, "%s: the credits window did not open\n", qPrintable(name));
                std::exit(1);
            }
            openCpu.push_back(opening.cpu);
            openWall.push_back(opening.wall);
            const QString readOut = creditsBox(credits)->accessibleDescription();
            f.lines = readOut.isEmpty() ? 0 : int(readOut.count(u'\n')) + 1;
            // Every tick's frame is drawn, as if the screen took each.
            EveryTickShown screen(credits);
            // From the load on, for 20 lines' worth of ticks: each line is
            // laid out and rendered as it comes into view.
            int ticks = 0;
            if (f.lines >= 40) {
                constexpr int Ticks = 20 * CreditLinePitch;
                scrollCpu.push_back(timed([&] { screen.tick(Ticks); }).cpu / Ticks);
                ticks += Ticks;
            }
            // From line 1 at the top edge on, every row of the box holds a
            // line (given enough lines), and the last line does not leave
            // the top within the 20 ticks timed.
            for (; ticks < ticksToBringFirstLineTo(credits, 0); ++ticks)
                screen.tick();
            for (int tick = 0; tick < 20; ++tick) {
                const Sample one = timed([&] { screen.tick(); });
                tickCpu.push_back(one.cpu);
                tickWall.push_back(one.wall);
            }
            close();
        }
        f.openCpu = median(openCpu);
        f.openWall = median(openWall);
        f.openPeakKb = long(median(peaks));
        f.tickCpu = median(tickCpu);
        f.tickWall = median(tickWall);
        if (!scrollCpu.empty())
            f.scrollCpu = median(scrollCpu);
        return f;
    }

    // Resident memory after `warmUp` windows and after `total` windows, in kB.
    std::pair<long, long> residentOver(const QString &path, int warmUp, int total)
    {
        long afterWarmUp = 0;
        for (int i = 1; i <= total; ++i) {
            CreditsWindow *credits = open(path);
            for (int tick = 0; tick < 4 && credits; ++tick)
                credits->advanceCredits();
            close();
            QCoreApplication::processEvents();
            if (i == warmUp)
                afterWarmUp = processStatusKb("VmRSS");
        }
        return {afterWarmUp, processStatusKb("VmRSS")};
    }

private:
    SilentMessageBoxes m_boxes;
    WindowSet m_windows;
    QString m_path;
};

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray wordLine(qsizetype length)
{
    static const QByteArray words = "Everyone who clicked OK without reading the message ";
    QByteArray line;
    while (line.size() < length)
        line += words;
    line.truncate(length);
    return line;
}

} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    configureApplication(app);
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 9;

    QTemporaryDir dir;
    if (!dir.isValid())
        return 1;
    const QDir here(dir.path());
    const QString shipped = QStringLiteral(ZORBLAT_SHIPPED_CREDITS);
    const QString cutLines = here.filePath(QStringLiteral("cut.txt"));
    const QString shortLines = here.filePath(QStringLiteral("short.txt"));
    const QString oneMegLine = here.filePath(QStringLiteral("1mb.txt"));
    if (!writeFile(cutLines, (wordLine(MaxCreditLineBytes) + "\r\n").repeated(MaxCreditLines))
        || !writeFile(shortLines, (wordLine(40) + "\n").repeated(MaxCreditLines))
        || !writeFile(oneMegLine, wordLine(1024 * 1024) + "\n")) {
        std::fprintf(stderr, "cannot write the credits files\n");
        return 1;
    }
    struct Case
    {
        const char *name;
        QString path;
    };
    std::vector<Case> cases = {
        {"shipped credits.txt", shipped},
        {"3000 lines of 40 characters", shortLines},
        {"3000 lines as long as the cut", cutLines},
        {"one line of 1 MB", oneMegLine},
    };
    for (const char *kind :
         {"300 MB in 3000 long lines", "3 GB sparse, no line end", "link to /dev/zero", "FIFO with no writer"}) {
        const QString path = oddfiles::make(here, QString::fromLatin1(kind),
                                            QString::fromLatin1(kind).replace(u'/', u'_'));
        if (path.isEmpty())
            std::fprintf(stderr, "skipped, cannot make: %s\n", kind);
        else
            cases.push_back({kind, path});
    }

    Bench bench;
    bench.measure(QStringLiteral("warm-up"), shipped, 2);
    std::vector<Figures> figures;
    for (const Case &c : cases)
        figures.push_back(bench.measure(QString::fromLatin1(c.name), c.path, runs));
    const Figures &base = figures.front();

    std::printf("Credits window, medians of %d runs (CPU ms of this thread; wall ms in brackets)\n\n", runs);
    std::printf("| credits file | lines | bytes read | open, ms | open / shipped | peak while opening, kB | "
                "peak - shipped, kB | full-box tick, ms | tick / shipped | scrolling tick, ms | / shipped |\n");
    std::printf("|---|---:|---:|---:|---:|---:|---:|---:|---:|---:|---:|\n");
    for (const Figures &f : figures) {
        std::printf("| %s | %d | %lld | %.2f (%.2f) | %.2f | %ld | %+ld | %.3f (%.3f) | %.2f |", qPrintable(f.name),
                    f.lines, static_cast<long long>(f.bytesRead), f.openCpu, f.openWall, f.openCpu / base.openCpu,
                    f.openPeakKb, f.openPeakKb - base.openPeakKb, f.tickCpu, f.tickWall, f.tickCpu / base.tickCpu);
        if (f.scrollCpu >= 0)
            std::printf(" %.3f | %.2f |\n", f.scrollCpu, f.scrollCpu / base.scrollCpu);
        else
            std::printf(" - | - |\n");
    }

    // Reading the budget once, without the window: what opening the window
    // on a huge file may cost at most, besides the window itself.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        if (std::strcmp(cases[i].name, "3 GB sparse, no line end") != 0)
            continue;
        std::vector<double> reads;
        qint64 bytes = 0;
        for (int run = 0; run < runs; ++run)
            reads.push_back(timed([&] { bytes = readCreditsFile(cases[i].path).bytesRead; }).cpu);
        std::printf("\nReading the budget once (readCreditsFile, %lld bytes of the 3 GB sparse file): %.2f ms; "
                    "opening the window on that file: %.2f ms, %.2f times as much\n",
                    static_cast<long long>(bytes), median(reads), figures[i].openCpu,
                    figures[i].openCpu / median(reads));
    }

    std::printf("\nResident memory over many credits windows, opened, ticked and closed\n\n");
    std::printf("| credits file | windows | resident after the first, kB | after all, kB | growth, kB |\n");
    std::printf("|---|---:|---:|---:|---:|\n");
    const struct
    {
        const char *name;
        QString path;
        int warmUp, total;
    } many[] = {{"shipped credits.txt", shipped, 100, 500}, {"3000 lines as long as the cut", cutLines, 10, 60}};
    for (const auto &m : many) {
        const auto [first, all] = bench.residentOver(m.path, m.warmUp, m.total);
        std::printf("| %s | %d | %ld | %ld | %+ld |\n", m.name, m.total, first, all, all - first);
    }
    return 0;
}
