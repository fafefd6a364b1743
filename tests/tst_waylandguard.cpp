// The guard that keeps the windows sound on a Wayland compositor, on the
// offscreen platform, which applies a window state at once and tells of it as
// a compositor does. A fixed-size window that is maximised leaves that state
// by way of full screen (the frames it holds back meanwhile are checked on a
// real compositor, by the Wayland lane: offscreen does not keep the fixed
// size), one put in full screen asks to be restored, other windows are left
// alone, and every window paints as before once the state has settled.
#include "platform/waylandguard.h"
#include "testmain.h"

#include <QWidget>
#include <QWindow>

namespace {

class PaintCount : public QWidget
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *) override { ++paints; }
};

using StateList = QList<Qt::WindowState>;

} // namespace

class TestWaylandGuard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenWarnings(); }
    void answersAStateAsked_data();
    void answersAStateAsked();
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

ZORBLAT_TEST_MAIN(TestWaylandGuard)
#include "tst_waylandguard.moc"
