// Where the window system leaves title bars to the program (Wayland
// compositors such as GNOME's), each titled window draws a classic one with a
// close box and nothing else, and its controls sit below it exactly as they
// sit in a window that the window system frames.
#include "controls/classiclook.h"
#include "controls/titlebar.h"
#include "controls/titlebars.h"
#include "harness.h"
#include "testmain.h"
#include "windows/formwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTest>
#include <QWindow>

namespace {

struct ControlPlace
{
    QString name;
    QRect geometry;
    bool operator==(const ControlPlace &) const = default;
};

// Every named control of the window, where it sits within the area that holds
// the controls, in the order the controls are stacked.
QList<ControlPlace> controlPlaces(FormWindow *window)
{
    QList<ControlPlace> places;
    const QList<QWidget *> controls = window->clientArea()->findChildren<QWidget *>();
    for (QWidget *control : controls) {
        if (!control->objectName().isEmpty() && !control->objectName().startsWith(QLatin1String("qt_")))
            places.append({control->objectName(), control->geometry()});
    }
    return places;
}

QStringList tabOrder(FormWindow *window)
{
    QStringList order;
    for (QWidget *widget = window->nextInFocusChain(); widget && widget != window;
         widget = widget->nextInFocusChain()) {
        if (widget->focusPolicy() & Qt::TabFocus && widget->window() == window)
            order << widget->objectName();
    }
    return order;
}

struct WindowLook
{
    QSize size;
    QList<ControlPlace> places;
    QStringList tabOrder;
    QString focus;
};

WindowLook lookOf(WindowName name, TitleBars owner, Harness &harness)
{
    setTitleBarsDrawnBy(owner);
    FormWindow *window = harness.windows.show(name);
    return {window->size(), controlPlaces(window), tabOrder(window),
            window->focusWidget() ? window->focusWidget()->objectName() : QString()};
}

} // namespace

class TestTitleBars : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { quietOffscreenWarnings(); }
    void cleanup() { setTitleBarsDrawnBy(TitleBars::WindowSystem); }

    void titledWindowDrawsBarWithCloseBoxOnly_data()
    {
        QTest::addColumn<WindowName>("name");
        QTest::newRow("main") << WindowName::Main;
        QTest::newRow("about") << WindowName::About;
        QTest::newRow("extra") << WindowName::Extra;
        QTest::newRow("credits") << WindowName::Credits;
        QTest::newRow("slot machine") << WindowName::SlotMachine;
    }

    void titledWindowDrawsBarWithCloseBoxOnly()
    {
        QFETCH(WindowName, name);
        Harness framed;
        const WindowLook byWindowSystem = lookOf(name, TitleBars::WindowSystem, framed);
        Harness drawn;
        const WindowLook byProgram = lookOf(name, TitleBars::Program, drawn);
        FormWindow *window = drawn.windows.window(name);

        // Asks the window system for no frame at all, and draws its own.
        QVERIFY(window->windowFlags() & Qt::FramelessWindowHint);
        auto *bar = window->findChild<QWidget *>(QStringLiteral("titleBar"));
        QVERIFY(bar);
        const QList<QAbstractButton *> boxes = bar->findChildren<QAbstractButton *>();
        QCOMPARE(boxes.size(), 1);
        QCOMPARE(boxes.first()->objectName(), QStringLiteral("closeBox"));
        QCOMPARE(boxes.first()->focusPolicy(), Qt::NoFocus);

        // The client area keeps the design size, inside a 3-pixel border and
        // below an 18-pixel bar.
        QCOMPARE(byProgram.size, byWindowSystem.size + QSize(6, 25));
        QCOMPARE(window->clientArea()->geometry(), QRect(QPoint(3, 22), byWindowSystem.size));
        QCOMPARE(bar->geometry(), QRect(3, 3, byWindowSystem.size.width(), 18));
        QVERIFY(!byProgram.places.isEmpty());
        QCOMPARE(byProgram.places, byWindowSystem.places);
        QCOMPARE(byProgram.tabOrder, byWindowSystem.tabOrder);
        QCOMPARE(byProgram.focus, byWindowSystem.focus);

        // The close box closes the window as the window system's would.
        QTest::mouseClick(boxes.first(), Qt::LeftButton);
        QVERIFY(!drawn.windows.isLoaded(name));
    }

    void splashStaysWithoutTitleBar()
    {
        setTitleBarsDrawnBy(TitleBars::Program);
        Harness harness;
        FormWindow *splash = harness.windows.show(WindowName::Splash);
        QVERIFY(!splash->findChild<QWidget *>(QStringLiteral("titleBar")));
        QCOMPARE(splash->clientArea(), splash);
        QCOMPARE(splash->size(), QSize(337, 86));
    }

    // Every part of every window carries the classic look, the bar and the
    // client area too, whoever draws the title bars; the application keeps
    // the desktop's style.
    void everyPartOfAWindowIsClassic_data()
    {
        QTest::addColumn<WindowName>("name");
        QTest::addColumn<bool>("programDrawsBars");
        const QList<std::pair<const char *, WindowName>> windows = {
            {"splash", WindowName::Splash}, {"main", WindowName::Main},       {"about", WindowName::About},
            {"extra", WindowName::Extra},   {"credits", WindowName::Credits}, {"slot machine", WindowName::SlotMachine},
        };
        for (const auto &[row, name] : windows) {
            QTest::addRow("%s, bars by the window system", row) << name << false;
            QTest::addRow("%s, bars by the program", row) << name << true;
        }
    }

    void everyPartOfAWindowIsClassic()
    {
        QFETCH(WindowName, name);
        QFETCH(bool, programDrawsBars);
        setTitleBarsDrawnBy(programDrawsBars ? TitleBars::Program : TitleBars::WindowSystem);
        Harness harness;
        FormWindow *window = harness.windows.show(name);
        const QColor face(192, 192, 192);
        QCOMPARE(window->style(), classicStyle());
        const QList<QWidget *> parts = window->findChildren<QWidget *>();
        QVERIFY(!parts.isEmpty());
        for (QWidget *part : parts) {
            QVERIFY2(part->style() == classicStyle(), qPrintable(part->objectName()));
            QCOMPARE(part->palette().color(QPalette::Button), face);
        }
        QVERIFY(QApplication::style() != classicStyle());
    }

    // The bar is dark blue while its window is active and grey once another
    // window is, as the window system's own bars would be.
    void barGreysWhileItsWindowIsInactive()
    {
        setTitleBarsDrawnBy(TitleBars::Program);
        Harness harness;
        FormWindow *main = harness.windows.show(WindowName::Main);
        FormWindow *about = harness.windows.show(WindowName::About);
        auto *bar = main->findChild<TitleBar *>();
        QVERIFY(bar);
        // The bar's top row: clear of the icon, the title and the close box.
        const auto barColour = [bar] { return bar->grab().toImage().pixelColor(bar->width() / 2, 0); };

        main->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(main));
        QCOMPARE(barColour(), QColor(0, 0, 128));

        about->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(about));
        QVERIFY(!main->isActiveWindow());
        QCOMPARE(barColour(), QColor(128, 128, 128));
        QCOMPARE(about->findChild<TitleBar *>()->grab().toImage().pixelColor(bar->width() / 2, 0).rgb(),
                 QColor(0, 0, 128).rgb());
    }

    // A press of the left button on the bar hands the window to the window
    // system's move; other buttons and the close box do not.
    void pressOnTheBarMovesTheWindow()
    {
        setTitleBarsDrawnBy(TitleBars::Program);
        Harness harness;
        FormWindow *main = harness.windows.show(WindowName::Main);
        QVERIFY(QTest::qWaitForWindowExposed(main));
        auto *bar = main->findChild<TitleBar *>();
        QVERIFY(bar);
        QList<QWindow *> moved;
        bar->setSystemMove([&moved](QWindow *window) {
            moved << window;
            return true;
        });

        QTest::mousePress(bar, Qt::RightButton, {}, QPoint(bar->width() / 2, 5));
        QTest::mouseRelease(bar, Qt::RightButton, {}, QPoint(bar->width() / 2, 5));
        QVERIFY(moved.isEmpty());
        QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 5));
        QCOMPARE(moved, QList<QWindow *>{main->windowHandle()});
        QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(bar->width() / 2, 5));

        auto *closeBox = bar->findChild<QAbstractButton *>(QStringLiteral("closeBox"));
        QTest::mousePress(closeBox, Qt::LeftButton);
        QCOMPARE(moved.size(), 1);
        QTest::mouseRelease(closeBox, Qt::LeftButton);
    }

    void windowSystemFramedWindowAsksForCloseBoxOnly()
    {
        Harness harness;
        FormWindow *window = harness.windows.show(WindowName::Main);
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(flags & Qt::WindowTitleHint);
        QVERIFY(flags & Qt::WindowCloseButtonHint);
        QVERIFY(!(flags & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!window->findChild<QWidget *>(QStringLiteral("titleBar")));
        QCOMPARE(window->minimumSize(), window->maximumSize());
    }
};

ZORBLAT_TEST_MAIN(TestTitleBars)
#include "tst_titlebars.moc"
