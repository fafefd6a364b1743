#include "boxes/gtkbox.h"

#include "gtkbox/gtkboxabi.h"
#include "pictures/pictures.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLibrary>
#include <QScreen>
#include <QTimer>

#include <cmath>

struct GtkMessageBoxService::Module
{
    QLibrary library;
    ZorblatGtkBoxStartFunction start = nullptr;
    ZorblatGtkBoxShowFunction show = nullptr;
    ZorblatGtkBoxPresentFunction present = nullptr;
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

    static void done(void *context, int answer)
    {
        auto *box = static_cast<RunningBox *>(context);
        box->answer = answer;
        box->loop.quit();
    }
};

// Starts GTK once the first window of the program has been drawn, at the next
// turn of the event loop.
class StartWhenShown : public QObject
{
public:
    explicit StartWhenShown(GtkMessageBoxService &service)
        : m_service(service)
    {
        qApp->installEventFilter(this);
    }
    ~StartWhenShown() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Expose) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { m_service.start(); });
        }
        return false;
    }

private:
    GtkMessageBoxService &m_service;
};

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

GtkMessageBoxService::GtkMessageBoxService(QString modulePath)
    : m_modulePath(std::move(modulePath))
{
}

GtkMessageBoxService::~GtkMessageBoxService() = default;

QString GtkMessageBoxService::besideProgram()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/zorblat-gtkbox.so");
}

bool GtkMessageBoxService::start()
{
    if (m_tried)
        return m_module != nullptr;
    m_tried = true;
    m_startWhenShown.reset();
    auto module = std::make_unique<Module>();
    module->library.setFileName(m_modulePath);
    if (!module->library.load())
        return false;
    const auto abi = reinterpret_cast<ZorblatGtkBoxAbiFunction>(module->library.resolve("zorblat_gtkbox_abi"));
    module->start = reinterpret_cast<ZorblatGtkBoxStartFunction>(module->library.resolve("zorblat_gtkbox_start"));
    module->show = reinterpret_cast<ZorblatGtkBoxShowFunction>(module->library.resolve("zorblat_gtkbox_show"));
    module->present = reinterpret_cast<ZorblatGtkBoxPresentFunction>(module->library.resolve("zorblat_gtkbox_present"));
    if (!abi || abi() != ZorblatGtkBoxAbi || !module->start || !module->show || !module->present)
        return false;
    const bool wayland = QGuiApplication::platformName() == QLatin1String("wayland");
    const QByteArray appId = QGuiApplication::desktopFileName().toUtf8();
    if (!module->start(wayland ? "wayland" : "x11", wayland ? 1 : wholeScale(), appId.constData()))
        return false;
    m_module = std::move(module);
    return true;
}

void GtkMessageBoxService::startOnceShown()
{
    if (!m_tried && !m_startWhenShown)
        m_startWhenShown = std::make_unique<StartWhenShown>(*this);
}

MessageBoxService::Answer GtkMessageBoxService::messageBox(const MessageBoxRequest &request)
{
    if (!start())
        return m_fallback.messageBox(request);

    const MessageIcon *icon = messageIconFor(request.icon);
    const bool yesNo = request.buttons == MessageBoxButtons::YesNo;
    const QByteArray text = request.text.toUtf8();
    const QByteArray title = request.title.toUtf8();
    const QByteArray description = icon ? pictureDescription(icon->picture).toUtf8() : QByteArray();
    const ZorblatGtkBoxRequest gtkRequest = {text.constData(), title.constData(), gtkIcon(icon), yesNo ? 1 : 0,
                                             description.constData()};

    RunningBox box;
    InputBlocker blocker(m_module->present);
    m_module->show(&gtkRequest, &RunningBox::done, &box);
    // A double click on a generate button hides its window with the first
    // click; the second lands on whatever lies beneath, which the window
    // system may bring over the box. The box takes the front again once a
    // double click that opened it is over.
    QTimer::singleShot(QApplication::doubleClickInterval() + 100, &box.loop, m_module->present);
    box.loop.exec();

    if (!yesNo)
        return Answer::Ok;
    return box.answer == ZorblatGtkBoxYes ? Answer::Yes : Answer::No;
}
