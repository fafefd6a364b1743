#include "realbox.h"
#include "testmain.h"

#include "boxes/desktopbox.h"
#include "boxes/gtkbox.h"
#include "boxes/messagebox.h"
#include "gtkbox/gtkboxabi.h"
#include "pictures/pictures.h"

#include <QFile>
#include <QLibrary>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <optional>
#include <vector>

Q_DECLARE_METATYPE(MessageBoxKind)

namespace {

// The module that stands in for GTK's (support/scriptedgtkbox.cpp), and what
// the test asks of it.
struct ScriptedModule
{
    QLibrary library{QCoreApplication::applicationDirPath() + QStringLiteral("/zorblat-scriptedgtkbox.so")};

    template <typename Function> Function *get(const char *name)
    {
        auto *function = reinterpret_cast<Function *>(library.resolve(name));
        if (!function)
            qFatal("the scripted module has no %s: %s", name, qPrintable(library.errorString()));
        return function;
    }
    void setStartResult(int result) { get<void(int)>("scripted_set_start_result")(result); }
    int starts() { return get<int()>("scripted_starts")(); }
    int presents() { return get<int()>("scripted_presents")(); }
    bool boxUp() { return get<bool()>("scripted_box_up")(); }
    QString text() { return QString::fromUtf8(get<const char *()>("scripted_text")()); }
    QString title() { return QString::fromUtf8(get<const char *()>("scripted_title")()); }
    QString description() { return QString::fromUtf8(get<const char *()>("scripted_description")()); }
    int icon() { return get<int()>("scripted_icon")(); }
    int yesNo() { return get<int()>("scripted_yes_no")(); }
    void answer(int answer) { get<void(int)>("scripted_answer")(answer); }
    // Answers the box that the code about to run opens, once its loop runs.
    void answerNextBox(int answer)
    {
        QTimer::singleShot(0, [this, answer] {
            QVERIFY(boxUp());
            this->answer(answer);
        });
    }
};

MessageBoxRequest request(MessageBoxIcon icon, MessageBoxButtons buttons = MessageBoxButtons::Ok,
                          const QString &text = QStringLiteral("Disk full"),
                          const QString &title = QStringLiteral("Error"))
{
    return MessageBoxRequest{text, title, icon, buttons};
}

} // namespace

class TestGtkBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void boxKindFromEnvironment_data();
    void boxKindFromEnvironment();
    void qtBoxStandsInWithoutGtk_data();
    void qtBoxStandsInWithoutGtk();
    void gtkIsTriedOnce();
    void requestReachesGtkAsTyped_data();
    void requestReachesGtkAsTyped();
    void answers_data();
    void answers();
    void programWindowsTakeNoInputWhileBoxIsUp();
    void timersKeepTickingWhileBoxIsUp();
    void gtkStartsOnceFirstWindowIsDrawn();

private:
    ScriptedModule m_module;
};

void TestGtkBox::initTestCase()
{
    quietOffscreenWarnings();
    QVERIFY2(m_module.library.load(), qPrintable(m_module.library.errorString()));
}

void TestGtkBox::boxKindFromEnvironment_data()
{
    QTest::addColumn<QString>("desktops");
    QTest::addColumn<QString>("qtNoGlib");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<bool>("glibLoop");
    QTest::addColumn<MessageBoxKind>("kind");
    const auto gtk = MessageBoxKind::Gtk;
    const auto qt = MessageBoxKind::Qt;
    QTest::newRow("GNOME on X11") << "GNOME"
                                  << ""
                                  << "xcb" << true << gtk;
    QTest::newRow("GNOME on Wayland") << "GNOME"
                                      << ""
                                      << "wayland" << true << gtk;
    QTest::newRow("Ubuntu's GNOME") << "ubuntu:GNOME"
                                    << ""
                                    << "xcb" << true << gtk;
    QTest::newRow("GNOME Flashback") << "GNOME-Flashback:GNOME"
                                     << ""
                                     << "xcb" << true << gtk;
    QTest::newRow("Unity") << "Unity"
                           << ""
                           << "xcb" << true << gtk;
    QTest::newRow("XFCE") << "XFCE"
                          << ""
                          << "xcb" << true << gtk;
    QTest::newRow("Cinnamon") << "X-Cinnamon"
                              << ""
                              << "xcb" << true << gtk;
    QTest::newRow("MATE") << "MATE"
                          << ""
                          << "xcb" << true << gtk;
    QTest::newRow("Budgie") << "Budgie:GNOME"
                            << ""
                            << "wayland" << true << gtk;
    QTest::newRow("Pantheon") << "Pantheon"
                              << ""
                              << "xcb" << true << gtk;
    QTest::newRow("names in any case") << "gnome"
                                       << ""
                                       << "xcb" << true << gtk;
    QTest::newRow("KDE") << "KDE"
                         << ""
                         << "xcb" << true << qt;
    QTest::newRow("LXQt") << "LXQt"
                          << ""
                          << "xcb" << true << qt;
    QTest::newRow("sway") << "sway"
                          << ""
                          << "wayland" << true << qt;
    QTest::newRow("no desktop named") << ""
                                      << ""
                                      << "xcb" << true << qt;
    QTest::newRow("a name that only contains GNOME") << "GNOME-Classic"
                                                     << ""
                                                     << "xcb" << true << qt;
    QTest::newRow("Cinnamon without its X- prefix") << "Cinnamon"
                                                    << ""
                                                    << "xcb" << true << qt;
    QTest::newRow("QT_NO_GLIB=1") << "GNOME"
                                  << "1"
                                  << "xcb" << true << qt;
    QTest::newRow("QT_NO_GLIB=0, which Qt takes as set") << "GNOME"
                                                         << "0"
                                                         << "xcb" << true << qt;
    QTest::newRow("Qt without GLib's loop") << "GNOME"
                                            << ""
                                            << "xcb" << false << qt;
    QTest::newRow("offscreen") << "GNOME"
                               << ""
                               << "offscreen" << true << qt;
    QTest::newRow("another platform") << "XFCE"
                                      << ""
                                      << "linuxfb" << true << qt;
}

void TestGtkBox::boxKindFromEnvironment()
{
    QFETCH(QString, desktops);
    QFETCH(QString, qtNoGlib);
    QFETCH(QString, platform);
    QFETCH(bool, glibLoop);
    QFETCH(MessageBoxKind, kind);
    const BoxEnvironment environment{desktops, qtNoGlib, platform, glibLoop};
    QCOMPARE(messageBoxKindFor(environment), kind);
}

void TestGtkBox::qtBoxStandsInWithoutGtk_data()
{
    QTest::addColumn<QString>("module");
    const QString beside = QCoreApplication::applicationDirPath();
    QTest::newRow("no module") << beside + "/zorblat-nosuchmodule.so";
    QTest::newRow("a file that is no module") << beside + "/credits.txt";
    // The real module, where it was built: GTK finds no display to open.
    QTest::newRow("GTK cannot open the display") << GtkMessageBoxService::besideProgram();
}

void TestGtkBox::qtBoxStandsInWithoutGtk()
{
    QFETCH(QString, module);
    if (module == GtkMessageBoxService::besideProgram() && !QFile::exists(module))
        QSKIP("built without GTK");
    // No display for GTK to open, should the module load.
    const QByteArray variables[] = {"DISPLAY", "WAYLAND_DISPLAY"};
    std::vector<std::optional<QByteArray>> saved;
    for (const QByteArray &variable : variables) {
        saved.push_back(qEnvironmentVariableIsSet(variable) ? std::optional(qgetenv(variable)) : std::nullopt);
        qunsetenv(variable);
    }

    GtkMessageBoxService service(module);
    NextBox next(QMessageBox::Yes);
    const MessageBoxAnswer answer = service.messageBox(request(MessageBoxIcon::Exclamation, MessageBoxButtons::YesNo,
                                                               QStringLiteral("Go on?"), QStringLiteral("Hooray!")));
    const bool started = service.start();
    for (size_t i = 0; i < saved.size(); ++i) {
        if (saved[i])
            qputenv(variables[i], *saved[i]);
    }
    QVERIFY(!started);
    QVERIFY(next.answered());
    QCOMPARE(next.shown().prompt, QStringLiteral("Go on?"));
    QCOMPARE(next.shown().title, QStringLiteral("Hooray!"));
    QCOMPARE(answer, MessageBoxAnswer::Yes);
}

void TestGtkBox::gtkIsTriedOnce()
{
    m_module.setStartResult(0);
    const int before = m_module.starts();
    GtkMessageBoxService service(m_module.library.fileName());
    for (int box = 0; box < 2; ++box) {
        NextBox next(QMessageBox::Ok);
        QCOMPARE(service.messageBox(request(MessageBoxIcon::Critical)), MessageBoxAnswer::Ok);
        QVERIFY2(next.answered(), "the Qt box stands in when GTK does not start");
    }
    QCOMPARE(m_module.starts() - before, 1);
    m_module.setStartResult(1);
}

void TestGtkBox::requestReachesGtkAsTyped_data()
{
    QTest::addColumn<MessageBoxIcon>("boxIcon");
    QTest::addColumn<MessageBoxButtons>("buttons");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<Picture>("picture");
    QTest::addColumn<int>("yesNo");
    QTest::newRow("critical") << MessageBoxIcon::Critical << MessageBoxButtons::Ok << "Disk full"
                              << "Error" << int(ZorblatGtkBoxError) << Picture::Critical << 0;
    QTest::newRow("question") << MessageBoxIcon::Question << MessageBoxButtons::Ok << "Sure?"
                              << "Error" << int(ZorblatGtkBoxQuestion) << Picture::Question << 0;
    QTest::newRow("exclamation") << MessageBoxIcon::Exclamation << MessageBoxButtons::Ok << "I knew that!"
                                 << "Zorblat" << int(ZorblatGtkBoxWarning) << Picture::Exclamation << 0;
    QTest::newRow("information") << MessageBoxIcon::Information << MessageBoxButtons::Ok << "Done"
                                 << "Info" << int(ZorblatGtkBoxInformation) << Picture::Information << 0;
    QTest::newRow("yes/no") << MessageBoxIcon::Exclamation << MessageBoxButtons::YesNo << "Yaaaaaa, you like?"
                            << "Hooray!" << int(ZorblatGtkBoxWarning) << Picture::Exclamation << 1;
    QTest::newRow("markup and access keys stay text")
        << MessageBoxIcon::Information << MessageBoxButtons::Ok << "<b>Disk</b> &amp; _full & more"
        << "&Error_" << int(ZorblatGtkBoxInformation) << Picture::Information << 0;
    QTest::newRow("non-ASCII") << MessageBoxIcon::Critical << MessageBoxButtons::Ok
                               << QString::fromUtf8("Диск полон ✓ 満杯") << QString::fromUtf8("Ошибка – 错误")
                               << int(ZorblatGtkBoxError) << Picture::Critical << 0;
    QTest::newRow("empty") << MessageBoxIcon::Critical << MessageBoxButtons::Ok << ""
                           << "" << int(ZorblatGtkBoxError) << Picture::Critical << 0;
}

void TestGtkBox::requestReachesGtkAsTyped()
{
    QFETCH(MessageBoxIcon, boxIcon);
    QFETCH(MessageBoxButtons, buttons);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(Picture, picture);
    QFETCH(int, yesNo);
    GtkMessageBoxService service(m_module.library.fileName());
    m_module.answerNextBox(ZorblatGtkBoxYes);
    service.messageBox(request(boxIcon, buttons, text, title));
    QCOMPARE(m_module.text(), text);
    QCOMPARE(m_module.title(), title);
    QCOMPARE(m_module.icon(), icon);
    QCOMPARE(m_module.description(), pictureDescription(picture));
    QCOMPARE(m_module.yesNo(), yesNo);
}

void TestGtkBox::answers_data()
{
    QTest::addColumn<MessageBoxButtons>("buttons");
    QTest::addColumn<int>("gtkAnswer");
    QTest::addColumn<MessageBoxAnswer>("result");
    QTest::newRow("OK") << MessageBoxButtons::Ok << int(ZorblatGtkBoxOk) << MessageBoxAnswer::Ok;
    QTest::newRow("OK box closed or Escape")
        << MessageBoxButtons::Ok << int(ZorblatGtkBoxClosed) << MessageBoxAnswer::Ok;
    QTest::newRow("Yes") << MessageBoxButtons::YesNo << int(ZorblatGtkBoxYes) << MessageBoxAnswer::Yes;
    QTest::newRow("No") << MessageBoxButtons::YesNo << int(ZorblatGtkBoxNo) << MessageBoxAnswer::No;
    QTest::newRow("Yes/No box closed or Escape")
        << MessageBoxButtons::YesNo << int(ZorblatGtkBoxClosed) << MessageBoxAnswer::No;
}

void TestGtkBox::answers()
{
    QFETCH(MessageBoxButtons, buttons);
    QFETCH(int, gtkAnswer);
    QFETCH(MessageBoxAnswer, result);
    GtkMessageBoxService service(m_module.library.fileName());
    m_module.answerNextBox(gtkAnswer);
    QCOMPARE(service.messageBox(request(MessageBoxIcon::Exclamation, buttons)), result);
    QVERIFY(!m_module.boxUp());
}

// Clicks and keys reach no program window while the box is
// up; a click brings the box to the front. Once it has been answered, the
// window takes input again.
void TestGtkBox::programWindowsTakeNoInputWhileBoxIsUp()
{
    QWidget window;
    auto *button = new QPushButton(QStringLiteral("Go"), &window);
    button->setGeometry(10, 10, 80, 30);
    window.resize(100, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QSignalSpy clicks(button, &QPushButton::clicked);
    GtkMessageBoxService service(m_module.library.fileName());
    const int presents = m_module.presents();

    QTimer::singleShot(0, [&] {
        QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 25));
        button->setFocus();
        QTest::keyClick(window.windowHandle(), Qt::Key_Space);
        m_module.answer(ZorblatGtkBoxOk);
    });
    service.messageBox(request(MessageBoxIcon::Critical));

    QCOMPARE(clicks.count(), 0);
    QCOMPARE(m_module.presents() - presents, 1);
    QTest::mouseClick(window.windowHandle(), Qt::LeftButton, {}, QPoint(50, 25));
    QCOMPARE(clicks.count(), 1);
}

// The box runs on the program's event loop: a window's timer ticks on while
// it is up. The box is answered from the third tick.
void TestGtkBox::timersKeepTickingWhileBoxIsUp()
{
    GtkMessageBoxService service(m_module.library.fileName());
    int ticks = 0;
    QTimer timer;
    timer.setInterval(1);
    connect(&timer, &QTimer::timeout, [&] {
        if (++ticks == 3)
            m_module.answer(ZorblatGtkBoxOk);
    });
    QTimer::singleShot(0, &timer, qOverload<>(&QTimer::start));
    QCOMPARE(service.messageBox(request(MessageBoxIcon::Information)), MessageBoxAnswer::Ok);
    QCOMPARE(ticks, 3);
}

// GTK starts once the first window is on the screen, not on the way to the
// first box, and only once.
void TestGtkBox::gtkStartsOnceFirstWindowIsDrawn()
{
    GtkMessageBoxService service(m_module.library.fileName());
    const int before = m_module.starts();
    service.startOnceShown();
    QCoreApplication::processEvents();
    QCOMPARE(m_module.starts() - before, 0);
    QWidget window;
    window.resize(50, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTRY_COMPARE(m_module.starts() - before, 1);
    m_module.answerNextBox(ZorblatGtkBoxOk);
    service.messageBox(request(MessageBoxIcon::Critical));
    QCOMPARE(m_module.starts() - before, 1);
}

ZORBLAT_TEST_MAIN(TestGtkBox)
#include "tst_gtkbox.moc"
