#include "boxes/desktopbox.h"
#include "boxes/messagebox.h"
#include "platform/application.h"
#include "platform/platformstart.h"
#include "platform/processend.h"
#include "programwindows.h"
#include "windows/windowset.h"

#include <QApplication>
#include <QPixmapCache>

#include <cstdio>
#include <memory>

int main(int argc, char *argv[])
{
    if (!hasGraphicalSession()) {
        std::fputs("zorblat: needs a graphical session (set DISPLAY or WAYLAND_DISPLAY)\n", stderr);
        return 1;
    }
    // A display that does not answer ends the program with one clear line.
    auto platformStart = std::make_unique<PlatformStartGuard>();
    QApplication app(argc, argv);
    platformStart.reset();
    configureApplication(app);
    // The style caches what it draws (button faces, frames, icons) keyed by
    // palette and picture, and each new window brings keys of its own that
    // are never asked for again once it is gone. Qt's default 10 MiB of such
    // leftovers is far more than the windows' own drawings need.
    QPixmapCache::setCacheLimit(1024); // KiB

    int status = 0;
    {
        const auto messageBoxes = desktopMessageBoxService();
        WindowSet windows(ProgramWindows, *messageBoxes);
        windows.show(WindowName::Splash);
        status = app.exec();
    }
    return finishProgram(status);
}
