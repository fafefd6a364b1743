// mapwait PROGRAM [ARGUMENT...]
//
// Starts PROGRAM on $DISPLAY and waits, without polling, for the X server to
// report its first top-level window mapped. Then it stops the program, prints
//   <ms from exec to the map> <peak resident memory (VmHWM) in KiB> <CPU ms>
// and kills it. The CPU time is what the program's threads ran until then; it
// does not grow when the machine is busy with other work, the wall time does. Meant for a display without a window manager, where a client's
// map request is carried out directly and reported to the root window.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

double nowMs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

long windowPid(Display *display, Window window)
{
    const Atom pidAtom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    long pid = -1;
    if (XGetWindowProperty(display, window, pidAtom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after, &data)
            == Success
        && data && format == 32 && count == 1)
        pid = static_cast<long>(*reinterpret_cast<unsigned long *>(data));
    if (data)
        XFree(data);
    return pid;
}

long peakResidentKiB(pid_t pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0)
            return std::strtol(line.c_str() + 6, nullptr, 10);
    }
    return -1;
}

double cpuMs(pid_t pid)
{
    const std::string tasks = "/proc/" + std::to_string(pid) + "/task";
    DIR *dir = opendir(tasks.c_str());
    if (!dir)
        return -1;
    double total = 0;
    while (const dirent *entry = readdir(dir)) {
        if (entry->d_name[0] == '.')
            continue;
        std::ifstream schedstat(tasks + "/" + entry->d_name + "/schedstat");
        unsigned long long runNs = 0;
        if (schedstat >> runNs)
            total += runNs / 1e6;
    }
    closedir(dir);
    return total;
}

} // namespace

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
        std::printf("%.1f %ld %.1f\n", mapped - start, peakResidentKiB(child), cpuMs(child));
        result = 0;
        break;
    }
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    XCloseDisplay(display);
    return result;
}
