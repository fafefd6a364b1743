// mapwait PROGRAM [ARGUMENT...]
//
// Starts PROGRAM on $DISPLAY and waits, without polling, for the X server to
// report its first top-level window mapped. Then it stops the program, prints
//   <ms from exec to the map> <peak resident memory (VmHWM) in KiB> <CPU ms>
// and kills it. The CPU time is what the program's threads ran until then; it
// does not grow when the machine is busy with other work, the wall time does.
// Meant for a display without a window manager, where a client's map request
// is carried out directly and reported to the root window.
#include "watch.h"

#include <X11/Xlib.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

int main(int argc, char *argv[])
{
    if (argc < 2) {
        std::fputs("usage: mapwait PROGRAM [ARGUMENT...]\n", stderr);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("mapwait: cannot open the display\n", stderr);
        return 2;
    }
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const double start = nowMs();
    const pid_t child = fork();
    if (child < 0) {
        std::perror("mapwait: fork");
        return 2;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(argv[1], argv + 1);
        std::perror("mapwait: exec");
        _exit(127);
    }

    const double deadline = start + 30000;
    int result = 1;
    for (;;) {
        if (!XPending(display)) {
            int status = 0;
            if (waitpid(child, &status, WNOHANG) == child) {
                std::fprintf(stderr, "mapwait: %s ended before mapping a window\n", argv[1]);
                return 1;
            }
            const double left = deadline - nowMs();
            if (left <= 0) {
                std::fprintf(stderr, "mapwait: %s mapped no window in 30 s\n", argv[1]);
                break;
            }
            pollfd fd{ConnectionNumber(display), POLLIN, 0};
            poll(&fd, 1, left < 100 ? static_cast<int>(left) : 100);
            continue;
        }
        XEvent event;
        XNextEvent(display, &event);
        if (event.type != MapNotify || event.xmap.event != DefaultRootWindow(display))
            continue;
        const double mapped = nowMs();
        kill(child, SIGSTOP);
        const long pid = windowPid(display, event.xmap.window);
        if (pid != child) {
            kill(child, SIGCONT);
            continue;
        }
        std::printf("%.1f %ld %.1f\n", mapped - start, statusKiB(child, "VmHWM"), cpuMs(child));
        result = 0;
        break;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return result;
}
