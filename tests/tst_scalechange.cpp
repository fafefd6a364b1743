// A window moved to a screen of another scale makes the pictures it made
// ahead of painting again, at the new scale: the slot machine's coins and the
// splash's pointer. It does so as it moves, whether or not it paints then.
// Runs on two offscreen screens, at 100 % and 200 % (support/twoscales.json).
// The second has twice the first's dots per inch, which Qt itself turns into
// a scale of 2 for the screen and every window on it. (The offscreen
// platform's own "dpr" reaches the screen alone on Qt 6.8: its windows stay
// at 1, so no window would change scale on the way.)
#include "harness.h"
#include "testmain.h"
#include "windows/formwindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {

QScreen *screenNamed(const QString &name)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        if (screen->name() == name)
            return screen;
    }
    return nullptr;
}

// Moves the shown window to `screen`. It paints nothing on the way: its
// updates are off, and it learns of the move from the window system alone.
void showOn(FormWindow *window, QScreen *screen)
{
    window->setUpdatesEnabled(false);
    window->move(screen->geometry().topLeft() + QPoint(50, 50));
    window->windowHandle()->setScreen(screen);
    QCoreApplication::processEvents();
    window->setUpdatesEnabled(true);
}

qreal coinsRatio(FormWindow *slot)
{
    auto *coins = slot->findChild<QLabel *>(QStringLiteral("imgcoins"));
    return coins ? coins->pixmap().devicePixelRatio() : 0;
}

} // namespace

class TestScaleChange : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        quietOffscreenWarnings();
        QVERIFY2(screenNamed(QStringLiteral("double")) && screenNamed(QStringLiteral("plain")),
                 "the offscreen platform did not take the two screens");
        QCOMPARE(screenNamed(QStringLiteral("double"))->devicePixelRatio(), 2.0);
    }

    void coinsFollowTheScreen()
    {
        Harness harness;
        FormWindow *slot = harness.windows.show(WindowName::SlotMachine);
        showOn(slot, screenNamed(QStringLiteral("plain")));
        QCOMPARE(coinsRatio(slot), 1.0);
        showOn(slot, screenNamed(QStringLiteral("double")));
        QCOMPARE(slot->devicePixelRatioF(), 2.0);
        QCOMPARE(coinsRatio(slot), 2.0);
        showOn(slot, screenNamed(QStringLiteral("plain")));
        QCOMPARE(coinsRatio(slot), 1.0);
    }

    void splashPointerFollowsTheScreen()
    {
        Harness harness;
        FormWindow *splash = harness.windows.show(WindowName::Splash);
        showOn(splash, screenNamed(QStringLiteral("double")));
        QCOMPARE(splash->cursor().pixmap().devicePixelRatio(), 2.0);
        QCOMPARE(splash->cursor().pixmap().size(), QSize(64, 64));
        showOn(splash, screenNamed(QStringLiteral("plain")));
        QCOMPARE(splash->cursor().pixmap().devicePixelRatio(), 1.0);
        QCOMPARE(splash->cursor().pixmap().size(), QSize(32, 32));
    }
};

ZORBLAT_TEST_MAIN(TestScaleChange)
#include "tst_scalechange.moc"
