#include "creditsfixture.h"
#include "harness.h"
#include "process.h"
#include "testmain.h"

#include "about/aboutwindow.h"
#include "about/credits.h"
#include "about/creditswindow.h"
#include "controls/picturebox.h"
#include "controls/pullarea.h"
#include "generator/extrawindow.h"
#include "generator/mainwindow.h"
#include "slot/slotmachinewindow.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

#include <functional>
#include <random>

namespace {

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

// The program in the extra mode, reached as a user reaches it, with the main
// window shown again beside it; both generate, the extra one opens the
// credits and the slot machine. Slot machines draw from a seeded generator.
struct LongRun : Harness
{
    LongRun()
    {
        QObject::connect(&windows, &WindowSet::windowLoaded, [this](WindowName name) {
            if (name != WindowName::SlotMachine)
                return;
            SlotMachineWindow *slot = windows.window<SlotMachineWindow>(name);
            slot->setRandomSource([this] { return uniform(random); });
            slot->setBeep([this] { ++beeps; });
        });
        // The jackpot asks "you like?": answered at random.
        boxes.duringBox = [this](const MessageBoxRequest &request) {
            if (request.buttons == MessageBoxButtons::YesNo)
                boxes.answers.append(random() % 2 ? MessageBoxAnswer::Yes : MessageBoxAnswer::No);
        };

        extra = enterExtraMode();
        main = qobject_cast<MainWindow *>(windows.show(WindowName::Main));
        boxes.requests.clear();
    }

    // One fake error from one of the two windows, typed afresh each time.
    void generateCycle(int cycle)
    {
        FormWindow *window = cycle % 2 ? static_cast<FormWindow *>(main) : extra;
        const QString message = QStringLiteral("Error %1: disk %2 is full").arg(cycle).arg(cycle * 7919 % 1000);
        const QString title = QStringLiteral("Title %1").arg(cycle);
        findControl<QLineEdit>(window, "Text1")->setText(message);
        findControl<QLineEdit>(window, "Text2")->setText(title);
        const char *options[] = {"Option1", "Option2", "Option3", "Option4"};
        findControl<QRadioButton>(window, options[cycle % 4])->setChecked(true);
        QTest::mouseClick(findControl<QPushButton>(window, "Command1"), Qt::LeftButton);
        QCOMPARE(boxes.requests.size(), 1);
        QCOMPARE(boxes.requests.first().text, message);
        QCOMPARE(boxes.requests.first().title, title);
        boxes.requests.clear();
        QVERIFY(window->isVisible());
    }

    // Opens the credits, lets them scroll a little (now and then on the real
    // timer) and closes them by the close box; now and then they run to the
    // end and close themselves.
    void creditsCycle(int cycle)
    {
        QTest::mouseClick(findControl<QPushButton>(extra, "Command4"), Qt::LeftButton);
        QPointer<CreditsWindow> credits = windows.window<CreditsWindow>(WindowName::Credits);
        QVERIFY(credits && credits->isVisible());
        if (cycle % 50 == 49) {
            const int closing = closingTick(creditsBoxHeight(credits), creditLines);
            for (int tick = 0; tick < closing && credits && windows.isLoaded(WindowName::Credits); ++tick)
                credits->advanceCredits();
            QVERIFY(!windows.isLoaded(WindowName::Credits));
        } else {
            for (int tick = 0; tick < 4; ++tick)
                credits->advanceCredits();
            if (cycle % 25 == 0)
                QTest::qWait(6);
            QVERIFY(credits->close());
        }
        flushDeletes();
        QVERIFY(!credits);
        QVERIFY(!windows.isLoaded(WindowName::Credits));
    }

    void slotCycle()
    {
        QTest::mouseClick(findControl<QPushButton>(extra, "Command5"), Qt::LeftButton);
        QPointer<SlotMachineWindow> slot = windows.window<SlotMachineWindow>(WindowName::SlotMachine);
        QVERIFY(slot && slot->isVisible());
        pull(slot);
        pull(slot);
        QVERIFY(slot->close());
        flushDeletes();
        QVERIFY(!slot);
    }

    void pull(SlotMachineWindow *slot)
    {
        QTest::mouseClick(findControl<PullArea>(slot, "lblpull"), Qt::LeftButton);
        ++pulls;
        slot->releaseKnob();
        boxes.requests.clear();
    }

    ExtraWindow *extra = nullptr;
    MainWindow *main = nullptr;
    // The credits beside the program, which the credits window reads.
    const int creditLines = static_cast<int>(readCreditsFile(creditsFilePath()).lines.size());
    std::mt19937 random{20240607};
    std::uniform_real_distribution<double> uniform{0.0, 1.0};
    int beeps = 0;
    int pulls = 0;
};

} // namespace

class TestLongRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenWarnings(); }
    void manyCyclesLeaveNothingBehind();
};

// Every kind of cycle runs 100 times first; the widgets alive then are the
// baseline. The rest of the run (2,000 generate cycles, 500 credits and 500
// slot machine windows, 10,000 pulls in all) must leave no more behind.
void TestLongRun::manyCyclesLeaveNothingBehind()
{
    LongRun run;
    QVERIFY(run.extra && run.extra->isVisible());
    QVERIFY(run.main && run.main->isVisible());

    struct Kind
    {
        const char *name;
        int total;
        std::function<void(int)> cycle;
        qint64 ms = 0;
    };
    SlotMachineWindow *puller = nullptr;
    Kind kinds[] = {
        {"generate cycles", 2000, [&](int i) { run.generateCycle(i); }},
        {"credits windows", 500, [&](int i) { run.creditsCycle(i); }},
        {"slot machines", 500, [&](int) { run.slotCycle(); }},
        {"pulls", 10000, [&](int) { run.pull(puller); }},
    };
    const int warmUp = 100;

    // A stretch of pulls goes to one slot machine, closed after the last.
    auto runCycles = [&](Kind &kind, int from, int to) {
        const bool pulling = &kind == &kinds[3];
        if (pulling) {
            puller = qobject_cast<SlotMachineWindow *>(run.windows.show(WindowName::SlotMachine));
            if (!puller) {
                QTest::qFail("the slot machine did not open", __FILE__, __LINE__);
                return false;
            }
        }
        QElapsedTimer clock;
        clock.start();
        for (int i = from; i < to; ++i) {
            kind.cycle(i);
            // As the program's event loop would between two user actions.
            QCoreApplication::processEvents();
            if (QTest::currentTestFailed()) {
                qWarning("%s: cycle %d failed", kind.name, i);
                return false;
            }
        }
        if (pulling) {
            puller->close();
            flushDeletes();
            if (run.windows.isLoaded(WindowName::SlotMachine)) {
                QTest::qFail("the slot machine did not close", __FILE__, __LINE__);
                return false;
            }
        }
        kind.ms += clock.elapsed();
        return true;
    };

    const long start = processStatusKb("VmRSS");
    for (Kind &kind : kinds) {
        if (!runCycles(kind, 0, warmUp))
            return;
    }
    const long baseline = processStatusKb("VmRSS");
    const qsizetype widgets = QApplication::allWidgets().size();
    qInfo("resident after the first %d cycles of each kind: %ld kB (at start %ld kB)", warmUp, baseline, start);

    for (Kind &kind : kinds) {
        if (!runCycles(kind, warmUp, kind.total))
            return;
        qInfo("after %d %s: %ld kB (%lld ms in all)", kind.total, kind.name, processStatusKb("VmRSS"),
              static_cast<long long>(kind.ms));
    }
    const long end = processStatusKb("VmRSS");
    qInfo("resident after the whole run: %ld kB, %+ld kB against the baseline; %d pulls, %d beeps", end, end - baseline,
          run.pulls, run.beeps);

    QCOMPARE(run.pulls, 2 * 500 + 10000);
    QVERIFY(run.beeps > 0);
    QCOMPARE(run.endCalls, 0);
    QVERIFY(run.extra->isVisible());
    QVERIFY(run.main->isVisible());

    // Every window closed took its controls along. (How resident memory
    // fares over many windows is measured by bench/bench_credits.)
    QCOMPARE(QApplication::allWidgets().size(), widgets);
}

ZORBLAT_TEST_MAIN(TestLongRun)

#include "tst_longrun.moc"
