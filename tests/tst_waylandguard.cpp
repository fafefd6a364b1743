// The guard that keeps the windows sound on a Wayland compositor, on the
// offscreen platform, which applies a window state at once and tells of it as
// a compositor does. A fixed-size window that is maximised leaves that state
// by way of full screen (the frames it holds back meanwhile are checked on a
// real compositor, by the Wayland lane: offscreen does not keep the fixed
// size), one put in full screen asks to be restored, other windows are left
// alone, and every window paints as before once the state has settled. A
// fixed-size window keeps its size whatever size it is given (offscreen, as
// Qt 6.8's Wayland platform, gives it the full-screen or maximised size, or
// any other), its widget never taking another up; other windows take it.
#include "platform/waylandguard.h"
#include "testmain.h"

#include <QResizeEvent>
#include <QWidget>
#include <QWindow>

namespace {

class PaintCount : public QWidget
{
public:
    int paints = 0;
    QList<QSize> sizes; // each size the widget was given, in order

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
    void resizeEvent(QResizeEvent *event) override { sizes << event->size(); }
};

using StateList = QList<Qt::WindowState>;

// Each size a window is given, in order, as the platform gives it: installed
// on the application after the guard, it sees the resizes first, the ones
// the guard keeps from the window too.
class SizeLog : public QObject
{
public:
    explicit SizeLog(QWindow *window)
        : m_window(window)
    {
    }
    QList<QSize> sizes;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Resize)
            sizes << static_cast<QResizeEvent *>(event)->size();
        return false;
    }

private:
    QWindow *m_window;
};

} // namespace

class TestWaylandGuard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenWarnings(); }
    void answersAStateAsked_data();
    void answersAStateAsked();
    void holdsAFixedSize_data();
    void holdsAFixedSize();
};

void TestWaylandGuard::answersAStateAsked_data()
{
    QTest::addColumn<bool>("fixedSize");
    QTest::addColumn<Qt::WindowState>("asked");
    QTest::addColumn<StateList>("states");

    QTest::newRow("fixed size, maximised")
        << true << Qt::WindowMaximized << StateList{Qt::WindowMaximized, Qt::WindowFullScreen, Qt::WindowNoState};
    QTest::newRow("fixed size, full screen")
        << true << Qt::WindowFullScreen << StateList{Qt::WindowFullScreen, Qt::WindowNoState};
    QTest::newRow("resizable, maximised") << false << Qt::WindowMaximized << StateList{Qt::WindowMaximized};
    QTest::newRow("resizable, full screen") << false << Qt::WindowFullScreen << StateList{Qt::WindowFullScreen};
}

void TestWaylandGuard::answersAStateAsked()
{
    QFETCH(bool, fixedSize);
    QFETCH(Qt::WindowState, asked);
    QFETCH(StateList, states);

    WaylandGuard guard;
    qApp->installEventFilter(&guard);
    PaintCount window;
    if (fixedSize)
        window.setFixedSize(200, 100);
    else
        window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    StateList seen; // each state once, as Qt may tell of one twice
    connect(window.windowHandle(), &QWindow::windowStateChanged, this, [&seen](Qt::WindowState state) {
        if (seen.isEmpty() || seen.last() != state)
            seen << state;
    });

    window.windowHandle()->setWindowStates(asked);
    QTRY_COMPARE(seen, states);
    QTest::qWait(100); // and nothing more follows
    QCOMPARE(seen, states);
    if (fixedSize)
        QCOMPARE(window.size(), QSize(200, 100));

    // No frame is held back any more.
    window.paints = 0;
    window.update();
    QTRY_VERIFY(window.paints > 0);
}

void TestWaylandGuard::holdsAFixedSize_data()
{
    // What the window is given: a state, whose size the platform sets, or in
    // no state (Qt::WindowNoState) a size of 300x200.
    QTest::addColumn<bool>("fixedSize");
    QTest::addColumn<Qt::WindowState>("given");

    QTest::newRow("fixed size, full screen") << true << Qt::WindowFullScreen;
    QTest::newRow("fixed size, maximised") << true << Qt::WindowMaximized;
    QTest::newRow("fixed size, another size") << true << Qt::WindowNoState;
    QTest::newRow("resizable, full screen") << false << Qt::WindowFullScreen;
    QTest::newRow("resizable, maximised") << false << Qt::WindowMaximized;
    QTest::newRow("resizable, another size") << false << Qt::WindowNoState;
}

void TestWaylandGuard::holdsAFixedSize()
{
    QFETCH(bool, fixedSize);
    QFETCH(Qt::WindowState, given);
#if QT_VERSION < QT_VERSION_CHECK(6, 5, 0)
    if (fixedSize)
        QSKIP("Qt 6.4's Wayland platform holds a fixed size itself; the guard leaves it to it");
#endif

    WaylandGuard guard;
    qApp->installEventFilter(&guard);
    PaintCount window;
    if (fixedSize)
        window.setFixedSize(200, 100);
    else
        window.resize(200, 100);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QWindow *handle = window.windowHandle();
    window.sizes.clear();
    SizeLog log(handle);
    qApp->installEventFilter(&log);
    const QList<QSize> &givenSizes = log.sizes;

    const QSize other(300, 200);
    if (given == Qt::WindowNoState)
        handle->resize(other);
    else
        handle->setWindowStates(given);

    QTRY_VERIFY(!givenSizes.isEmpty());
    QVERIFY2(givenSizes.first() != QSize(200, 100), "the window was not given another size");
    if (fixedSize) {
        // Back in no state (the guard leaves full screen) at its own size, and
        // the widget never given another.
        QTRY_COMPARE(handle->windowStates(), Qt::WindowStates(Qt::WindowNoState));
        QTRY_COMPARE(givenSizes.last(), QSize(200, 100));
        QCOMPARE(handle->size(), QSize(200, 100));
        QCOMPARE(window.size(), QSize(200, 100));
        for (const QSize &size : std::as_const(window.sizes))
            QCOMPARE(size, QSize(200, 100));
    } else {
        // The size given, kept.
        const QSize taken = givenSizes.first();
        if (given == Qt::WindowNoState)
            QCOMPARE(taken, other);
        QTRY_COMPARE(window.size(), taken);
        QCOMPARE(window.sizes.value(window.sizes.size() - 1), taken);
        QCOMPARE(handle->size(), taken);
        QCOMPARE(handle->windowStates(), Qt::WindowStates(given));
    }
    window.paints = 0;
    window.update();
    QTRY_VERIFY(window.paints > 0);
}

ZORBLAT_TEST_MAIN(TestWaylandGuard)
#include "tst_waylandguard.moc"
