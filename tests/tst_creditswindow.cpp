#include "creditsfixture.h"
#include "harness.h"
#include "testmain.h"

#include "about/creditrules.h"
#include "about/credits.h"
#include "about/creditswindow.h"
#include "controls/design.h"
#include "generator/extrawindow.h"

#include <QDir>
#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <chrono>

namespace {

CreditsWindow *showCredits(Harness &h) { return qobject_cast<CreditsWindow *>(h.windows.show(WindowName::Credits)); }

// Ticks the window, each tick's frame shown, until it closes itself; returns
// the number of the tick during which it closed, or 0 if it was still open
// after `limit` ticks.
int ticksUntilClosed(Harness &h, CreditsWindow *window, int limit)
{
    EveryTickShown screen(window);
    for (int tick = 1; tick <= limit; ++tick) {
        screen.tick();
        if (!h.windows.isLoaded(WindowName::Credits))
            return tick;
    }
    return 0;
}

QRect whitePixels(const QImage &image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if ((row[x] & 0xFFFFFF) == 0xFFFFFF)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

} // namespace

class TestCreditsWindow : public QObject
{
    Q_OBJECT

private slots:
    void closesDuringTheTickTheLastLineLeaves_data();
    void closesDuringTheTickTheLastLineLeaves();
    void risesOnePixelEveryFiveMilliseconds();
    void closingItselfDuringGenerateBoxKeepsProgram();
    void withoutLinesShowsGradientAndStaysOpen_data();
    void withoutLinesShowsGradientAndStaysOpen();
    void frameShowsWhiteLineNearBottom();
    void linesArePrintedAsTheToolkitPrintsThem_data();
    void linesArePrintedAsTheToolkitPrintsThem();
    void reopeningReadsFileAgainFromBottom();
};

void TestCreditsWindow::closesDuringTheTickTheLastLineLeaves_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lines");

    QTest::newRow("one line") << QByteArray("Zorblat") << 1;
    QTest::newRow("blank line last") << QByteArray("Zorblat\r\n\r\nThanks\n\n") << 4;
    QTest::newRow("line wider than the box") << QByteArray("A\n" + QByteArray(400, 'W') + "\nB") << 3;
    QTest::newRow("twenty lines") << QByteArray("line\n").repeated(20) << 20;
}

void TestCreditsWindow::closesDuringTheTickTheLastLineLeaves()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lines);

    CreditsFile file;
    QVERIFY(file.write(bytes));
    Harness h;
    readCreditsFrom(h.windows, file.path());
    QPointer<CreditsWindow> window = showCredits(h);
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QTimer *timer = scrollTimer(window);
    QVERIFY(timer);
    QVERIFY(timer->isActive());

    const int expected = closingTick(creditsBoxHeight(window), lines);
    for (int tick = 1; tick < expected; ++tick)
        window->advanceCredits();
    QVERIFY2(h.windows.isLoaded(WindowName::Credits), "closed too early");
    QVERIFY(timer->isActive());

    window->advanceCredits();
    QVERIFY(!h.windows.isLoaded(WindowName::Credits));
    QVERIFY(window); // deleted later, once control is back in the event loop
    QVERIFY(!window->isVisible());
    QVERIFY(!timer->isActive());

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
}

// On its own timer, in the real event loop, the window moves the credits a
// pixel at each tick of 5 ms and closes itself on its closing tick: counted
// tick by tick, so that a busy machine, which makes the ticks come late
// (and lets Qt drop the ones it missed), changes nothing that is checked.
void TestCreditsWindow::risesOnePixelEveryFiveMilliseconds()
{
    CreditsFile file;
    QVERIFY(file.write("Zorblat\n"));
    Harness h;
    readCreditsFrom(h.windows, file.path());
    h.windows.show(WindowName::Splash); // keeps the program running meanwhile
    QPointer<CreditsWindow> window = showCredits(h);
    QVERIFY(window);
    const int closing = closingTick(creditsBoxHeight(window), 1);
    QTimer *timer = scrollTimer(window);
    QVERIFY(timer);
    QCOMPARE(timer->intervalAsDuration(), std::chrono::milliseconds(5));

    int ticks = 0;
    int ticksAtClose = -1;
    connect(timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
    QEventLoop loop;
    connect(window, &FormWindow::closing, &loop, [&] {
        // Said during the closing tick, before the count above has seen it.
        ticksAtClose = ticks + 1;
        loop.quit();
    });
    QTimer::singleShot(std::chrono::minutes(2), &loop, &QEventLoop::quit);
    loop.exec();

    QVERIFY2(ticksAtClose >= 0, "the credits did not close by themselves");
    QCOMPARE(ticksAtClose, closing);
}

void TestCreditsWindow::closingItselfDuringGenerateBoxKeepsProgram()
{
    CreditsFile file;
    QVERIFY(file.write("Zorblat\nThanks\n"));
    Harness h;
    readCreditsFrom(h.windows, file.path());
    auto *extra = qobject_cast<ExtraWindow *>(h.windows.show(WindowName::Extra));
    QVERIFY(extra);
    extra->showCredits(); // "Better &About"
    auto *credits = h.windows.window<CreditsWindow>(WindowName::Credits);
    QVERIFY(credits);
    QVERIFY(credits->isVisible());
    const int expected = closingTick(creditsBoxHeight(credits), 2);

    // While the fake error is up, its window is hidden and the credits are the
    // only visible window; they run out and close.
    int closedOnTick = -1;
    int endCallsWhenClosed = -1;
    h.boxes.duringBox = [&](const MessageBoxRequest &) {
        QVERIFY(!h.windows.isVisible(WindowName::Extra));
        closedOnTick = ticksUntilClosed(h, credits, expected + 10);
        endCallsWhenClosed = h.endCalls; // the box still up keeps the program going
    };
    extra->generateAndReturn(); // "Return &To Menu"

    QCOMPARE(closedOnTick, expected);
    QCOMPARE(endCallsWhenClosed, 0);
    QVERIFY(!h.windows.isLoaded(WindowName::Credits));
    QCOMPARE(h.endCalls, 0);
    QVERIFY(extra->isVisible());
}

void TestCreditsWindow::withoutLinesShowsGradientAndStaysOpen_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("empty file") << QStringLiteral("empty");
    QTest::newRow("missing file") << QStringLiteral("missing");
    QTest::newRow("a directory of that name") << QStringLiteral("directory");
}

void TestCreditsWindow::withoutLinesShowsGradientAndStaysOpen()
{
    QFETCH(QString, kind);

    CreditsFile file;
    if (kind == QLatin1String("empty"))
        QVERIFY(file.write(QByteArray()));
    else if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkpath(file.path()));
    Harness h;
    readCreditsFrom(h.windows, file.path());
    CreditsWindow *window = showCredits(h);
    QVERIFY(window);

    const int height = creditsBoxHeight(window);
    QCOMPARE(ticksUntilClosed(h, window, 3 * height + 100), 0);
    QVERIFY(h.windows.isLoaded(WindowName::Credits));
    QVERIFY(scrollTimer(window)->isActive());

    // The frame is the gradient and nothing else: blue at the top, near
    // black at the bottom, one colour per row.
    const QImage frame = shownFrame(window);
    QCOMPARE(frame, expectedFrame(window, {}, 3 * height + 100));
    QCOMPARE(QColor(frame.pixel(0, 0)), QColor(0, 0, 255));
    const QColor bottom(frame.pixel(frame.width() - 1, frame.height() - 1));
    QCOMPARE(bottom.red(), 0);
    QVERIFY2(bottom.blue() <= 3, qPrintable(QString::number(bottom.blue())));
    QVERIFY(whitePixels(frame).isNull());
}

void TestCreditsWindow::frameShowsWhiteLineNearBottom()
{
    CreditsFile file;
    QVERIFY(file.write("Zorblat Credits\n"));
    Harness h;
    readCreditsFrom(h.windows, file.path());
    CreditsWindow *window = showCredits(h);
    QVERIFY(window);
    EveryTickShown screen(window);

    // Bring line 1 to y = 250, in the white band.
    const int lineTop = 250;
    const int ticks = ticksToBringFirstLineTo(window, lineTop);
    QVERIFY(ticks > 0);
    screen.tick(ticks);

    const QImage frame = shownFrame(window);
    const qreal ratio = creditsBox(window)->devicePixelRatioF();
    QCOMPARE(frame.size(), creditsBox(window)->contentsRect().size() * ratio);

    // The line is on screen, in white; the gradient has no white.
    const QRect white = whitePixels(frame);
    QVERIFY(!white.isNull());
    QVERIFY2(white.top() >= lineTop * ratio && white.bottom() < (lineTop + CreditLinePitch) * ratio,
             qPrintable(QStringLiteral("rows %1..%2").arg(white.top()).arg(white.bottom())));
    QVERIFY(white.width() > 60 * ratio);
    const int leftMargin = white.left();
    const int rightMargin = frame.width() - 1 - white.right();
    QVERIFY2(qAbs(leftMargin - rightMargin) <= 3 * ratio,
             qPrintable(QStringLiteral("margins %1 and %2").arg(leftMargin).arg(rightMargin)));
    // The background around it is still the gradient.
    const QImage gradient = expectedFrame(window, {}, ticks);
    QCOMPARE(frame.pixel(0, white.center().y()), gradient.pixel(0, white.center().y()));
}

void TestCreditsWindow::linesArePrintedAsTheToolkitPrintsThem_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lineTop");

    const QString credits = QStringLiteral("Pictures and Icons");
    QTest::newRow("white, near the bottom") << credits << 250;
    QTest::newRow("cut by the bottom edge") << credits << 270;
    QTest::newRow("fading into the blue") << credits << 100;
    QTest::newRow("nearly black, at the top") << credits << 20;
    QTest::newRow("cut by the top edge") << credits << -6;
    QTest::newRow("black, above the top edge") << credits << 10;
    QTest::newRow("wider than the box, cut on both sides") << QString(60, u'W') << 150;
    QTest::newRow("marks above and below") << QStringLiteral("\u00c5ngstr\u00f6m j\u00e4gt Qy|") << 200;
    QTest::newRow("markup, shown as typed") << QStringLiteral("<b>Bold</b> &amp; <i>co</i>") << 120;
    // Lines this long are laid out only as far as they show; the cut must
    // not show.
    const QString words = QStringLiteral("Thanks to Wolfgang, Ajay, Tove and Yvonne; ");
    QTest::newRow("just long enough to be cut down") << words.repeated(5).left(201) << 150;
    QTest::newRow("as long as the reader keeps") << words.repeated(24).left(MaxCreditLineBytes) << 180;
}

// Each frame must look as if the toolkit had printed the line onto the
// gradient itself: same place, same colour, same coverage.
void TestCreditsWindow::linesArePrintedAsTheToolkitPrintsThem()
{
    QFETCH(QString, text);
    QFETCH(int, lineTop);

    CreditsFile file;
    QVERIFY(file.write(text.toUtf8()));
    Harness h;
    readCreditsFrom(h.windows, file.path());
    CreditsWindow *window = showCredits(h);
    QVERIFY(window);
    EveryTickShown screen(window);
    const int ticks = ticksToBringFirstLineTo(window, lineTop);
    screen.tick(ticks);

    const QImage expected = expectedFrame(window, {text}, ticks);
    QVERIFY(expected != expectedFrame(window, {}, ticks) || lineTop < 0);
    const QImage frame = shownFrame(window);
    QVERIFY2(sameFrame(frame, expected), qPrintable(describeDifference(frame, expected)));
}

void TestCreditsWindow::reopeningReadsFileAgainFromBottom()
{
    CreditsFile file;
    QVERIFY(file.write("one\ntwo\nthree\n"));
    Harness h;
    readCreditsFrom(h.windows, file.path());
    h.windows.show(WindowName::Splash); // keeps the program running meanwhile
    CreditsWindow *first = showCredits(h);
    QVERIFY(first);
    QCOMPARE(creditsBox(first)->accessibleDescription(), QStringLiteral("one\ntwo\nthree"));
    const int height = creditsBoxHeight(first);
    QCOMPARE(ticksUntilClosed(h, first, closingTick(height, 3) + 10), closingTick(height, 3));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(file.write("only\n"));
    CreditsWindow *second = showCredits(h);
    QVERIFY(second);
    QCOMPARE(creditsBox(second)->accessibleDescription(), QStringLiteral("only"));
    QVERIFY(scrollTimer(second)->isActive());
    QCOMPARE(ticksUntilClosed(h, second, closingTick(height, 3) + 10), closingTick(height, 1));
}

ZORBLAT_TEST_MAIN(TestCreditsWindow)

#include "tst_creditswindow.moc"
