#pragma once

// Who draws the title bars of the program's titled windows: the window
// system (X11 window managers, Wayland compositors that decorate their
// windows, such as KDE's and sway), or the program itself (Wayland
// compositors that leave decorations to their clients, such as GNOME's and
// weston). Where the program draws them, each titled window draws a classic
// title bar with a close box and nothing else, as its design asks; Qt's own
// would offer minimise and maximise boxes, which a fixed-size window does not
// have.
enum class TitleBars { WindowSystem, Program };

// Asks the window system once (needs the application's platform to be up).
TitleBars titleBarsDrawnBy();

// Asks the Wayland compositor that WAYLAND_DISPLAY names whether it
// decorates its windows. True also where there is nothing to ask (no
// compositor, a connection that fails on the way, a build without
// libwayland-client): Qt is left to decide then.
bool compositorOffersDecorations();

// Makes titleBarsDrawnBy() answer `owner` from now on, for tests.
void setTitleBarsDrawnBy(TitleBars owner);
