#include "creditsfixture.h"
#include "harness.h"
#include "testmain.h"

#include "about/about.h"
#include "about/creditrules.h"
#include "controls/design.h"
#include "generator/extrawindow.h"

#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QTest>

#include <algorithm>

namespace {

About *showAbout(Harness &h) { return qobject_cast<About *>(h.windows.show(WindowName::About)); }

// Ticks the window until it closes itself; returns the number of the tick
// during which it closed, or 0 if it was still open after `limit` ticks.
int ticksUntilClosed(Harness &h, About *about, int limit)
{
    for (int tick = 1; tick <= limit; ++tick) {
        about->RedrawTimer_Timer();
        if (!h.windows.isLoaded(WindowName::About))
            return tick;
    }
    return 0;
}

// Height of the drawing area of the visible box, in logical pixels.
int bufferHeight(const About *about) { return about->picOut->contentsRect().height(); }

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

class TestAbout : public QObject
{
    Q_OBJECT

private slots:
    void closesDuringTheTickTheLastLineLeaves_data();
    void closesDuringTheTickTheLastLineLeaves();
    void closingItselfDuringGenerateBoxKeepsProgram();
    void withoutLinesShowsGradientAndStaysOpen_data();
    void withoutLinesShowsGradientAndStaysOpen();
    void frameShowsWhiteLineNearBottom();
    void linesArePrintedAsTheToolkitPrintsThem_data();
    void linesArePrintedAsTheToolkitPrintsThem();
    void reopeningReadsFileAgainFromBottom();
};

void TestAbout::closesDuringTheTickTheLastLineLeaves_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("lines");

    QTest::newRow("one line") << QByteArray("Zorblat") << 1;
    QTest::newRow("blank line last") << QByteArray("Zorblat\r\n\r\nThanks\n\n") << 4;
    QTest::newRow("line wider than the box") << QByteArray("A\n" + QByteArray(400, 'W') + "\nB") << 3;
    QTest::newRow("twenty lines") << QByteArray("line\n").repeated(20) << 20;
}

void TestAbout::closesDuringTheTickTheLastLineLeaves()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, lines);

    CreditsFile file;
    QVERIFY(file.write(bytes));
    Harness h;
    readCreditsFrom(h.windows, file.path());
    QPointer<About> about = showAbout(h);
    QVERIFY(about);
    QVERIFY(about->isVisible());
    QCOMPARE(about->CreditCount, lines);
    QVERIFY(about->ReDrawTimer.isActive());
    QCOMPARE(about->ReDrawTimer.interval(), 5);
    QCOMPARE(about->ReDrawTimer.timerType(), Qt::PreciseTimer);

    const int height = bufferHeight(about);
    QCOMPARE(about->ScrollBase, height);

    const int expected = closingTick(height, lines);
    for (int tick = 1; tick < expected; ++tick)
        about->RedrawTimer_Timer();
    QVERIFY2(h.windows.isLoaded(WindowName::About), "closed too early");
    QVERIFY(about->ReDrawTimer.isActive());

    about->RedrawTimer_Timer();
    QVERIFY(!h.windows.isLoaded(WindowName::About));
    QVERIFY(about); // deleted later, once control is back in the event loop
    QVERIFY(!about->isVisible());
    QVERIFY(!about->ReDrawTimer.isActive());

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!about);
}

void TestAbout::closingItselfDuringGenerateBoxKeepsProgram()
{
    CreditsFile file;
    QVERIFY(file.write("Zorblat\nThanks\n"));
    Harness h;
    readCreditsFrom(h.windows, file.path());
    auto *extra = qobject_cast<ExtraWindow *>(h.windows.show(WindowName::FormExtra));
    QVERIFY(extra);
    extra->showCredits(); // "Better &About"
    auto *about = h.windows.window<About>(WindowName::About);
    QVERIFY(about);
    QVERIFY(about->isVisible());
    const int expected = closingTick(bufferHeight(about), 2);

    // While the fake error is up, its window is hidden and the credits are the
    // only visible window; they run out and close.
    int closedOnTick = -1;
    int endCallsWhenClosed = -1;
    h.boxes.duringBox = [&](const MessageBoxRequest &) {
        QVERIFY(!h.windows.isVisible(WindowName::FormExtra));
        closedOnTick = ticksUntilClosed(h, about, expected + 10);
        endCallsWhenClosed = h.endCalls; // the box still up keeps the program going
    };
    extra->generateAndReturn(); // "Return &To Menu"

    QCOMPARE(closedOnTick, expected);
    QCOMPARE(endCallsWhenClosed, 0);
    QVERIFY(!h.windows.isLoaded(WindowName::About));
    QCOMPARE(h.endCalls, 0);
    QVERIFY(extra->isVisible());
}

void TestAbout::withoutLinesShowsGradientAndStaysOpen_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("empty file") << QStringLiteral("empty");
    QTest::newRow("missing file") << QStringLiteral("missing");
    QTest::newRow("a directory of that name") << QStringLiteral("directory");
}

void TestAbout::withoutLinesShowsGradientAndStaysOpen()
{
    QFETCH(QString, kind);

    CreditsFile file;
    if (kind == QLatin1String("empty"))
        QVERIFY(file.write(QByteArray()));
    else if (kind == QLatin1String("directory"))
        QVERIFY(QDir().mkpath(file.path()));
    Harness h;
    readCreditsFrom(h.windows, file.path());
    About *about = showAbout(h);
    QVERIFY(about);
    QCOMPARE(about->CreditCount, 0);

    const int height = bufferHeight(about);
    QCOMPARE(ticksUntilClosed(h, about, 3 * height + 100), 0);
    QVERIFY(h.windows.isLoaded(WindowName::About));
    QVERIFY(about->ReDrawTimer.isActive());

    // The frame is the gradient and nothing else: blue at the top, near
    // black at the bottom, one colour per row.
    const QImage &frame = about->picBuffer; // the frame of the latest tick
    QCOMPARE(frame, about->picBackBuffer);
    QCOMPARE(QColor(frame.pixel(0, 0)), QColor(0, 0, 255));
    const QColor bottom(frame.pixel(frame.width() - 1, frame.height() - 1));
    QCOMPARE(bottom.red(), 0);
    QVERIFY2(bottom.blue() <= 3, qPrintable(QString::number(bottom.blue())));
    QVERIFY(whitePixels(frame).isNull());
}

void TestAbout::frameShowsWhiteLineNearBottom()
{
    CreditsFile file;
    QVERIFY(file.write("Zorblat Credits\n"));
    Harness h;
    readCreditsFrom(h.windows, file.path());
    About *about = showAbout(h);
    QVERIFY(about);

    const QImage &frame = about->picBuffer; // the frame of the latest tick
    const qreal ratio = about->picOut->devicePixelRatioF();
    QCOMPARE(frame.size(), about->picOut->contentsRect().size() * ratio);

    // Line 1 stands at ScrollBase + 18; bring it to y = 250, in the white band.
    const int height = bufferHeight(about);
    const int lineTop = 250;
    const int ticks = height + About::LinePitch + 1 - lineTop;
    QVERIFY(ticks > 0);
    for (int tick = 0; tick < ticks; ++tick)
        about->RedrawTimer_Timer();
    QCOMPARE(about->ScrollBase, lineTop - About::LinePitch - 1);

    // The line is on screen, in white; the gradient has no white.
    const QRect white = whitePixels(frame);
    QVERIFY(!white.isNull());
    QVERIFY2(white.top() >= lineTop * ratio && white.bottom() < (lineTop + About::LinePitch) * ratio,
             qPrintable(QStringLiteral("rows %1..%2").arg(white.top()).arg(white.bottom())));
    QVERIFY(white.width() > 60 * ratio);
    const int leftMargin = white.left();
    const int rightMargin = frame.width() - 1 - white.right();
    QVERIFY2(qAbs(leftMargin - rightMargin) <= 3 * ratio,
             qPrintable(QStringLiteral("margins %1 and %2").arg(leftMargin).arg(rightMargin)));
    // The background around it is still the gradient.
    QCOMPARE(frame.pixel(0, white.center().y()), about->picBackBuffer.pixel(0, white.center().y()));
}

void TestAbout::linesArePrintedAsTheToolkitPrintsThem_data()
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
}

// Each frame must look as if the toolkit had printed the line onto the
// gradient itself: same place, same colour, same coverage.
void TestAbout::linesArePrintedAsTheToolkitPrintsThem()
{
    QFETCH(QString, text);
    QFETCH(int, lineTop);

    CreditsFile file;
    QVERIFY(file.write(text.toUtf8()));
    Harness h;
    readCreditsFrom(h.windows, file.path());
    About *about = showAbout(h);
    QVERIFY(about);
    const int height = bufferHeight(about);
    const int ticks = height + About::LinePitch + 1 - lineTop;
    for (int tick = 0; tick < ticks; ++tick)
        about->RedrawTimer_Timer();

    QImage expected = about->picBackBuffer.copy();
    {
        QPainter painter(&expected);
        const QFont font = arialFont(12, true);
        const QFontMetricsF metrics(font, &expected);
        painter.setFont(font);
        painter.setPen(creditLineColour(lineTop));
        const qreal left = expected.deviceIndependentSize().width() / 2 - metrics.horizontalAdvance(text) / 2;
        painter.drawText(QPointF(left, lineTop + metrics.ascent()), text);
    }
    QVERIFY(expected != about->picBackBuffer || lineTop < 0);

    const QImage &frame = about->picBuffer; // the frame of the latest tick
    QCOMPARE(frame.size(), expected.size());
    int worst = 0;
    QPoint worstAt;
    for (int y = 0; y < frame.height(); ++y) {
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb a = frame.pixel(x, y);
            const QRgb b = expected.pixel(x, y);
            const int difference = std::max(
                {qAbs(qRed(a) - qRed(b)), qAbs(qGreen(a) - qGreen(b)), qAbs(qBlue(a) - qBlue(b))});
            if (difference > worst) {
                worst = difference;
                worstAt = QPoint(x, y);
            }
        }
    }
    QVERIFY2(worst <= 1,
             qPrintable(QStringLiteral("off by %1 at %2, %3").arg(worst).arg(worstAt.x()).arg(worstAt.y())));
}

void TestAbout::reopeningReadsFileAgainFromBottom()
{
    CreditsFile file;
    QVERIFY(file.write("one\ntwo\nthree\n"));
    Harness h;
    readCreditsFrom(h.windows, file.path());
    h.windows.show(WindowName::Form1); // keeps the program running meanwhile
    About *first = showAbout(h);
    QVERIFY(first);
    const int height = bufferHeight(first);
    QCOMPARE(ticksUntilClosed(h, first, closingTick(height, 3) + 10), closingTick(height, 3));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(file.write("only\n"));
    About *second = showAbout(h);
    QVERIFY(second);
    QCOMPARE(second->Credits, QStringList{QStringLiteral("only")});
    QCOMPARE(second->CreditCount, 1);
    QCOMPARE(second->ScrollBase, height);
    QVERIFY(second->ReDrawTimer.isActive());
    QCOMPARE(ticksUntilClosed(h, second, closingTick(height, 3) + 10), closingTick(height, 1));
}

ZORBLAT_TEST_MAIN(TestAbout)

#include "tst_about.moc"
