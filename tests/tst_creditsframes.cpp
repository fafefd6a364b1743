#include "creditsfixture.h"
#include "harness.h"
#include "testmain.h"

#include "about/creditswindow.h"

#include <QPointer>
#include <QTest>

#include <chrono>
#include <cmath>

// The credits move a pixel every tick (5 ms), but the window hands frames to
// the window system only as often as the screen refreshes: always the latest
// one, and the last one before it closes. Driven by a clock the test moves;
// a frame handed out is a paint of the credits box, and what it shows is
// checked against the frame worked out for its tick.
class TestCreditsFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenWarnings(); }
    void latestTickAtTheScreensPace_data();
    void latestTickAtTheScreensPace();
};

void TestCreditsFrames::latestTickAtTheScreensPace_data()
{
    QTest::addColumn<int>("lines");
    QTest::addColumn<qreal>("screenRate"); // as the screen reports it
    QTest::addColumn<qreal>("pacedRate");  // the rate frames are held to

    QTest::newRow("one line, 60 Hz") << 1 << 60.0 << 60.0;
    QTest::newRow("three lines, 60 Hz") << 3 << 60.0 << 60.0;
    QTest::newRow("forty lines, 60 Hz") << 40 << 60.0 << 60.0;
    QTest::newRow("three lines, 144 Hz") << 3 << 144.0 << 144.0;
    QTest::newRow("three lines, 30 Hz") << 3 << 30.0 << 30.0;
    QTest::newRow("three lines, as fast as the ticks") << 3 << 200.0 << 200.0;
    QTest::newRow("three lines, a screen without a rate") << 3 << 0.0 << 60.0;
}

void TestCreditsFrames::latestTickAtTheScreensPace()
{
    QFETCH(int, lines);
    QFETCH(qreal, screenRate);
    QFETCH(qreal, pacedRate);

    CreditsFile file;
    QStringList texts;
    QByteArray bytes;
    for (int i = 1; i <= lines; ++i) {
        texts << QStringLiteral("Credit line %1").arg(i);
        bytes += texts.last().toUtf8() + '\n';
    }
    QVERIFY(file.write(bytes));
    Harness h;
    readCreditsFrom(h.windows, file.path());
    QPointer<CreditsWindow> window = qobject_cast<CreditsWindow *>(h.windows.show(WindowName::Credits));
    QVERIFY(window);
    // The ticks come from the test alone, while the window is put on the screen.
    scrollTimer(window)->stop();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const qint64 tickNs = std::chrono::nanoseconds(CreditsTick).count();
    qint64 now = 0;
    window->setFrameClock([&now] { return now; }, [screenRate] { return screenRate; });
    CreditsBoxPaints paints(window);

    const qreal periodNs = 1e9 / pacedRate;
    // A frame is at most one refresh old, counted in ticks.
    const int staleTicks = static_cast<int>(std::ceil(periodNs / tickNs));
    const int closing = closingTick(creditsBoxHeight(window), lines);

    QImage shown = paints.shown();
    int shownTick = 0;
    int frames = 0;
    int tick = 0;
    while (h.windows.isLoaded(WindowName::Credits)) {
        ++tick;
        QVERIFY2(tick <= closing, "the window did not close on its tick");
        window->advanceCredits();
        const int painted = paints.take();
        QVERIFY2(painted <= 1, qPrintable(QStringLiteral("tick %1 handed out %2 frames").arg(tick).arg(painted)));
        frames += painted;
        if (!h.windows.isLoaded(WindowName::Credits)) {
            // The frame of the tick before reaches the screen, unless it had.
            QCOMPARE(painted, shownTick == tick - 1 ? 0 : 1);
            if (painted)
                shown = paints.shown();
            const QImage last = expectedFrame(window, texts, tick - 1);
            QVERIFY2(sameFrame(shown, last), qPrintable(describeDifference(shown, last)));
            break;
        }
        if (painted) {
            // What goes to the screen is the frame of this very tick.
            shown = paints.shown();
            const QImage expected = expectedFrame(window, texts, tick);
            QVERIFY2(sameFrame(shown, expected),
                     qPrintable(QStringLiteral("tick %1: %2").arg(tick).arg(describeDifference(shown, expected))));
            shownTick = tick;
        } else {
            QVERIFY2(paints.shown() == shown, qPrintable(QStringLiteral("tick %1 changed the screen").arg(tick)));
        }
        QVERIFY2(tick - shownTick < staleTicks,
                 qPrintable(QStringLiteral("tick %1 still shows tick %2").arg(tick).arg(shownTick)));
        now += tickNs;
    }

    // Closed on its tick.
    QCOMPARE(tick, closing);
    QVERIFY(window); // deleted once control is back in the event loop

    // No more frames than refreshes, bar the last one before closing, and
    // no fewer than one a refresh.
    const qreal refreshes = tick * tickNs / periodNs;
    QVERIFY2(frames <= std::ceil(refreshes) + 1,
             qPrintable(QStringLiteral("%1 frames in %2 refreshes").arg(frames).arg(refreshes)));
    QVERIFY2(frames >= std::floor(refreshes) - 1,
             qPrintable(QStringLiteral("%1 frames in %2 refreshes").arg(frames).arg(refreshes)));
}

ZORBLAT_TEST_MAIN(TestCreditsFrames)

#include "tst_creditsframes.moc"
