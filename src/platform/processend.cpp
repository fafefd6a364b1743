#include "platform/processend.h"

#include <QGuiApplication>

#include <cstdio>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

bool toolkitTeardownCanHang() { return QGuiApplication::platformName().startsWith(QLatin1String("wayland")); }

void endProcessNow(int status)
{
    std::fflush(stdout);
    std::fflush(stderr);
#if defined(__SANITIZE_ADDRESS__)
    // Everything the application still holds is reachable; what the program's
    // windows left behind when they were deleted is not, and is reported
    // here, ending the process with the leak checker's status.
    __lsan_do_leak_check();
#endif
    _exit(status);
}

int finishProgram(int status)
{
    if (toolkitTeardownCanHang())
        endProcessNow(status);
    return status;
}
