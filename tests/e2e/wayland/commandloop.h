#pragma once
// The loop that the test lanes' input clients (holdseat, fakeseat) share:
// prints "ready", then reads commands from standard input, one a line, runs
// each, and prints "done" once the compositor has taken it (a round trip), or
// says on standard error that it did not understand the line. Runs until the
// compositor goes away or the process is ended, also after the end of
// standard input.
#include <wayland-client.h>

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <functional>
#include <string>

inline int serveCommands(wl_display *display, const char *name, const std::function<bool(const std::string &)> &run)
{
    std::puts("ready");
    std::fflush(stdout);
    bool reading = true;
    std::string pending;
    for (;;) {
        if (wl_display_flush(display) < 0 && errno != EAGAIN)
            break;
        pollfd fds[] = {{wl_display_get_fd(display), POLLIN, 0}, {STDIN_FILENO, POLLIN, 0}};
        if (poll(fds, reading ? 2 : 1, -1) < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        if (fds[0].revents && wl_display_dispatch(display) < 0)
            break;
        if (!reading || !fds[1].revents)
            continue;
        char buffer[256];
        const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
        if (got <= 0) {
            reading = false;
            continue;
        }
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
            const std::string line = pending.substr(0, end);
            if (!run(line)) {
                std::fprintf(stderr, "%s: not understood: %s\n", name, line.c_str());
                continue;
            }
            if (wl_display_roundtrip(display) < 0) {
                std::fprintf(stderr, "%s: the compositor went away\n", name);
                return 1;
            }
            std::puts("done");
            std::fflush(stdout);
        }
    }
    return 0;
}
