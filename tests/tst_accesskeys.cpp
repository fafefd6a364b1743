#include "harness.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QSignalSpy>

namespace {

struct Snapshot
{
    qsizetype boxes = 0;
    int endCalls = 0;
    QList<bool> visible;

    bool operator==(const Snapshot &) const = default;
};

// Every window of the program loaded and shown: the extra mode reached as a
// user reaches it, then every window shown once more.
void showEveryWindow(Harness &h)
{
    h.enterExtraMode();
    for (const WindowRow &row : ProgramWindows)
        h.windows.show(row.id);
}

} // namespace

Q_DECLARE_METATYPE(WindowName)

// Alt and a button's access key run the button's click handler within the key
// press, as a click does: no press shown for a while first, no timer between
// the key and the handler.
class TestAccessKeys : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenWarnings(); }
    void clicksAtOnce_data();
    void clicksAtOnce();
};

// One row per button with an access key in any window, found in the windows
// themselves, so that a new one is covered too.
void TestAccessKeys::clicksAtOnce_data()
{
    QTest::addColumn<WindowName>("window");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QKeySequence>("key");

    Harness h;
    showEveryWindow(h);
    int rows = 0;
    for (const WindowRow &row : ProgramWindows) {
        for (QAbstractButton *button : h.windows.window(row.id)->findChildren<QAbstractButton *>()) {
            const QKeySequence key = QKeySequence::mnemonic(button->text());
            if (key.isEmpty())
                continue;
            QTest::addRow("%s %s %s", row.designName, qPrintable(button->objectName()), qPrintable(key.toString()))
                << row.id << button->objectName() << key;
            ++rows;
        }
    }
    // The generator windows carry seven of them between them.
    QVERIFY(rows >= 7);
}

void TestAccessKeys::clicksAtOnce()
{
    QFETCH(WindowName, window);
    QFETCH(QString, button);
    QFETCH(QKeySequence, key);

    Harness h;
    h.enterExtraMode();
    FormWindow *form = h.windows.show(window);
    form->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form));
    auto *target = form->findChild<QAbstractButton *>(button);
    QVERIFY(target);
    QSignalSpy clicked(target, &QAbstractButton::clicked);

    auto snapshot = [&h] {
        Snapshot s{h.boxes.requests.size(), h.endCalls, {}};
        for (const WindowRow &row : ProgramWindows)
            s.visible << h.windows.isVisible(row.id);
        return s;
    };
    const Snapshot before = snapshot();
    // Through the window, as the window system delivers keys, so that the
    // shortcut map sees it; the key is down and up again before this returns.
    const QKeyCombination combination = key[0];
    QTest::keyPress(form->windowHandle(), combination.key(), Qt::AltModifier);
    // No event has been processed since the press: the handler ran inside it.
    QCOMPARE(clicked.size(), 1);
    QVERIFY(snapshot() != before);
    QTest::keyRelease(form->windowHandle(), combination.key(), Qt::AltModifier);
    QCoreApplication::processEvents();
    QCOMPARE(clicked.size(), 1);
    if (h.windows.isLoaded(window))
        QVERIFY(!target->isDown());
}

ZORBLAT_TEST_MAIN(TestAccessKeys)

#include "tst_accesskeys.moc"
