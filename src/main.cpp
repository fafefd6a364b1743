#include "programwindows.h"
#include "shell/application.h"
#include "shell/messagebox.h"
#include "shell/windowset.h"

#include <QApplication>
#include <QPixmapCache>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (!hasGraphicalSession()) {
        std::fputs("zorblat: needs a graphical session (set DISPLAY or WAYLAND_DISPLAY)\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    configureApplication(app);
    // The style caches what it draws (button faces, frames, the boxes' button
    // icons) keyed by palette and picture, and each new message box brings
    // keys of its own that are never asked for again. Qt's default 10 MiB of
    // such leftovers would grow the program by some 17 KiB a box until full;
    // the windows' own drawings need far less.
    QPixmapCache::setCacheLimit(1024); // KiB

    QtMessageBoxService messageBoxes;
    WindowSet windows(messageBoxes);
    installWindows(windows);
    windows.show(WindowName::Form1);
    return app.exec();
}
