#include "programwindows.h"
#include "shell/application.h"
#include "shell/messagebox.h"
#include "shell/windowset.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (!hasGraphicalSession()) {
        std::fputs("zorblat: needs a graphical session (set DISPLAY or WAYLAND_DISPLAY)\n", stderr);
        return 1;
    }
    QApplication app(argc, argv);
    configureApplication(app);

    QtMessageBoxService messageBoxes;
    WindowSet windows(messageBoxes);
    installWindows(windows);
    windows.show(WindowName::Form1);
    return app.exec();
}
