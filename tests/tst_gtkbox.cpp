#include "realbox.h"
#include "testmain.h"

#include "boxes/desktopbox.h"
#include "boxes/gtkbox.h"
#include "boxes/messagebox.h"
#include "gtkbox/gtkboxabi.h"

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

// A module that stands in for GTK's (support/scriptedgtkbox.cpp), and what
// the test asks of it: GTK 3's, or libadwaita's.
struct ScriptedModule
{
    explicit ScriptedModule(const char *name)
        : library(QCoreApplication::applicationDirPath() + QStringLiteral("/zorblat-%1.so").arg(QLatin1String(name)))
    {
    }
    QLibrary library;

    template <typename Function> Function *get(const char *name)
    {
        auto *function = reinterpret_cast<Function *>(library.resolve(name));
        if (!function)
            qFatal("the scripted module has no %s: %s", name, qPrintable(library.errorString()));
        return function;
    }
    void setAbi(int number) { get<void(int)>("scripted_set_abi")(number); }
    void setStartResult(int result) { get<void(int)>("scripted_set_start_result")(result); }
    void setShowResult(int result) { get<void(int)>("scripted_set_show_result")(result); }
    int starts() { return get<int()>("scripted_starts")(); }
    int closes() { return get<int()>("scripted_closes")(); }
    int presents() { return get<int()>("scripted_presents")(); }
    bool boxUp() { return get<bool()>("scripted_box_up")(); }
    QString text() { return QString::fromUtf8(get<const char *()>("scripted_text")()); }
    QString title() { return QString::fromUtf8(get<const char *()>("scripted_title")()); }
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

// Where a module that is not there would be.
QString missingModule() { return QCoreApplication::applicationDirPath() + QStringLiteral("/zorblat-nosuchmodule.so"); }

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
    void boxKindFromGnomeShell_data();
    void boxKindFromGnomeShell();
    void qtBoxStandsInWithoutGtk_data();
    void qtBoxStandsInWithoutGtk();
    void gtkIsTriedOnce();
    void moduleForTheKind_data();
    void moduleForTheKind();
    void boxRefusedByTheModule();
    void boxIsClosedWhenTheLoopIsLeft();
    void requestReachesGtkAsTyped_data();
    void requestReachesGtkAsTyped();
    void answers_data();
    void answers();
    void programWindowsTakeNoInputWhileBoxIsUp();
    void timersKeepTickingWhileBoxIsUp();
    void gtkStartsOnceFirstWindowIsDrawn();

private:
    GtkMessageBoxService::Modules scripted() const
    {
        return {m_module.library.fileName(), m_adwModule.library.fileName()};
    }

    ScriptedModule m_module{"scriptedgtkbox"};
    ScriptedModule m_adwModule{"scriptedadwbox"};
};

void TestGtkBox::initTestCase()
{
    quietOffscreenWarnings();
    QVERIFY2(m_module.library.load(), qPrintable(m_module.library.errorString()));
    QVERIFY2(m_adwModule.library.load(), qPrintable(m_adwModule.library.errorString()));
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
    BoxEnvironment environment;
    environment.currentDesktops = desktops;
    environment.qtNoGlib = qtNoGlib;
    environment.platformName = platform;
    environment.glibEventLoop = glibLoop;
    QCOMPARE(messageBoxKindFor(environment), kind);
}

void TestGtkBox::boxKindFromGnomeShell_data()
{
    QTest::addColumn<QString>("desktops");
    QTest::addColumn<QString>("shellVersion");
    QTest::addColumn<bool>("gtk3Loaded");
    QTest::addColumn<MessageBoxKind>("kind");
    const auto adwaita = MessageBoxKind::Adwaita;
    const auto gtk = MessageBoxKind::Gtk;
    QTest::newRow("GNOME 46") << "GNOME"
                              << "46.0" << false << adwaita;
    QTest::newRow("GNOME 45, the first of libadwaita's") << "GNOME"
                                                         << "45.0" << false << adwaita;
    QTest::newRow("a test release of GNOME 47") << "ubuntu:GNOME"
                                                << "47.beta" << false << adwaita;
    QTest::newRow("GNOME 100") << "GNOME"
                               << "100.1" << false << adwaita;
    QTest::newRow("GNOME 44") << "GNOME"
                              << "44.9" << false << gtk;
    QTest::newRow("GNOME 43") << "GNOME"
                              << "43.9" << false << gtk;
    QTest::newRow("GNOME 3.38") << "GNOME"
                                << "3.38.6" << false << gtk;
    QTest::newRow("no answer") << "GNOME"
                               << "" << false << gtk;
    QTest::newRow("an answer that is no version") << "GNOME"
                                                  << "forty-six" << false << gtk;
    QTest::newRow("GTK 3 in the process already") << "GNOME"
                                                  << "46.0" << true << gtk;
    QTest::newRow("a GNOME Shell beside a desktop not GNOME") << "XFCE"
                                                              << "46.0" << false << gtk;
    QTest::newRow("Budgie beside GNOME's name") << "Budgie:GNOME"
                                                << "46.0" << false << adwaita;
    QTest::newRow("not a GTK desktop") << "KDE"
                                       << "46.0" << false << MessageBoxKind::Qt;
}

void TestGtkBox::boxKindFromGnomeShell()
{
    QFETCH(QString, desktops);
    QFETCH(QString, shellVersion);
    QFETCH(bool, gtk3Loaded);
    QFETCH(MessageBoxKind, kind);
    BoxEnvironment environment;
    environment.currentDesktops = desktops;
    environment.platformName = QStringLiteral("xcb");
    environment.glibEventLoop = true;
    environment.gnomeShellVersion = shellVersion;
    environment.gtk3Loaded = gtk3Loaded;
    QCOMPARE(messageBoxKindFor(environment), kind);
}

void TestGtkBox::qtBoxStandsInWithoutGtk_data()
{
    QTest::addColumn<QString>("gtk3");
    QTest::addColumn<QString>("adwaita");
    const QString beside = QCoreApplication::applicationDirPath();
    const GtkMessageBoxService::Modules real = GtkMessageBoxService::modulesBesideProgram();
    QTest::newRow("no module") << missingModule() << missingModule();
    QTest::newRow("a file that is no module") << beside + "/credits.txt" << beside + "/credits.txt";
    // The real modules, where they were built: GTK finds no display to open.
    QTest::newRow("GTK 3 cannot open the display") << real.gtk3 << missingModule();
    QTest::newRow("GTK 4 cannot open the display") << missingModule() << real.adwaita;
}

void TestGtkBox::qtBoxStandsInWithoutGtk()
{
    QFETCH(QString, gtk3);
    QFETCH(QString, adwaita);
    for (const QString &module : {gtk3, adwaita}) {
        if (module.contains(QLatin1String("zorblat-")) && module != missingModule() && !QFile::exists(module))
            QSKIP("built without that module");
    }
    // GTK 3 and GTK 4 cannot start in one process, as the program knows;
    // the test runs the GTK 4 row again in a process of its own.
    if (QFile::exists(adwaita) && currentBoxEnvironment().gtk3Loaded)
        QSKIP("GTK 3 has started in this process (tst_gtkbox_gtk4 runs this row alone)");
    // No display for GTK to open, should a module load.
    const QByteArray variables[] = {"DISPLAY", "WAYLAND_DISPLAY"};
    std::vector<std::optional<QByteArray>> saved;
    for (const QByteArray &variable : variables) {
        saved.push_back(qEnvironmentVariableIsSet(variable) ? std::optional(qgetenv(variable)) : std::nullopt);
        qunsetenv(variable);
    }

    GtkMessageBoxService service({gtk3, adwaita});
    const bool started = service.start(MessageBoxKind::Adwaita);
    NextBox next(QMessageBox::Yes);
    const MessageBoxAnswer answer = service.messageBox(request(MessageBoxIcon::Exclamation, MessageBoxButtons::YesNo,
                                                               QStringLiteral("Go on?"), QStringLiteral("Hooray!")));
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
    GtkMessageBoxService service(scripted());
    for (int box = 0; box < 2; ++box) {
        NextBox next(QMessageBox::Ok);
        QCOMPARE(service.messageBox(request(MessageBoxIcon::Critical)), MessageBoxAnswer::Ok);
        QVERIFY2(next.answered(), "the Qt box stands in when GTK does not start");
    }
    QCOMPARE(m_module.starts() - before, 1);
    m_module.setStartResult(1);
}

// Which module draws the boxes, for the kind of box the desktop calls for:
// libadwaita's, GTK 3's where it cannot be had before GTK 4 has started, and
// Qt's once GTK 4 has started and failed, since GTK 3 cannot start after it.
void TestGtkBox::moduleForTheKind_data()
{
    QTest::addColumn<MessageBoxKind>("kind");
    QTest::addColumn<bool>("adwaitaBuilt");
    QTest::addColumn<int>("adwaitaAbi");
    QTest::addColumn<int>("adwaitaStarts");
    QTest::addColumn<QString>("drawnBy");
    QTest::addColumn<int>("gtk3Starts");
    const auto adwaita = MessageBoxKind::Adwaita;
    const int abi = ZorblatGtkBoxAbi;
    QTest::newRow("libadwaita's") << adwaita << true << abi << 1 << "adwaita" << 0;
    QTest::newRow("GTK 3's on older GNOME") << MessageBoxKind::Gtk << true << abi << 1 << "gtk3" << 1;
    QTest::newRow("libadwaita's module not built") << adwaita << false << abi << 1 << "gtk3" << 1;
    QTest::newRow("libadwaita's module of another interface") << adwaita << true << abi - 1 << 1 << "gtk3" << 1;
    QTest::newRow("GTK 4 started and failed") << adwaita << true << abi << 0 << "qt" << 0;
}

void TestGtkBox::moduleForTheKind()
{
    QFETCH(MessageBoxKind, kind);
    QFETCH(bool, adwaitaBuilt);
    QFETCH(int, adwaitaAbi);
    QFETCH(int, adwaitaStarts);
    QFETCH(QString, drawnBy);
    QFETCH(int, gtk3Starts);
    m_adwModule.setAbi(adwaitaAbi);
    m_adwModule.setStartResult(adwaitaStarts);
    const int gtk3Before = m_module.starts();
    GtkMessageBoxService service(
        {m_module.library.fileName(), adwaitaBuilt ? m_adwModule.library.fileName() : missingModule()});
    const bool started = service.start(kind);

    ScriptedModule *drawing = drawnBy == QLatin1String("adwaita") ? &m_adwModule
        : drawnBy == QLatin1String("gtk3")                        ? &m_module
                                                                  : nullptr;
    std::optional<NextBox> qtBox;
    if (drawing)
        drawing->answerNextBox(ZorblatGtkBoxOk);
    else
        qtBox.emplace(QMessageBox::Ok);
    service.messageBox(request(MessageBoxIcon::Critical, MessageBoxButtons::Ok, QStringLiteral("Which?")));
    m_adwModule.setAbi(ZorblatGtkBoxAbi);
    m_adwModule.setStartResult(1);

    QCOMPARE(started, drawing != nullptr);
    QCOMPARE(m_module.starts() - gtk3Before, gtk3Starts);
    if (drawing)
        QCOMPARE(drawing->text(), QStringLiteral("Which?"));
    else
        QVERIFY(qtBox->answered());
}

// A module that will not show a box (one is up, or GTK is not ready) leaves
// the request to Qt's box.
void TestGtkBox::boxRefusedByTheModule()
{
    GtkMessageBoxService service(scripted());
    QVERIFY(service.start(MessageBoxKind::Gtk));
    m_module.setShowResult(0);
    NextBox next(QMessageBox::No);
    const MessageBoxAnswer answer = service.messageBox(
        request(MessageBoxIcon::Exclamation, MessageBoxButtons::YesNo, QStringLiteral("Refused?")));
    m_module.setShowResult(1);
    QVERIFY(next.answered());
    QCOMPARE(next.shown().prompt, QStringLiteral("Refused?"));
    QCOMPARE(answer, MessageBoxAnswer::No);
}

// The program's event loop ends while a box is up (every nested loop ends
// with it): the box is closed, and the module keeps no way back into the
// request, which is gone.
void TestGtkBox::boxIsClosedWhenTheLoopIsLeft()
{
    GtkMessageBoxService service(scripted());
    const int closes = m_module.closes();
    std::optional<MessageBoxAnswer> answer;
    QTimer::singleShot(0, [&] {
        QTimer::singleShot(0, [] { QCoreApplication::exit(0); });
        answer = service.messageBox(request(MessageBoxIcon::Exclamation, MessageBoxButtons::YesNo));
    });
    QCOMPARE(QCoreApplication::exec(), 0);
    QCOMPARE(answer, MessageBoxAnswer::No);
    QCOMPARE(m_module.closes() - closes, 1);
    QVERIFY(!m_module.boxUp());
}

void TestGtkBox::requestReachesGtkAsTyped_data()
{
    QTest::addColumn<MessageBoxIcon>("boxIcon");
    QTest::addColumn<MessageBoxButtons>("buttons");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("icon");
    QTest::addColumn<int>("yesNo");
    QTest::newRow("critical") << MessageBoxIcon::Critical << MessageBoxButtons::Ok << "Disk full"
                              << "Error" << int(ZorblatGtkBoxError) << 0;
    QTest::newRow("question") << MessageBoxIcon::Question << MessageBoxButtons::Ok << "Sure?"
                              << "Error" << int(ZorblatGtkBoxQuestion) << 0;
    QTest::newRow("exclamation") << MessageBoxIcon::Exclamation << MessageBoxButtons::Ok << "I knew that!"
                                 << "Zorblat" << int(ZorblatGtkBoxWarning) << 0;
    QTest::newRow("information") << MessageBoxIcon::Information << MessageBoxButtons::Ok << "Done"
                                 << "Info" << int(ZorblatGtkBoxInformation) << 0;
    QTest::newRow("yes/no") << MessageBoxIcon::Exclamation << MessageBoxButtons::YesNo << "Yaaaaaa, you like?"
                            << "Hooray!" << int(ZorblatGtkBoxWarning) << 1;
    QTest::newRow("markup and access keys stay text")
        << MessageBoxIcon::Information << MessageBoxButtons::Ok << "<b>Disk</b> &amp; _full & more"
        << "&Error_" << int(ZorblatGtkBoxInformation) << 0;
    QTest::newRow("non-ASCII") << MessageBoxIcon::Critical << MessageBoxButtons::Ok
                               << QString::fromUtf8("Диск полон ✓ 満杯") << QString::fromUtf8("Ошибка – 错误")
                               << int(ZorblatGtkBoxError) << 0;
    QTest::newRow("empty") << MessageBoxIcon::Critical << MessageBoxButtons::Ok << ""
                           << "" << int(ZorblatGtkBoxError) << 0;
}

void TestGtkBox::requestReachesGtkAsTyped()
{
    QFETCH(MessageBoxIcon, boxIcon);
    QFETCH(MessageBoxButtons, buttons);
    QFETCH(QString, text);
    QFETCH(QString, title);
    QFETCH(int, icon);
    QFETCH(int, yesNo);
    GtkMessageBoxService service(scripted());
    m_module.answerNextBox(ZorblatGtkBoxYes);
    service.messageBox(request(boxIcon, buttons, text, title));
    QCOMPARE(m_module.text(), text);
    QCOMPARE(m_module.title(), title);
    QCOMPARE(m_module.icon(), icon);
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
    GtkMessageBoxService service(scripted());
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
    GtkMessageBoxService service(scripted());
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
    GtkMessageBoxService service(scripted());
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
    GtkMessageBoxService service(scripted());
    const int before = m_module.starts();
    BoxEnvironment xfce;
    xfce.currentDesktops = QStringLiteral("XFCE");
    xfce.platformName = QStringLiteral("xcb");
    xfce.glibEventLoop = true;
    service.startOnceShown(xfce);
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
