#include "boxes/desktopbox.h"

#include "boxes/gtkbox.h"
#include "boxes/messagebox.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>

namespace {

bool isGtkDesktop(QStringView name)
{
    static const char *const desktops[] = {"GNOME", "Unity", "XFCE", "X-Cinnamon", "MATE", "Budgie", "Pantheon"};
    for (const char *desktop : desktops) {
        if (name.compare(QLatin1String(desktop), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

MessageBoxKind messageBoxKindFor(const BoxEnvironment &environment)
{
    if (!environment.qtNoGlib.isEmpty() || !environment.glibEventLoop)
        return MessageBoxKind::Qt;
    if (environment.platformName != QLatin1String("xcb") && environment.platformName != QLatin1String("wayland"))
        return MessageBoxKind::Qt;
    for (QStringView desktop : QStringView(environment.currentDesktops).split(u':')) {
        if (isGtkDesktop(desktop))
            return MessageBoxKind::Gtk;
    }
    return MessageBoxKind::Qt;
}

BoxEnvironment currentBoxEnvironment()
{
    BoxEnvironment environment;
    environment.currentDesktops = qEnvironmentVariable("XDG_CURRENT_DESKTOP");
    environment.qtNoGlib = qEnvironmentVariable("QT_NO_GLIB");
    environment.platformName = QGuiApplication::platformName();
    const QAbstractEventDispatcher *dispatcher = QAbstractEventDispatcher::instance();
    environment.glibEventLoop = dispatcher && QByteArray(dispatcher->metaObject()->className()).contains("Glib");
    return environment;
}

std::unique_ptr<MessageBoxService> desktopMessageBoxService()
{
    if (messageBoxKindFor(currentBoxEnvironment()) == MessageBoxKind::Qt)
        return std::make_unique<QtMessageBoxService>();
    auto service = std::make_unique<GtkMessageBoxService>(GtkMessageBoxService::besideProgram());
    service->startOnceShown();
    return service;
}
