// The one line the program prints when it cannot reach a display, for each
// way Qt reports that its platforms failed.
#include "testmain.h"

#include "platform/application.h"
#include "platform/platformstart.h"

class TestPlatformStart : public QObject
{
    Q_OBJECT

private slots:
    void noDisplayMessage_data();
    void noDisplayMessage();
    void graphicalSession_data();
    void graphicalSession();
};

void TestPlatformStart::noDisplayMessage_data()
{
    QTest::addColumn<QStringList>("failed");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<QString>("xDisplay");
    QTest::addColumn<QString>("message");
    const QStringList x = {QStringLiteral("xcb")};
    const QStringList wayland = {QStringLiteral("wayland")};
    const QStringList both = {QStringLiteral("wayland"), QStringLiteral("xcb")};

    QTest::newRow("X display") << x << QString() << QStringLiteral(":89")
                               << QStringLiteral("zorblat: cannot connect to the X display \":89\"");
    QTest::newRow("Wayland display") << wayland << QStringLiteral("wayland-89") << QString()
                                     << QStringLiteral("zorblat: cannot connect to the Wayland display \"wayland-89\"");
    QTest::newRow("Wayland's default socket") << wayland << QString() << QString()
                                              << QStringLiteral("zorblat: cannot connect to the Wayland display "
                                                                "\"wayland-0\"");
    QTest::newRow("Wayland, then X") << both << QStringLiteral("wayland-89") << QStringLiteral(":89")
                                     << QStringLiteral("zorblat: cannot connect to the Wayland display \"wayland-89\" "
                                                       "or the X display \":89\"");
    QTest::newRow("Wayland, then X without a display")
        << both << QStringLiteral("wayland-89") << QString()
        << QStringLiteral("zorblat: cannot connect to the Wayland display \"wayland-89\"");
    QTest::newRow("Wayland named twice") << QStringList{QStringLiteral("wayland"), QStringLiteral("wayland-egl")}
                                         << QStringLiteral("wayland-89") << QString()
                                         << QStringLiteral(
                                                "zorblat: cannot connect to the Wayland display \"wayland-89\"");
    QTest::newRow("X without a display") << x << QString() << QString()
                                         << QStringLiteral("zorblat: cannot open a window: no window system could "
                                                           "be started (tried: xcb)");
    QTest::newRow("another platform") << QStringList{QStringLiteral("eglfs")} << QString() << QStringLiteral(":89")
                                      << QStringLiteral("zorblat: cannot open a window: no window system could be "
                                                        "started (tried: eglfs)");
    QTest::newRow("none reported") << QStringList() << QString() << QString()
                                   << QStringLiteral("zorblat: cannot open a window: no window system could be "
                                                     "started (tried: none)");
}

void TestPlatformStart::noDisplayMessage()
{
    QFETCH(QStringList, failed);
    QFETCH(QString, waylandDisplay);
    QFETCH(QString, xDisplay);
    QFETCH(QString, message);
    QCOMPARE(::noDisplayMessage(failed, waylandDisplay, xDisplay), message);
}

void TestPlatformStart::graphicalSession_data()
{
    QTest::addColumn<QByteArray>("display");
    QTest::addColumn<QByteArray>("waylandDisplay");
    QTest::addColumn<QByteArray>("platform");
    QTest::addColumn<bool>("graphical");
    QTest::newRow("nothing set") << QByteArray() << QByteArray() << QByteArray() << false;
    QTest::newRow("X") << QByteArray(":0") << QByteArray() << QByteArray() << true;
    QTest::newRow("Wayland") << QByteArray() << QByteArray("wayland-0") << QByteArray() << true;
    QTest::newRow("a platform chosen") << QByteArray() << QByteArray() << QByteArray("offscreen") << true;
}

// Whether the environment names a display at all, before Qt is asked to reach it.
void TestPlatformStart::graphicalSession()
{
    QFETCH(QByteArray, display);
    QFETCH(QByteArray, waylandDisplay);
    QFETCH(QByteArray, platform);
    QFETCH(bool, graphical);
    const QByteArray names[] = {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"};
    QByteArray kept[3];
    for (int i = 0; i < 3; ++i)
        kept[i] = qgetenv(names[i]);
    const QByteArray values[] = {display, waylandDisplay, platform};
    for (int i = 0; i < 3; ++i)
        values[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], values[i]);

    const bool found = hasGraphicalSession();

    for (int i = 0; i < 3; ++i)
        kept[i].isEmpty() ? qunsetenv(names[i]) : qputenv(names[i], kept[i]);
    QCOMPARE(found, graphical);
}

ZORBLAT_TEST_MAIN(TestPlatformStart)

#include "tst_platformstart.moc"
