#include "platform/platformstart.h"

#include <QRegularExpression>

#include <QtGlobal>
#include <algorithm>
#include <cerrno>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

#ifdef ZORBLAT_HAVE_WAYLAND_CLIENT
#include <poll.h>
#include <wayland-client.h>
#endif

QString noDisplayMessage(const QStringList &failedPlatforms, const QString &waylandDisplay, const QString &xDisplay)
{
    QStringList tried;
    for (const QString &platform : failedPlatforms) {
        if (platform.startsWith(QLatin1String("wayland"))) {
            const QString name = waylandDisplay.isEmpty() ? QStringLiteral("wayland-0") : waylandDisplay;
            const QString display = QStringLiteral("the Wayland display \"%1\"").arg(name);
            if (!tried.contains(display))
                tried << display;
        } else if (platform == QLatin1String("xcb")) {
            // With DISPLAY unset Qt tries X only as a fallback; there was no
            // X display to name.
            if (!xDisplay.isEmpty())
                tried << QStringLiteral("the X display \"%1\"").arg(xDisplay);
        }
    }
    if (tried.isEmpty()) {
        const QString platforms = failedPlatforms.isEmpty() ? QStringLiteral("none") : failedPlatforms.join(u", ");
        return QStringLiteral("zorblat: cannot open a window: no window system could be started (tried: %1)")
            .arg(platforms);
    }
    return QStringLiteral("zorblat: cannot connect to %1").arg(tried.join(QLatin1String(" or ")));
}

WaylandProbe probeWaylandDisplay(int deadlineMs)
{
#ifdef ZORBLAT_HAVE_WAYLAND_CLIENT
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return WaylandProbe::NotReached;
    bool done = false;
    static const wl_callback_listener listener = {
        [](void *data, wl_callback *, uint32_t) { *static_cast<bool *>(data) = true; },
    };
    // What every client asks first, as Qt will: the globals, then a round trip.
    wl_registry *registry = wl_display_get_registry(display);
    wl_callback *callback = wl_display_sync(display);
    wl_callback_add_listener(callback, &listener, &done);
    // wl_display_roundtrip would wait for ever: read only what has come
    // within the deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(deadlineMs);
    WaylandProbe result = WaylandProbe::Silent;
    while (!done) {
        if (wl_display_flush(display) < 0 && errno != EAGAIN) {
            result = WaylandProbe::NotReached;
            break;
        }
        while (wl_display_prepare_read(display) != 0)
            wl_display_dispatch_pending(display);
        if (done) {
            wl_display_cancel_read(display);
            break;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline
                                                                                - std::chrono::steady_clock::now());
        pollfd incoming{wl_display_get_fd(display), POLLIN, 0};
        const int ready = left.count() > 0 ? poll(&incoming, 1, int(left.count())) : 0;
        if (ready < 0 && errno == EINTR) {
            wl_display_cancel_read(display);
            continue;
        }
        if (ready <= 0) {
            wl_display_cancel_read(display);
            break; // silent until the deadline
        }
        if (wl_display_read_events(display) < 0 || wl_display_dispatch_pending(display) < 0) {
            result = WaylandProbe::NotReached; // hung up, or broke the protocol
            break;
        }
    }
    if (done)
        result = WaylandProbe::Answered;
    wl_callback_destroy(callback);
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return result;
#else
    Q_UNUSED(deadlineMs);
    return WaylandProbe::NotReached;
#endif
}

namespace {

bool isWayland(const QString &platform) { return platform.startsWith(QLatin1String("wayland")); }

} // namespace

QString platformsWithoutWayland(const QString &requested, const QString &xDisplay)
{
    if (requested.isEmpty())
        return xDisplay.isEmpty() ? QString() : QStringLiteral("xcb");
    QStringList rest;
    for (const QString &platform : requested.split(u';', Qt::SkipEmptyParts)) {
        if (!isWayland(platform))
            rest << platform;
    }
    return rest.join(u';');
}

namespace {

// How long a compositor that took the connection may take to answer.
constexpr int WaylandAnswerMs = 5000;

// Whether Qt will try Wayland: QT_QPA_PLATFORM names it, or, left to Qt, a
// Wayland display is named.
bool qtTriesWayland(const QString &requested)
{
    if (requested.isEmpty())
        return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const QStringList platforms = requested.split(u';', Qt::SkipEmptyParts);
    return std::any_of(platforms.begin(), platforms.end(), isWayland);
}

// Set when a silent compositor was left out before Qt started.
bool waylandLeftOut = false;

[[noreturn]] void endWithoutDisplay(QStringList failedPlatforms)
{
    if (waylandLeftOut)
        failedPlatforms.prepend(QStringLiteral("wayland"));
    const QString line = noDisplayMessage(failedPlatforms, qEnvironmentVariable("WAYLAND_DISPLAY"),
                                          qEnvironmentVariable("DISPLAY"));
    std::fprintf(stderr, "%s\n", qPrintable(line));
    std::fflush(stderr);
    // The program has nothing to clean up yet.
    std::_Exit(1);
}

struct HeldMessage
{
    QtMsgType type;
    QString category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
std::vector<HeldMessage> heldMessages;

void holdStartMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type != QtFatalMsg) {
        heldMessages.push_back({type, QString::fromLatin1(context.category ? context.category : ""), text});
        return;
    }
    // Qt gives up: no platform plugin could be started. It names each one
    // that failed in a message of its own before this one.
    static const QRegularExpression failed(QStringLiteral("Could not load the Qt platform plugin \"([^\"]+)\""));
    QStringList platforms;
    for (const HeldMessage &message : heldMessages) {
        const QRegularExpressionMatch match = failed.match(message.text);
        if (match.hasMatch())
            platforms << match.captured(1);
    }
    // Whoever asked Qt for its diagnostics gets them, each plugin's reason
    // for failing included, before the one line.
    if (!qEnvironmentVariableIsEmpty("QT_DEBUG_PLUGINS") || !qEnvironmentVariableIsEmpty("QT_LOGGING_RULES")) {
        for (const HeldMessage &message : heldMessages)
            std::fprintf(stderr, "%s%s%s\n", qPrintable(message.category), message.category.isEmpty() ? "" : ": ",
                         qPrintable(message.text));
    }
    // The fatal message would abort.
    endWithoutDisplay(platforms);
}

} // namespace

PlatformStartGuard::PlatformStartGuard()
{
    heldMessages.clear();
    previousHandler = qInstallMessageHandler(holdStartMessage);
    const QString requested = qEnvironmentVariable("QT_QPA_PLATFORM");
    waylandLeftOut = qtTriesWayland(requested) && probeWaylandDisplay(WaylandAnswerMs) == WaylandProbe::Silent;
    if (!waylandLeftOut)
        return;
    const QString rest = platformsWithoutWayland(requested, qEnvironmentVariable("DISPLAY"));
    if (rest.isEmpty())
        endWithoutDisplay({});
    qputenv("QT_QPA_PLATFORM", rest.toLocal8Bit());
}

PlatformStartGuard::~PlatformStartGuard()
{
    qInstallMessageHandler(previousHandler);
    const std::vector<HeldMessage> messages = std::move(heldMessages);
    heldMessages.clear();
    for (const HeldMessage &message : messages) {
        const QByteArray category = message.category.toLatin1();
        const QMessageLogContext context(nullptr, 0, nullptr, category.isEmpty() ? "default" : category.constData());
        qt_message_output(message.type, context, message.text);
    }
}
