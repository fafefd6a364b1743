// Times one tick of the credits window on its real surfaces, with no lines, a
// typical file and a full one. Every timed tick draws a box full of lines.
#include "about/about.h"
#include "about/credits.h"
#include "creditsfixture.h"
#include "shell/application.h"
#include "shell/messagebox.h"
#include "shell/windowset.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

class SilentMessageBoxes final : public MessageBoxService
{
public:
    int messageBox(const MessageBoxRequest &) override { return 1; }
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

void BM_RedrawTick(benchmark::State &state)
{
    const int lines = static_cast<int>(state.range(0));
    CreditsFile file;
    if (!file.write(creditsText(lines))) {
        state.SkipWithError("cannot write the credits file");
        return;
    }

    SilentMessageBoxes boxes;
    WindowSet windows(boxes, [] {});
    readCreditsFrom(windows, file.path());
    auto *about = qobject_cast<About *>(windows.show(WindowName::About));
    if (!about || about->CreditCount != qMin(lines, MaxCreditLines)) {
        state.SkipWithError("the credits window did not load the file");
        return;
    }
    about->ReDrawTimer.stop(); // ticks come from the loop below only

    // Between these two positions every row of the box holds a line (given
    // enough lines), and the last line never leaves the top.
    const int fullFrom = -About::LinePitch;
    const int fullTo = fullFrom - 20 * About::LinePitch;
    about->ScrollBase = fullFrom;
    for (auto _ : state) {
        about->RedrawTimer_Timer();
        if (about->ScrollBase < fullTo)
            about->ScrollBase = fullFrom;
    }
    state.counters["lines"] = about->CreditCount;
    windows.close(WindowName::About);
}

BENCHMARK(BM_RedrawTick)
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
