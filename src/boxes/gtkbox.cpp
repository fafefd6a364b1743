#include "boxes/gtkbox.h"

#include "gtkbox/gtkboxabi.h"
#include "pictures/pictures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLibrary>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>

#include <cmath>
#include <functional>

Q_LOGGING_CATEGORY(boxesLog, "zorblat.boxes", QtWarningMsg)

struct GtkMessageBoxService::Module
{
    QLibrary library;
    ZorblatGtkBoxStartFunction start = nullptr;
    ZorblatGtkBoxShowFunction show = nullptr;
    ZorblatGtkBoxPresentFunction present = nullptr;
    ZorblatGtkBoxCloseFunction close = nullptr;
};
namespace {

// While a box is up the program's windows take no input, as under a modal
// box of their own toolkit: what the user does to them (keys, the mouse, the
// close box) is dropped, and a click brings the box back to the front. Their
// timers and drawing go on.
class InputBlocker : public QObject
{
public:
    explicit InputBlocker(ZorblatGtkBoxPresentFunction present)
        : m_present(present)
    {
        qApp->installEventFilter(this);
    }
    ~InputBlocker() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (!event->spontaneous())
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::TouchBegin:
        case QEvent::TabletPress:
            m_present();
            event->ignore();
            return true;
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::ContextMenu:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::TabletMove:
        case QEvent::TabletRelease:
        case QEvent::Close: event->ignore(); return true;
        default: return false;
        }
    }

private:
    ZorblatGtkBoxPresentFunction m_present;
};

// Runs GTK's box until it has been answered.
struct RunningBox
{
    QEventLoop loop;
    int answer = ZorblatGtkBoxClosed;
    bool answered = false;

    static void done(void *context, int answer)
    {
        auto *box = static_cast<RunningBox *>(context);
        box->answer = answer;
        box->answered = true;
        box->loop.quit();
    }
};

// Does its work once the first window of the program has been drawn, at the
// next turn of the event loop.
class WhenShown : public QObject
{
public:
    explicit WhenShown(std::function<void()> work)
        : m_work(std::move(work))
    {
        qApp->installEventFilter(this);
    }
    ~WhenShown() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, m_work);
        }
        return false;
    }

private:
    std::function<void()> m_work;
};

// Asks GNOME Shell for its version, without waiting for the answer: `answer`
// gets it, or an empty text where the shell did not answer.
QDBusPendingCallWatcher *askGnomeShellVersion(QObject *owner, std::function<void(const QString &)> answer)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        qCInfo(boxesLog) << "no session bus to ask GNOME Shell for its version";
        answer(QString());
        return nullptr;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(
        QStringLiteral("org.gnome.Shell"), QStringLiteral("/org/gnome/Shell"),
        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << QStringLiteral("org.gnome.Shell") << QStringLiteral("ShellVersion");
    // A shell that is up answers at once; one that is stuck is not waited
    // for long, and meanwhile a box would be GTK 3's.
    auto *watcher = new QDBusPendingCallWatcher(bus.asyncCall(get, 5000), owner);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, owner, [watcher, answer] {
        const QDBusPendingReply<QDBusVariant> reply = *watcher;
        watcher->deleteLater();
        if (reply.isError()) {
            qCInfo(boxesLog) << "GNOME Shell did not say its version:" << reply.error().message();
            answer(QString());
            return;
        }
        answer(reply.value().variant().toString());
    });
    return watcher;
}

// The scale of the program's windows, for GTK on X11, which takes whole
// numbers only.
int wholeScale()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const qreal ratio = screen ? screen->devicePixelRatio() : 1.0;
    return ratio >= 2 && std::floor(ratio) == ratio ? int(ratio) : 1;
}

ZorblatGtkBoxIcon gtkIcon(const MessageIcon *icon)
{
    if (!icon)
        return ZorblatGtkBoxNoIcon;
    switch (icon->picture) {
    case Picture::Critical: return ZorblatGtkBoxError;
    case Picture::Exclamation: return ZorblatGtkBoxWarning;
    case Picture::Information: return ZorblatGtkBoxInformation;
    case Picture::Question: return ZorblatGtkBoxQuestion;
    default: return ZorblatGtkBoxNoIcon;
    }
}

} // namespace

GtkMessageBoxService::GtkMessageBoxService(Modules modules)
    : m_modules(std::move(modules))
{
}

GtkMessageBoxService::~GtkMessageBoxService() = default;

GtkMessageBoxService::Modules GtkMessageBoxService::modulesBesideProgram()
{
    const QString folder = QCoreApplication::applicationDirPath();
    return {folder + QStringLiteral("/zorblat-gtkbox.so"), folder + QStringLiteral("/zorblat-adwbox.so")};
}

std::unique_ptr<GtkMessageBoxService::Module> GtkMessageBoxService::load(const QString &path)
{
    auto module = std::make_unique<Module>();
    module->library.setFileName(path);
    if (!module->library.load()) {
        qCInfo(boxesLog) << "no box module:" << module->library.errorString();
        return nullptr;
    }
    const auto abi = reinterpret_cast<ZorblatGtkBoxAbiFunction>(module->library.resolve("zorblat_gtkbox_abi"));
    module->start = reinterpret_cast<ZorblatGtkBoxStartFunction>(module->library.resolve("zorblat_gtkbox_start"));
    module->show = reinterpret_cast<ZorblatGtkBoxShowFunction>(module->library.resolve("zorblat_gtkbox_show"));
    module->present = reinterpret_cast<ZorblatGtkBoxPresentFunction>(module->library.resolve("zorblat_gtkbox_present"));
    module->close = reinterpret_cast<ZorblatGtkBoxCloseFunction>(module->library.resolve("zorblat_gtkbox_close"));
    if (!abi || !module->start || !module->show || !module->present || !module->close) {
        qCInfo(boxesLog) << "not a box module:" << path;
        return nullptr;
    }
    if (abi() != ZorblatGtkBoxAbi) {
        qCInfo(boxesLog) << "the box module" << path << "speaks interface" << abi() << "where the program speaks"
                         << ZorblatGtkBoxAbi;
        return nullptr;
    }
    return module;
}

bool GtkMessageBoxService::startModule(Module &module)
{
    const bool wayland = QGuiApplication::platformName() == QLatin1String("wayland");
    const QByteArray appId = QGuiApplication::desktopFileName().toUtf8();
    if (module.start(wayland ? "wayland" : "x11", wayland ? 1 : wholeScale(), appId.constData()))
        return true;
    qCInfo(boxesLog) << "GTK could not open the display for" << module.library.fileName();
    return false;
}

bool GtkMessageBoxService::start(MessageBoxKind kind)
{
    if (m_tried)
        return m_module != nullptr;
    m_tried = true;
    // Called from its own work, perhaps: it goes once that is over.
    if (m_startWhenShown)
        m_startWhenShown.release()->deleteLater();
    if (kind == MessageBoxKind::Adwaita && !m_modules.adwaita.isEmpty()) {
        if (auto module = load(m_modules.adwaita)) {
            // Once GTK 4 has been started, GTK 3 cannot be: the two name
            // their types alike, and a process holds one of each name.
            if (!startModule(*module))
                return false;
            qCInfo(boxesLog) << "boxes are libadwaita's";
            m_module = std::move(module);
            return true;
        }
    }
    if (kind == MessageBoxKind::Qt)
        return false;
    auto module = load(m_modules.gtk3);
    if (!module || !startModule(*module))
        return false;
    qCInfo(boxesLog) << "boxes are GTK 3's";
    m_module = std::move(module);
    return true;
}

bool GtkMessageBoxService::mayAskGnomeShell(const BoxEnvironment &environment) const
{
    return namesGnome(environment.currentDesktops) && !environment.gtk3Loaded && !m_modules.adwaita.isEmpty();
}

void GtkMessageBoxService::startFor(const BoxEnvironment &environment, const QString &shellVersion)
{
    BoxEnvironment answered = environment;
    answered.gnomeShellVersion = shellVersion;
    qCInfo(boxesLog) << "GNOME Shell" << (shellVersion.isEmpty() ? QStringLiteral("(no answer)") : shellVersion);
    start(messageBoxKindFor(answered));
}

void GtkMessageBoxService::startOnceShown(const BoxEnvironment &environment)
{
    if (m_tried || m_startWhenShown)
        return;
    m_startWhenShown = std::make_unique<WhenShown>([this, environment] {
        if (!mayAskGnomeShell(environment)) {
            start(messageBoxKindFor(environment));
            return;
        }
        m_shellAnswer = askGnomeShellVersion(
            m_startWhenShown.get(), [this, environment](const QString &version) { startFor(environment, version); });
    });
}

void GtkMessageBoxService::startNow(const BoxEnvironment &environment)
{
    if (!mayAskGnomeShell(environment)) {
        start(messageBoxKindFor(environment));
        return;
    }
    QObject asking;
    QEventLoop loop;
    askGnomeShellVersion(&asking, [&](const QString &version) {
        startFor(environment, version);
        loop.quit();
    });
    if (!m_tried)
        loop.exec();
}

MessageBoxService::Answer GtkMessageBoxService::messageBox(const MessageBoxRequest &request)
{
    // A box asked for within moments of the first window (a click on the
    // splash at once) waits a little for GNOME Shell's answer, which is on
    // its way: once GTK 3 has started, GTK 4 cannot.
    if (!m_tried && m_shellAnswer) {
        QEventLoop wait;
        QObject::connect(m_shellAnswer, &QDBusPendingCallWatcher::finished, &wait, &QEventLoop::quit,
                         Qt::QueuedConnection);
        QTimer::singleShot(ShellAnswerWait, &wait, &QEventLoop::quit);
        wait.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Without GNOME Shell's answer, GTK 3's box.
    if (!start(MessageBoxKind::Gtk))
        return m_fallback.messageBox(request);

    const MessageIcon *icon = messageIconFor(request.icon);
    const bool yesNo = request.buttons == MessageBoxButtons::YesNo;
    const QByteArray text = request.text.toUtf8();
    const QByteArray title = request.title.toUtf8();
    const ZorblatGtkBoxRequest gtkRequest = {text.constData(), title.constData(), gtkIcon(icon), yesNo ? 1 : 0};

    RunningBox box;
    if (!m_module->show(&gtkRequest, &RunningBox::done, &box)) {
        qCInfo(boxesLog) << "the box module refused a box; Qt's box stands in";
        return m_fallback.messageBox(request);
    }
    InputBlocker blocker(m_module->present);
    // A double click on a generate button hides its window with the first
    // click; the second lands on whatever lies beneath, which the window
    // system may bring over the box. The box takes the front again once a
    // double click that opened it is over.
    QTimer::singleShot(QApplication::doubleClickInterval() + 100, &box.loop, m_module->present);
    box.loop.exec();
    // The loop was left without an answer (the program is ending): the box
    // goes, and the module forgets this request.
    if (!box.answered)
        m_module->close();

    if (!yesNo)
        return Answer::Ok;
    return box.answer == ZorblatGtkBoxYes ? Answer::Yes : Answer::No;
}
