#pragma once

#include <QString>
#include <QStringList>

// What to tell the user when no window system could be reached: one line that
// names the displays Qt tried, from the platform plugins that failed to load
// (as Qt reports them) and the display variables that named them.
// `failedPlatforms` holds plugin names such as "wayland" and "xcb".
QString noDisplayMessage(const QStringList &failedPlatforms, const QString &waylandDisplay, const QString &xDisplay);

// Watches the start of the window system while it lives (wrap the
// construction of the QApplication in it). Qt reports a display it cannot
// reach with a few lines of advice and then aborts the process; instead the
// program prints noDisplayMessage() and exits with status 1; what Qt said on
// the way comes first when QT_DEBUG_PLUGINS or QT_LOGGING_RULES ask for it. If
// a window system did start (Qt falls back from a dead Wayland socket to a
// working X display), what Qt said on the way is passed on unchanged.
class PlatformStartGuard
{
public:
    PlatformStartGuard();
    ~PlatformStartGuard();

    PlatformStartGuard(const PlatformStartGuard &) = delete;
    PlatformStartGuard &operator=(const PlatformStartGuard &) = delete;
};
