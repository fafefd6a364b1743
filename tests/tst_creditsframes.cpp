#include "creditsfixture.h"
#include "harness.h"
#include "testmain.h"

#include "about/about.h"

#include <QPointer>
#include <QTest>

#include <cmath>

// The credits window composes a frame every tick (5 ms) but hands frames to
// the window system only as often as the screen refreshes: always the latest
// one, and the last one before it closes. Driven by a clock the test moves.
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
    QByteArray bytes;
    for (int i = 1; i <= lines; ++i)
        bytes += "Credit line " + QByteArray::number(i) + "\n";
    QVERIFY(file.write(bytes));
    Harness h;
    readCreditsFrom(h.windows, file.path());
    QPointer<About> about = qobject_cast<About *>(h.windows.show(WindowName::About));
    QVERIFY(about);
    constexpr qint64 TickNs = 5'000'000;
    qint64 now = 0;
    about->setFrameClock([&now] { return now; }, [screenRate] { return screenRate; });

    const qreal periodNs = 1e9 / pacedRate;
    // A frame is at most one refresh old, counted in ticks.
    const int staleTicks = static_cast<int>(std::ceil(periodNs / TickNs));
    const int closing = closingTick(about->picOut->contentsRect().height(), lines);

    QImage shown = about->picOut->image().copy();
    QImage previousTick;
    int shownTick = 0;
    int tick = 0;
    while (h.windows.isLoaded(WindowName::About)) {
        ++tick;
        QVERIFY2(tick <= closing, "the window did not close on its tick");
        const qint64 handedBefore = about->framesHandedOut();
        about->RedrawTimer_Timer();
        if (!h.windows.isLoaded(WindowName::About))
            break;
        if (about->framesHandedOut() > handedBefore) {
            QCOMPARE(about->framesHandedOut(), handedBefore + 1);
            // What goes to the screen is the frame of this very tick.
            QVERIFY2(about->picOut->image() == about->picBuffer, qPrintable(QStringLiteral("tick %1").arg(tick)));
            shown = about->picOut->image().copy();
            shownTick = tick;
        } else {
            QVERIFY2(about->picOut->image() == shown, qPrintable(QStringLiteral("tick %1").arg(tick)));
        }
        QVERIFY2(tick - shownTick < staleTicks,
                 qPrintable(QStringLiteral("tick %1 still shows tick %2").arg(tick).arg(shownTick)));
        previousTick = about->picBuffer.copy();
        now += TickNs;
    }

    // Closed on its tick, with the frame of the tick before on the screen.
    QCOMPARE(tick, closing);
    QVERIFY(about); // deleted once control is back in the event loop
    QVERIFY(about->picOut->image() == previousTick);

    // No more frames than refreshes, bar the last one before closing, and
    // no fewer than one a refresh.
    const qreal refreshes = tick * TickNs / periodNs;
    const qint64 frames = about->framesHandedOut();
    QVERIFY2(frames <= std::ceil(refreshes) + 1,
             qPrintable(QStringLiteral("%1 frames in %2 refreshes").arg(frames).arg(refreshes)));
    QVERIFY2(frames >= std::floor(refreshes) - 1,
             qPrintable(QStringLiteral("%1 frames in %2 refreshes").arg(frames).arg(refreshes)));
}

ZORBLAT_TEST_MAIN(TestCreditsFrames)

#include "tst_creditsframes.moc"
