#include "controls/titlebars.h"

#include <QGuiApplication>

#include <cstring>
#include <optional>

#ifdef ZORBLAT_HAVE_WAYLAND_CLIENT
#include <wayland-client.h>
#endif

namespace {

std::optional<TitleBars> chosenOwner;

TitleBars askWindowSystem()
{
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland")) && !compositorOffersDecorations())
        return TitleBars::Program;
    return TitleBars::WindowSystem;
}

} // namespace

// A compositor that decorates its windows offers the xdg decoration manager,
// through which Qt asks it to; without one, Qt draws title bars itself.
bool compositorOffersDecorations()
{
#ifdef ZORBLAT_HAVE_WAYLAND_CLIENT
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return true; // nothing to ask; leave it to Qt
    bool offered = false;
    static const wl_registry_listener listener = {
        [](void *data, wl_registry *, uint32_t, const char *interface, uint32_t) {
            if (std::strcmp(interface, "zxdg_decoration_manager_v1") == 0)
                *static_cast<bool *>(data) = true;
        },
        [](void *, wl_registry *, uint32_t) {},
    };
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &listener, &offered);
    // A connection that fails on the way tells nothing about the globals: as
    // when there is no connection, the title bars are left to Qt.
    const bool answered = wl_display_roundtrip(display) >= 0;
    wl_registry_destroy(registry);
    wl_display_disconnect(display);
    return !answered || offered;
#else
    return true; // nothing to ask with; leave it to Qt
#endif
}

TitleBars titleBarsDrawnBy()
{
    if (!chosenOwner)
        chosenOwner = askWindowSystem();
    return *chosenOwner;
}

void setTitleBarsDrawnBy(TitleBars owner) { chosenOwner = owner; }
