#include "boxes/desktopbox.h"

#include "boxes/gtkbox.h"
#include "boxes/messagebox.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QGuiApplication>

#include <dlfcn.h>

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

// GNOME 45 was the first whose own dialogs are libadwaita's.
bool isGnome45OrLater(const QString &shellVersion)
{
    bool number = false;
    const int major = shellVersion.section(u'.', 0, 0).toInt(&number);
    return number && major >= 45;
}

bool gtk3InProcess()
{
    void *gtk3 = dlopen("libgtk-3.so.0", RTLD_LAZY | RTLD_NOLOAD);
    if (gtk3)
        dlclose(gtk3);
    return gtk3 != nullptr;
}

} // namespace

bool namesGnome(const QString &currentDesktops)
{
    for (QStringView desktop : QStringView(currentDesktops).split(u':')) {
        if (desktop.compare(QLatin1String("GNOME"), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

MessageBoxKind messageBoxKindFor(const BoxEnvironment &environment)
{
    if (!environment.qtNoGlib.isEmpty() || !environment.glibEventLoop)
        return MessageBoxKind::Qt;
    if (environment.platformName != QLatin1String("xcb") && environment.platformName != QLatin1String("wayland"))
        return MessageBoxKind::Qt;
    for (QStringView desktop : QStringView(environment.currentDesktops).split(u':')) {
        if (!isGtkDesktop(desktop))
            continue;
        if (namesGnome(environment.currentDesktops) && isGnome45OrLater(environment.gnomeShellVersion)
            && !environment.gtk3Loaded)
            return MessageBoxKind::Adwaita;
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
    environment.gtk3Loaded = gtk3InProcess();
    return environment;
}

std::unique_ptr<MessageBoxService> desktopMessageBoxService(StartBoxes when)
{
    const BoxEnvironment environment = currentBoxEnvironment();
    if (messageBoxKindFor(environment) == MessageBoxKind::Qt)
        return std::make_unique<QtMessageBoxService>();
    auto service = std::make_unique<GtkMessageBoxService>(GtkMessageBoxService::modulesBesideProgram());
    if (when == StartBoxes::Now)
        service->startNow(environment);
    else
        service->startOnceShown(environment);
    return service;
}
