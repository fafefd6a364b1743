#pragma once

#include <QString>

#include <memory>

class MessageBoxService;

// Which message box the program shows: libadwaita's on GNOME 45 and later,
// GTK 3's on older GNOME and the other desktops built on GTK, where each is
// the desktop's own, Qt's everywhere else.
enum class MessageBoxKind { Qt, Gtk, Adwaita };

// What the choice depends on.
struct BoxEnvironment
{
    QString currentDesktops;    // XDG_CURRENT_DESKTOP: desktop names, joined by ':'
    QString qtNoGlib;           // QT_NO_GLIB: anything but empty keeps Qt off GLib's loop
    QString platformName;       // Qt's platform: "xcb", "wayland", "offscreen", ...
    bool glibEventLoop = false; // whether Qt's event loop is GLib's, which GTK runs on
    QString gnomeShellVersion;  // GNOME Shell's ShellVersion, "46.0"; empty where it did not answer
    bool gtk3Loaded = false;    // GTK 3 is in the process already (Qt's GTK 3 platform theme)
};

// GTK's box where a desktop named in the environment is GNOME or one built on
// GTK (Unity, XFCE, Cinnamon, MATE, Budgie, Pantheon), on X11 or Wayland, and
// GTK can share Qt's event loop: libadwaita's where GNOME Shell says it is 45
// or later and GTK 3 is not loaded already (GTK 3 and GTK 4 cannot share a
// process), GTK 3's otherwise. Qt's box everywhere else.
MessageBoxKind messageBoxKindFor(const BoxEnvironment &environment);

// Whether the desktops named in XDG_CURRENT_DESKTOP include GNOME, whose
// shell is worth asking for its version.
bool namesGnome(const QString &currentDesktops);

// The environment of this process (needs the application), but for GNOME
// Shell's version, which takes a question over D-Bus.
BoxEnvironment currentBoxEnvironment();

// The message box service for this desktop. Where that is GTK's box, GNOME
// Shell is asked for its version and GTK is started as soon as the first
// window is on the screen, so that the first box waits for neither; GTK 3's
// box stands in where libadwaita's cannot be had, Qt's where GTK cannot.
// `StartBoxes::Now` asks and starts at once, waiting for both, for a program
// that shows a box before any window.
enum class StartBoxes { OnceShown, Now };
std::unique_ptr<MessageBoxService> desktopMessageBoxService(StartBoxes when = StartBoxes::OnceShown);
