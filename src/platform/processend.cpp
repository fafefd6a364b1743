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
#if defined(__SANITIZE_ADDRESS__)
    // The leak check runs here, with every thread still running, and not at
    // exit. The toolkit's teardown ends Qt's own threads (the D-Bus
    // connection's is the last, in a static destructor) and waits for each
    // only until it says it has finished; the thread then still frees its
    // thread data. A check at exit that came in that moment no longer counted
    // the thread, so it did not scan its stack and thread-local storage, and
    // reported the thread's data as lost (152 bytes and the lists it holds,
    // allocated as a Qt thread started: 2 of 40 runs of a box helper). The
    // teardown still runs, under the sanitizer's other checks.
    __lsan_do_leak_check();
#endif
    return status;
}
