#pragma once

#include <QString>

#include <memory>

class MessageBoxService;

// Which message box the program shows: GTK's on the desktops built on GTK,
// where it is the desktop's own, Qt's everywhere else.
enum class MessageBoxKind { Qt, Gtk };

// What the choice depends on.
struct BoxEnvironment
{
    QString currentDesktops;    // XDG_CURRENT_DESKTOP: desktop names, joined by ':'
    QString qtNoGlib;           // QT_NO_GLIB: anything but empty keeps Qt off GLib's loop
    QString platformName;       // Qt's platform: "xcb", "wayland", "offscreen", ...
    bool glibEventLoop = false; // whether Qt's event loop is GLib's, which GTK runs on
};

// GTK's box where a desktop named in the environment is GNOME or one built on
// GTK (Unity, XFCE, Cinnamon, MATE, Budgie, Pantheon), on X11 or Wayland, and
// GTK can share Qt's event loop; Qt's box otherwise.
MessageBoxKind messageBoxKindFor(const BoxEnvironment &environment);

// The environment of this process (needs the application).
BoxEnvironment currentBoxEnvironment();

// The message box service for this desktop. Where that is GTK's box, GTK is
// started as soon as the first window is on the screen, so that the first box
// does not wait for it; Qt's box stands in wherever GTK cannot be had.
std::unique_ptr<MessageBoxService> desktopMessageBoxService();
