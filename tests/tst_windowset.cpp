#include "harness.h"
#include "realbox.h"
#include "testmain.h"

#include "controls/clicklabel.h"
#include "controls/picturebox.h"
#include "generator/mainwindow.h"
#include "platform/application.h"
#include "windows/formwindow.h"
#include "windows/splashwindow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

Q_DECLARE_METATYPE(WindowName)

class TestWindowSet : public QObject
{
    Q_OBJECT

private slots:
    void eachRoleIsItsDesignedWindow_data();
    void eachRoleIsItsDesignedWindow();
    void loadsOnceAndRunsLoadHandlerBeforeAppearing();
    void hiddenWindowKeepsItsState();
    void closedWindowComesBackWithDesignValues();
    void endsWhenLastVisibleWindowCloses_data();
    void endsWhenLastVisibleWindowCloses();
    void closingDuringMessageBoxDoesNotEnd();
    void endProgramHidesEveryWindow();
    void splashControlsOpenMainWindow_data();
    void splashControlsOpenMainWindow();
    void splashBareSurfaceDoesNothing();
    void splashOpensFromTheKeyboard_data();
    void splashOpensFromTheKeyboard();
    void messageBoxWithEveryWindowHiddenDoesNotQuit();
};

void TestWindowSet::eachRoleIsItsDesignedWindow_data()
{
    QTest::addColumn<WindowName>("role");
    QTest::addColumn<QString>("designName");
    QTest::addColumn<QString>("title");
    QTest::newRow("splash") << WindowName::Splash << QStringLiteral("Form1") << QStringLiteral("Zorblat");
    QTest::newRow("main") << WindowName::Main << QStringLiteral("FormMain")
                          << QStringLiteral("Zorblat-The Ultimate Error Generator!");
    QTest::newRow("about") << WindowName::About << QStringLiteral("Form2") << QStringLiteral("About");
    QTest::newRow("extra") << WindowName::Extra << QStringLiteral("FormExtra")
                           << QStringLiteral("Zorblat-The Ultimate Error Generator Extra Mode!");
    QTest::newRow("credits") << WindowName::Credits << QStringLiteral("About")
                             << QStringLiteral("Zorblat-Better About");
    QTest::newRow("slot machine") << WindowName::SlotMachine << QStringLiteral("Slot") << QStringLiteral("Lucky Seven");
}

// Each role opens the window its design names, which carries that name.
void TestWindowSet::eachRoleIsItsDesignedWindow()
{
    QFETCH(WindowName, role);
    QFETCH(QString, designName);
    QFETCH(QString, title);
    Harness h;
    FormWindow *window = h.windows.show(role);
    QVERIFY(window);
    QCOMPARE(window->name(), role);
    QCOMPARE(window->objectName(), designName);
    QCOMPARE(window->windowTitle(), title);
    QCOMPARE(QString::fromLatin1(h.windows.designName(role)), designName);
}

void TestWindowSet::loadsOnceAndRunsLoadHandlerBeforeAppearing()
{
    Harness h;
    bool visibleDuringLoad = true;
    bool loadedDuringLoad = false;
    h.boxes.duringBox = [&](const MessageBoxRequest &) {
        loadedDuringLoad = h.windows.isLoaded(WindowName::Main);
        visibleDuringLoad = h.windows.isVisible(WindowName::Main);
    };
    FormWindow *first = h.windows.show(WindowName::Main);
    QVERIFY(loadedDuringLoad);
    QVERIFY(!visibleDuringLoad);
    QVERIFY(first->isVisible());

    FormWindow *second = h.windows.show(WindowName::Main);
    QCOMPARE(second, first);
    QCOMPARE(h.boxes.requests.size(), 1);
    QCOMPARE(h.boxes.requests.first().text,
             QStringLiteral("Somewhere inside this program is a hidden \"extra\" options mode!"));
    QCOMPARE(h.boxes.requests.first().icon, MessageBoxIcon::Exclamation);
    QCOMPARE(h.boxes.requests.first().title, QStringLiteral("Zorblat"));
}

void TestWindowSet::hiddenWindowKeepsItsState()
{
    Harness h;
    auto *main = qobject_cast<MainWindow *>(h.windows.show(WindowName::Main));
    findControl<QLineEdit>(main, "Text1")->setText(QStringLiteral("disk full"));
    findControl<QLineEdit>(main, "Text2")->setText(QStringLiteral("Oops"));
    findControl<QRadioButton>(main, "Option3")->setChecked(true);

    h.windows.hide(WindowName::Main);
    QVERIFY(!main->isVisible());
    QVERIFY(h.windows.isLoaded(WindowName::Main));
    QCOMPARE(h.windows.show(WindowName::Main), main);

    QCOMPARE(findControl<QLineEdit>(main, "Text1")->text(), QStringLiteral("disk full"));
    QCOMPARE(findControl<QLineEdit>(main, "Text2")->text(), QStringLiteral("Oops"));
    QVERIFY(findControl<QRadioButton>(main, "Option3")->isChecked());
    QCOMPARE(h.boxes.requests.size(), 1); // no second load message
}

void TestWindowSet::closedWindowComesBackWithDesignValues()
{
    Harness h;
    h.windows.show(WindowName::Splash);
    auto *main = qobject_cast<MainWindow *>(h.windows.show(WindowName::Main));
    findControl<QLineEdit>(main, "Text1")->setText(QStringLiteral("typed"));
    findControl<QRadioButton>(main, "Option4")->setChecked(true);
    QPointer<FormWindow> old = main;

    QVERIFY(main->close());
    QVERIFY(!h.windows.isLoaded(WindowName::Main));
    QTRY_VERIFY(old.isNull()); // deleted once control returns to the event loop

    auto *fresh = qobject_cast<MainWindow *>(h.windows.show(WindowName::Main));
    QVERIFY(fresh);
    QVERIFY(findControl<QLineEdit>(fresh, "Text1")->text().isEmpty());
    QVERIFY(findControl<QLineEdit>(fresh, "Text2")->text().isEmpty());
    QVERIFY(findControl<QRadioButton>(fresh, "Option1")->isChecked());
    QCOMPARE(h.boxes.requests.size(), 2); // the load message again
}

void TestWindowSet::endsWhenLastVisibleWindowCloses_data()
{
    QTest::addColumn<bool>("form2Open");
    QTest::addColumn<int>("endCalls");
    QTest::newRow("main window was the last visible") << false << 1;
    QTest::newRow("About window still visible") << true << 0;
}

void TestWindowSet::endsWhenLastVisibleWindowCloses()
{
    QFETCH(bool, form2Open);
    QFETCH(int, endCalls);
    Harness h;
    h.windows.show(WindowName::Splash);
    h.windows.hide(WindowName::Splash); // loaded but hidden, as after the splash
    h.windows.show(WindowName::Main);
    if (form2Open)
        h.windows.show(WindowName::About);

    h.windows.close(WindowName::Main);
    QCOMPARE(h.endCalls, endCalls);
    QVERIFY(h.windows.isLoaded(WindowName::Splash));

    if (form2Open) { // closing the last one then ends it
        h.windows.close(WindowName::About);
        QCOMPARE(h.endCalls, 1);
    }
}

void TestWindowSet::closingDuringMessageBoxDoesNotEnd()
{
    Harness h;
    auto *main = qobject_cast<MainWindow *>(h.windows.show(WindowName::Main));
    h.windows.show(WindowName::About);
    // While the fake error is up its window is hidden; the other window goes away.
    h.boxes.duringBox = [&](const MessageBoxRequest &) {
        QVERIFY(!main->isVisible());
        h.windows.close(WindowName::About);
    };
    main->generateAndReturn();
    QCOMPARE(h.endCalls, 0);
    QVERIFY(main->isVisible());
    QVERIFY(!h.windows.isLoaded(WindowName::About));
    // The box is no longer counted once it is gone: closing the last window ends the program.
    h.windows.close(WindowName::Main);
    QCOMPARE(h.endCalls, 1);
}

void TestWindowSet::endProgramHidesEveryWindow()
{
    Harness h;
    h.windows.show(WindowName::Main);
    h.windows.show(WindowName::About);
    h.windows.endProgram();
    QCOMPARE(h.endCalls, 1);
    for (const WindowRow &row : ProgramWindows)
        QVERIFY2(!h.windows.isVisible(row.id), row.designName);
    QVERIFY(!h.windows.show(WindowName::Main)); // nothing runs after the end
    h.windows.endProgram();
    QCOMPARE(h.endCalls, 1);
}

void TestWindowSet::splashControlsOpenMainWindow_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("title") << QStringLiteral("Label1");
    QTest::newRow("subtitle") << QStringLiteral("Label2");
    QTest::newRow("left picture") << QStringLiteral("Picture1");
    QTest::newRow("right picture") << QStringLiteral("Picture2");
}

void TestWindowSet::splashControlsOpenMainWindow()
{
    QFETCH(QString, control);
    Harness h;
    auto *splash = qobject_cast<SplashWindow *>(h.windows.show(WindowName::Splash));
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    auto *target = splash->findChild<QWidget *>(control);
    QVERIFY(target);
    // Click where the control shows, away from the pictures for the labels.
    const QPoint at = control == QLatin1String("Label1") ? QPoint(target->width() / 2, 5)
        : control == QLatin1String("Label2")             ? QPoint(target->width() / 2, 10)
                                                         : target->rect().center();
    QCOMPARE(splash->childAt(target->mapTo(splash, at)), target);
    QTest::mouseClick(target, Qt::LeftButton, {}, at);

    QVERIFY(h.windows.isVisible(WindowName::Main));
    QVERIFY(!splash->isVisible());
    QCOMPARE(h.windows.window(WindowName::Splash), splash); // hidden, not closed
    QCOMPARE(h.endCalls, 0);
}

void TestWindowSet::splashBareSurfaceDoesNothing()
{
    Harness h;
    auto *splash = h.windows.show(WindowName::Splash);
    QVERIFY(QTest::qWaitForWindowExposed(splash));
    const QPoint corner(2, 2);
    QCOMPARE(splash->childAt(corner), nullptr);
    QTest::mouseClick(splash, Qt::LeftButton, {}, corner);
    QVERIFY(splash->isVisible());
    QVERIFY(!h.windows.isLoaded(WindowName::Main));
}

void TestWindowSet::splashOpensFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("opens");
    QTest::newRow("space") << int(Qt::Key_Space) << true;
    QTest::newRow("return") << int(Qt::Key_Return) << true;
    QTest::newRow("enter") << int(Qt::Key_Enter) << true;
    QTest::newRow("a letter") << int(Qt::Key_X) << false;
}

void TestWindowSet::splashOpensFromTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(bool, opens);
    Harness h;
    auto *splash = qobject_cast<SplashWindow *>(h.windows.show(WindowName::Splash));
    splash->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(splash));
    QCOMPARE(QApplication::focusWidget(), findControl<PictureBox>(splash, "Picture1"));
    QTest::keyClick(splash->windowHandle(), Qt::Key(key));
    QCOMPARE(h.windows.isVisible(WindowName::Main), opens);
    QCOMPARE(splash->isVisible(), !opens);
}

void TestWindowSet::messageBoxWithEveryWindowHiddenDoesNotQuit()
{
    // A real box that closes while no window is visible must not end the event loop.
    QtMessageBoxService service;
    NextBox next(QMessageBox::Ok);
    QTimer::singleShot(0, [&] {
        service.messageBox({QStringLiteral("hello"), QStringLiteral("t"), MessageBoxIcon::Critical});
        QTimer::singleShot(200, [] { QCoreApplication::exit(42); });
    });
    QCOMPARE(QCoreApplication::exec(), 42);
    QVERIFY(next.answered());
}

ZORBLAT_TEST_MAIN(TestWindowSet)

#include "tst_windowset.moc"
