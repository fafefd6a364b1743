#include "creditsfixture.h"
#include "harness.h"
#include "testmain.h"

#include "about/creditswindow.h"
#include "generator/extrawindow.h"
#include "generator/mainwindow.h"
#include "slot/slotmachinewindow.h"
#include "windows/formwindow.h"

#include <QAbstractButton>
#include <QElapsedTimer>
#include <QHash>
#include <QLineEdit>
#include <QMap>
#include <QPointer>
#include <QPushButton>
#include <QWindow>

#include <array>
#include <memory>
#include <random>

namespace {

constexpr int Events = 20000;
constexpr quint32 DefaultSeed = 20240607;

quint32 monkeySeed()
{
    bool ok = false;
    const quint32 seed = qEnvironmentVariable("ZORBLAT_MONKEY_SEED").toUInt(&ok, 0);
    return ok ? seed : DefaultSeed;
}

void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

bool isGenerator(const QObject *window)
{
    return qobject_cast<const MainWindow *>(window) || qobject_cast<const ExtraWindow *>(window);
}

// The message and the title typed into a generator window.
QStringList textsOf(const QObject *window)
{
    return {findControl<QLineEdit>(window, "Text1")->text(), findControl<QLineEdit>(window, "Text2")->text()};
}

// Watches the program's windows for what a user cannot see directly: the
// texts a generator window had when it was hidden, to be there when it comes
// back, and closes of the last visible window with no box up.
class WindowWatcher : public QObject
{
public:
    WindowWatcher(const WindowSet &windows, const ScriptedMessageBoxService &boxes)
        : m_windows(windows)
        , m_boxes(boxes)
    {
    }

    // A hidden window still holds the texts it had when it was hidden; the
    // first difference found, if any.
    QString textsKept() const
    {
        if (!m_lostTexts.isEmpty())
            return m_lostTexts;
        for (auto it = m_hiddenTexts.cbegin(); it != m_hiddenTexts.cend(); ++it) {
            if (textsOf(it.key()) != it.value())
                return QStringLiteral("hidden %1 lost its texts").arg(it.key()->objectName());
        }
        return {};
    }

    void forget(const QObject *window) { m_hiddenTexts.remove(window); }

    int lastWindowCloses = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const bool generator = isGenerator(watched);
        switch (event->type()) {
        case QEvent::Hide:
            if (generator)
                m_hiddenTexts.insert(watched, textsOf(watched));
            break;
        case QEvent::Show:
            if (generator && m_hiddenTexts.contains(watched) && m_hiddenTexts.take(watched) != textsOf(watched)
                && m_lostTexts.isEmpty())
                m_lostTexts = QStringLiteral("%1 came back with other texts").arg(watched->objectName());
            break;
        case QEvent::Close:
            if (m_boxes.open == 0 && static_cast<QWidget *>(watched)->isVisible()) {
                bool othersVisible = false;
                for (const WindowRow &row : ProgramWindows) {
                    if (m_windows.window(row.id) != watched && m_windows.isVisible(row.id))
                        othersVisible = true;
                }
                if (!othersVisible)
                    ++lastWindowCloses;
            }
            break;
        default: break;
        }
        return false;
    }

private:
    const WindowSet &m_windows;
    const ScriptedMessageBoxService &m_boxes;
    QHash<const QObject *, QStringList> m_hiddenTexts;
    QString m_lostTexts;
};

// One run of the program, from the splash to its end, over scripted boxes
// that answer at random. It counts what the user could not see directly:
// clicks of "Do Not Return" and closes of the last visible window.
struct Run
{
    Run(std::mt19937 &random, const QString &creditsPath)
    {
        readCreditsFrom(h.windows, creditsPath);
        QObject::connect(&h.windows, &WindowSet::windowLoaded, [this, &random](WindowName name) {
            FormWindow *window = h.windows.window(name);
            window->installEventFilter(&watcher);
            QObject::connect(window, &QObject::destroyed, &watcher, [this](QObject *gone) { watcher.forget(gone); });
            ++loads[windowIndex(name)];
            // The credits move only on the monkey's ticks, so that a seed
            // repeats a run exactly, however long the waits take.
            if (qobject_cast<CreditsWindow *>(window))
                scrollTimer(window)->stop();
            if (isGenerator(window))
                QObject::connect(findControl<QPushButton>(window, "Command2"), &QPushButton::clicked,
                                 [this] { ++noReturnClicks; });
            if (auto *slot = qobject_cast<SlotMachineWindow *>(window)) {
                // Sevens come up one time in two, so that jackpots happen.
                slot->setRandomSource([&random] {
                    return random() % 2 == 0 ? 0.7 + (random() % 100) / 1000.0 : (random() % 1000) / 1000.0;
                });
                slot->setBeep([] {});
            }
        });
        h.boxes.duringBox = [this, &random](const MessageBoxRequest &request) {
            ++boxes;
            if (request.buttons == MessageBoxButtons::YesNo) {
                ++yesNoBoxes;
                h.boxes.answers.append(random() % 2 ? MessageBoxAnswer::Yes : MessageBoxAnswer::No);
            }
            // The credits keep scrolling behind a box, for as long as it is
            // read, and may run out meanwhile.
            if (random() % 2 == 0) {
                if (CreditsWindow *credits = h.windows.window<CreditsWindow>(WindowName::Credits)) {
                    const int ticks = 1 + int(random() % 800);
                    for (int i = 0; i < ticks && h.windows.window(WindowName::Credits) == credits; ++i)
                        credits->advanceCredits();
                }
            }
        };
        h.windows.show(WindowName::Splash);
    }

    bool anyButtonDown() const
    {
        for (const WindowRow &row : ProgramWindows) {
            if (FormWindow *window = h.windows.window(row.id)) {
                for (const QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
                    if (button->isDown())
                        return true;
                }
            }
        }
        return false;
    }

    QList<FormWindow *> visibleWindows() const
    {
        QList<FormWindow *> visible;
        for (const WindowRow &row : ProgramWindows) {
            if (h.windows.isVisible(row.id))
                visible.append(h.windows.window(row.id));
        }
        return visible;
    }

    int noReturnClicks = 0;
    std::array<int, WindowCount> loads{};
    int boxes = 0;
    int yesNoBoxes = 0;
    Harness h;
    WindowWatcher watcher{h.windows, h.boxes};
};

QString describe(const QWidget *widget)
{
    QString text = widget->objectName();
    if (text.isEmpty())
        text = QString::fromLatin1(widget->metaObject()->className());
    return text;
}

} // namespace

class TestMonkey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenWarnings(); }
    void randomInput();

private:
    QString step(Run &run);
    QString checkInvariants(Run &run, int closedBefore, int noReturnBefore);

    std::mt19937 m_random;
    int pick(int n) { return int(m_random() % quint32(n)); }
};

// One random event on one of the visible windows. Returns what it did.
QString TestMonkey::step(Run &run)
{
    const QList<FormWindow *> visible = run.visibleWindows();
    QPointer<FormWindow> window = visible.at(pick(int(visible.size())));
    const int kind = pick(1000);

    if (kind < 480) { // a click, anywhere or on one of the controls
        QPoint at(pick(window->width()), pick(window->height()));
        const QList<QWidget *> children = window->findChildren<QWidget *>();
        if (pick(2) && !children.isEmpty()) {
            QWidget *child = children.at(pick(int(children.size())));
            if (child->isVisible() && child->width() > 0 && child->height() > 0)
                at = child->mapTo(window, QPoint(pick(child->width()), pick(child->height())));
        }
        QWidget *target = window->childAt(at);
        if (!target)
            target = window;
        const QString what = QStringLiteral("click on %1 of %2 at %3,%4")
                                 .arg(describe(target), describe(window))
                                 .arg(at.x())
                                 .arg(at.y());
        QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(window, at));
        return what;
    }
    if (kind < 490) { // an access key: the button clicks at once
        static const Qt::Key accessKeys[] = {Qt::Key_T, Qt::Key_N, Qt::Key_B, Qt::Key_A, Qt::Key_L};
        const Qt::Key key = accessKeys[pick(5)];
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window, 1000))
            return QStringLiteral("unsent access key: %1 would not become active").arg(describe(window));
        QTest::keyClick(window->windowHandle(), key, Qt::AltModifier);
        // The click has run within the key press; no button may stay down.
        const bool released = QTest::qWaitFor([&] { return !run.anyButtonDown(); }, 30000);
        return QStringLiteral("access key Alt+%1 on %2%3")
            .arg(QChar(char16_t(key)))
            .arg(describe(window), released ? QString() : QStringLiteral(" (its button stayed down)"));
    }
    if (kind < 880) { // a key press
        static const Qt::Key keys[] = {Qt::Key_Tab,    Qt::Key_Backtab, Qt::Key_Escape, Qt::Key_Enter,
                                       Qt::Key_Return, Qt::Key_Space,   Qt::Key_Space};
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        if (pick(2)) {
            key = Qt::Key(Qt::Key_A + pick(26));
            if (pick(4) == 0)
                modifiers = Qt::ShiftModifier;
        } else {
            key = keys[pick(int(std::size(keys)))];
            if (key == Qt::Key_Backtab)
                modifiers = Qt::ShiftModifier;
        }
        const QWidget *focus = window->focusWidget();
        const QString what = QStringLiteral("key %1 on %2 of %3")
                                 .arg(QKeySequence(key | modifiers).toString(),
                                      focus ? describe(focus) : QStringLiteral("-"), describe(window));
        QTest::keyClick(window->windowHandle(), key, modifiers);
        return what;
    }
    if (kind < 900) { // the close box, of a window that has one
        QList<FormWindow *> closable;
        for (FormWindow *candidate : visible) {
            if (candidate->windowFlags() & Qt::WindowCloseButtonHint)
                closable.append(candidate);
        }
        if (!closable.isEmpty()) {
            FormWindow *target = closable.at(pick(int(closable.size())));
            const QString what = QStringLiteral("close %1").arg(describe(target));
            target->close();
            return what;
        }
    }
    // Timers: the credits scroll on, the knob springs back, real timers fire.
    int ticks = 0;
    if (CreditsWindow *credits = run.h.windows.window<CreditsWindow>(WindowName::Credits)) {
        ticks = pick(10) == 0 ? 50 + pick(400) : 1 + pick(5);
        for (int i = 0; i < ticks && run.h.windows.window(WindowName::Credits) == credits; ++i)
            credits->advanceCredits();
    }
    if (SlotMachineWindow *slot = run.h.windows.window<SlotMachineWindow>(WindowName::SlotMachine))
        slot->releaseKnob();
    if (pick(20) == 0)
        QTest::qWait(6);
    return QStringLiteral("timers (%1 credits ticks, the knob's timer)").arg(ticks);
}

// Run after every step; the boxes of the step are the requests recorded.
QString TestMonkey::checkInvariants(Run &run, int closedBefore, int noReturnBefore)
{
    WindowSet &windows = run.h.windows;
    // Each window exists at most once, and it is the one the window set knows.
    QHash<QString, QList<QWidget *>> live;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<FormWindow *>(widget))
            live[widget->objectName()].append(widget);
    }
    for (const WindowRow &row : ProgramWindows) {
        const QString designName = QString::fromLatin1(row.designName);
        const QList<QWidget *> found = live.value(designName);
        if (found.size() > 1)
            return QStringLiteral("%1 exists %2 times").arg(designName).arg(found.size());
        QWidget *known = windows.window(row.id);
        if (found.value(0, nullptr) != known)
            return QStringLiteral("%1: the window set knows %2, there is %3")
                .arg(designName, known ? QStringLiteral("one") : QStringLiteral("none"),
                     found.isEmpty() ? QStringLiteral("none") : QStringLiteral("another"));
    }

    // A hidden window keeps its texts: while hidden, and when it comes back.
    const QString texts = run.watcher.textsKept();
    if (!texts.isEmpty())
        return texts;

    // The program ends only by "Do Not Return" or when its last visible window closes.
    const bool anyVisible = !run.visibleWindows().isEmpty();
    if (run.h.endCalls > 1)
        return QStringLiteral("the program ended %1 times").arg(run.h.endCalls);
    if (run.h.endCalls == 1) {
        if (anyVisible)
            return QStringLiteral("the program ended, yet a window is visible");
        const bool noReturn = run.noReturnClicks > noReturnBefore && !run.h.boxes.requests.isEmpty();
        const bool lastClosed = run.watcher.lastWindowCloses > closedBefore;
        if (!noReturn && !lastClosed)
            return QStringLiteral("the program ended with neither \"Do Not Return\" nor a window closing");
    } else if (!anyVisible) {
        return QStringLiteral("no window is visible, yet the program goes on");
    }
    return {};
}

// A seeded random sequence of clicks, keys, close boxes and timer ticks over
// whatever windows are visible; when the program ends it starts afresh.
void TestMonkey::randomInput()
{
    const quint32 seed = monkeySeed();
    m_random.seed(seed);
    qInfo("seed %u (set ZORBLAT_MONKEY_SEED to repeat a run)", seed);

    CreditsFile credits;
    QVERIFY(credits.write("Zorblat\r\n\r\nThe Ultimate Error Generator\r\nThanks\r\n"));
    const QString creditsPath = credits.path();

    auto run = std::make_unique<Run>(m_random, creditsPath);
    int runs = 1;
    int endsByNoReturn = 0;
    int endsByClosing = 0;
    QMap<QString, int> kinds;
    std::array<int, WindowCount> loads{};
    int boxes = 0;
    int yesNoBoxes = 0;
    const auto tally = [&](const Run &finished) {
        for (std::size_t i = 0; i < loads.size(); ++i)
            loads[i] += finished.loads[i];
        boxes += finished.boxes;
        yesNoBoxes += finished.yesNoBoxes;
    };
    QElapsedTimer clock;
    clock.start();

    for (int event = 1; event <= Events; ++event) {
        run->h.boxes.requests.clear();
        const int closedBefore = run->watcher.lastWindowCloses;
        const int noReturnBefore = run->noReturnClicks;

        const QString what = step(*run);
        kinds[what.startsWith(QLatin1String("access")) ? QStringLiteral("access key") : what.section(u' ', 0, 0)]++;
        flushDeletes();

        const QString broken = checkInvariants(*run, closedBefore, noReturnBefore);
        QVERIFY2(broken.isEmpty(),
                 qPrintable(QStringLiteral("seed %1, event %2 (%3): %4").arg(seed).arg(event).arg(what, broken)));

        if (run->h.endCalls == 1) {
            if (run->noReturnClicks > noReturnBefore && !run->h.boxes.requests.isEmpty())
                ++endsByNoReturn;
            else
                ++endsByClosing;
            tally(*run);
            run.reset();
            flushDeletes();
            run = std::make_unique<Run>(m_random, creditsPath);
            ++runs;
        }
    }

    tally(*run);
    qInfo("%d events driven in %lld ms over %d program runs: %d ended by \"Do Not Return\", %d by closing "
          "the last window, the last still running",
          Events, static_cast<long long>(clock.elapsed()), runs, endsByNoReturn, endsByClosing);
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        qInfo("  %s: %d", qPrintable(it.key()), it.value());
    for (const WindowRow &row : ProgramWindows)
        qInfo("  %s loaded %d times", row.designName, loads[windowIndex(row.id)]);
    qInfo("  %d message boxes answered, %d of them Yes/No", boxes, yesNoBoxes);

    // The monkey reached every window, and both ways the program ends: a
    // window it never saw is a window it did not test.
    for (const WindowRow &row : ProgramWindows)
        QVERIFY2(loads[windowIndex(row.id)] > 0, row.designName);
    QVERIFY(endsByNoReturn > 0);
    QVERIFY(endsByClosing > 0);
    QVERIFY(yesNoBoxes > 0);
}

ZORBLAT_TEST_MAIN(TestMonkey)

#include "tst_monkey.moc"
