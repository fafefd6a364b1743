#pragma once

#include <QString>
#include <QStringList>

// What to tell the user when no window system could be reached: one line that
// names the displays Qt tried, from the platform plugins that failed to load
// (as Qt reports them) and the display variables that named them.
// `failedPlatforms` holds plugin names such as "wayland" and "xcb".
QString noDisplayMessage(const QStringList &failedPlatforms, const QString &waylandDisplay, const QString &xDisplay);

// Whether the Wayland compositor that WAYLAND_DISPLAY names answers a round
// trip within `deadlineMs`. NotReached: nothing to connect to, or the
// connection fails on the way (Qt reports that itself), and always in a build
// without the Wayland client library. Silent: the compositor takes the
// connection and says nothing.
enum class WaylandProbe { Answered, NotReached, Silent };
WaylandProbe probeWaylandDisplay(int deadlineMs);

// Where Qt goes once a silent Wayland display is left out: the platforms of
// QT_QPA_PLATFORM (`requested`, empty for Qt's own choice) that are not
// Wayland's, or empty when none is left to try (no X display named, or only
// Wayland asked for).
QString platformsWithoutWayland(const QString &requested, const QString &xDisplay);

// Watches the start of the window system while it lives (wrap the
// construction of the QApplication in it). Qt reports a display it cannot
// reach with a few lines of advice and then aborts the process; instead the
// program prints noDisplayMessage() and exits with status 1; what Qt said on
// the way comes first when QT_DEBUG_PLUGINS or QT_LOGGING_RULES ask for it. If
// a window system did start (Qt falls back from a dead Wayland socket to a
// working X display), what Qt said on the way is passed on unchanged. Qt
// waits for ever on a compositor that takes the connection and never answers:
// before Qt starts, the guard asks the compositor for a round trip, and one
// that is silent for five seconds is left out, as Qt leaves out one it cannot
// reach (on to X where Qt would go there, or the one line and status 1).
class PlatformStartGuard
{
public:
    PlatformStartGuard();
    ~PlatformStartGuard();

    PlatformStartGuard(const PlatformStartGuard &) = delete;
    PlatformStartGuard &operator=(const PlatformStartGuard &) = delete;
};
