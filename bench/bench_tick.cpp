// Times one tick of the credits window that draws its frame, on its real
// surfaces, with no lines, a typical file and a full one. Every timed tick
// moves a box full of lines; the screen takes each tick's frame (a tick
// whose frame the screen does not take draws nothing).
#include "about/credits.h"
#include "about/creditswindow.h"
#include "boxes/messagebox.h"
#include "creditsfixture.h"
#include "platform/application.h"
#include "programwindows.h"
#include "windows/windowset.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class SilentMessageBoxes final : public MessageBoxService
{
public:
    Answer messageBox(const MessageBoxRequest &) override { return Answer::Ok; }
};

QByteArray creditsText(int lines)
{
    static const char *const samples[] = {
        "Zorblat",
        "The Fake Error Message Generator",
        "",
        "Programming",
        "A. Developer",
        "Everyone who clicked OK without reading the message",
        "W",
        "Pictures and Icons",
    };
    QByteArray text;
    for (int i = 0; i < lines; ++i) {
        text += samples[i % std::size(samples)];
        text += '\n';
    }
    return text;
}

void BM_ShownTick(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    CreditsFile file;
    if (!file.write(creditsText(lines))) {
        state.SkipWithError("cannot write the credits file");
        return;
    }

    SilentMessageBoxes boxes;
    WindowSet windows(ProgramWindows, boxes, [] {});
    readCreditsFrom(windows, file.path());
    // The splash keeps the program going between two credits windows.
    windows.show(WindowName::Splash);
    // From line 1 at the top edge on, for 20 lines' worth of ticks, every row
    // of the box holds a line (given enough lines).
    constexpr int FullBoxFrom = 0;
    constexpr int FullBoxTicks = 20 * CreditLinePitch;
    std::unique_ptr<EveryTickShown> screen;
    const auto openFullBox = [&]() -> CreditsWindow * {
        screen.reset();
        windows.close(WindowName::Credits);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto *credits = qobject_cast<CreditsWindow *>(windows.show(WindowName::Credits));
        if (!credits)
            return nullptr;
        scrollTimer(credits)->stop(); // ticks come from the loop below only
        screen = std::make_unique<EveryTickShown>(credits);
        screen->tick(ticksToBringFirstLineTo(credits, FullBoxFrom));
        return credits;
    };
    CreditsWindow *credits = openFullBox();
    const QString readOut = credits ? creditsBox(credits)->accessibleDescription() : QString();
    if (!credits || (readOut.isEmpty() ? 0 : readOut.count(u'\n') + 1) != qMin(lines, MaxCreditLines)) {
        state.SkipWithError("the credits window did not load the file");
        return;
    }

    int ticks = 0;
    for (auto _ : state) {
        screen->tick();
        if (++ticks == FullBoxTicks) {
            state.PauseTiming();
            credits = openFullBox();
            if (!credits) {
                state.SkipWithError("the credits window did not open again");
                break;
            }
            ticks = 0;
            state.ResumeTiming();
        }
    }
    state.counters["lines"] = lines;
    windows.close(WindowName::Credits);
}

BENCHMARK(BM_ShownTick)
    ->Arg(0)
    ->Arg(40)
    ->Arg(3000)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char *argv[])
{
    // Off screen unless a platform is chosen: the window never needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    configureApplication(app);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
