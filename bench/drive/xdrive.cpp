// xdrive [--server-pid PID] PROGRAM [ARGUMENT...] -- STEP...
//
// Starts PROGRAM on $DISPLAY (an X server without a window manager, though
// xdrive names one on the root window, as a desktop has) and drives it as a
// user would, with real input through the XTEST extension, while it watches
// the windows the program maps. It prints one line per measurement.
//
// Windows are named by their titles. While a step waits for a window, every
// other window of the program that is mapped meanwhile is a message box in the
// way: it gets the focus and a Return key, which presses its default button.
//
// Steps:
//   click:TITLE:X,Y       click at X,Y of the window's client area
//   key:TITLE:KEYS        focus the window and type KEYS (alt+b, Return, ...)
//   wait:TITLE            wait for the window to be mapped
//   gone:TITLE            wait until the window is no longer mapped
//   sleep:MS              let MS milliseconds pass, answering boxes
//   firstbox:TITLE:X,Y:NEXT click at X,Y of the window, which shows a box
//                         before it opens the window NEXT; prints "firstbox
//                         MAP_MS DRAW_MS": from the click to the box mapped
//                         and to its first drawing; then answers the box with
//                         Return and waits for NEXT
//   trips:TITLE:N:X,Y:KEY N round trips through a button of the window that
//                         hides it, maps a box and maps it again once the box
//                         is answered; they alternate between a click at X,Y
//                         and the access key alt+KEY. Prints, for each trip,
//                         "click MAP_MS DRAW_MS" or "key MAP_MS DRAW_MS": from
//                         the input to the box mapped and to its first drawing
//                         (a DAMAGE event); and "rss TRIP KiB" after trips 0,
//                         20, 40, ...
//   frames:TITLE:MS       counts the drawing requests that reach the window
//                         for MS milliseconds; prints "frames COUNT MS
//                         PROGRAM_CPU_MS SERVER_CPU_MS" (the server's only
//                         with --server-pid)
//   memory                prints "memory VMRSS_KiB VMHWM_KiB RSSANON_KiB"
//   mappings              prints "mapping KiB NAME" for what is resident now,
//                         by file (libraries, fonts) or kind ([heap], [anon])
//
// Each wait gives up after 30 s, which ends the run with status 1.
#include "watch.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(const std::string &message)
{
    std::fprintf(stderr, "xdrive: %s\n", message.c_str());
    throw 1;
}

std::vector<std::string> split(const std::string &text, char separator, std::size_t most)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (parts.size() + 1 < most) {
        const std::size_t end = text.find(separator, start);
        if (end == std::string::npos)
            break;
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Every desktop has a window manager, which names itself on the root window
// (_NET_SUPPORTING_WM_CHECK); the programs measured see one named there, as
// they would on a desktop, though nothing manages their windows. GDK asks the
// X server for that name again at each of its many checks for as long as none
// is named, which no desktop user pays.
void announceWindowManager(Display *display)
{
    const Window root = DefaultRootWindow(display);
    const Window check = XCreateSimpleWindow(display, root, -1, -1, 1, 1, 0, 0, 0);
    const Atom supportingCheck = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    for (Window window : {check, root})
        XChangeProperty(display, window, supportingCheck, XA_WINDOW, 32, PropModeReplace,
                        reinterpret_cast<const unsigned char *>(&check), 1);
    const char name[] = "xdrive";
    XChangeProperty(display, check, XInternAtom(display, "_NET_WM_NAME", False),
                    XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
                    reinterpret_cast<const unsigned char *>(name), sizeof name - 1);
}

class Driver
{
public:
    Driver(Display *display, pid_t child, pid_t server)
        : m_display(display)
        , m_child(child)
        , m_server(server)
        , m_root(DefaultRootWindow(display))
    {
        int error = 0;
        int major = 1, minor = 1;
        if (!XDamageQueryExtension(display, &m_damageEvent, &error) || !XDamageQueryVersion(display, &major, &minor))
            m_damageEvent = -1;
    }

    void run(const std::string &step)
    {
        const std::vector<std::string> parts = split(step, ':', 5);
        const std::string &kind = parts[0];
        auto part = [&](std::size_t i) {
            if (i >= parts.size())
                fail("step '" + step + "' is incomplete");
            return parts[i];
        };
        if (kind == "click") {
            const Window window = waitMapped(part(1));
            int x = 0, y = 0;
            std::sscanf(part(2).c_str(), "%d,%d", &x, &y);
            settle(window);
            click(window, x, y);
        } else if (kind == "key") {
            const Window window = waitMapped(part(1));
            settle(window);
            typeKeys(window, part(2));
        } else if (kind == "wait") {
            waitMapped(part(1));
        } else if (kind == "gone") {
            const std::string title = part(1);
            waitFor([&] { return findMapped(title) == None; }, "'" + title + "' to go");
        } else if (kind == "sleep") {
            const double until = nowMs() + std::atof(part(1).c_str());
            waitFor([&] { return nowMs() >= until; }, "time");
        } else if (kind == "firstbox") {
            int x = 0, y = 0;
            std::sscanf(part(2).c_str(), "%d,%d", &x, &y);
            firstBox(part(1), x, y, part(3));
        } else if (kind == "trips") {
            const std::vector<std::string> args = split(step, ':', 5);
            if (args.size() < 5)
                fail("step '" + step + "' is incomplete");
            int x = 0, y = 0;
            std::sscanf(args[3].c_str(), "%d,%d", &x, &y);
            trips(args[1], std::atoi(args[2].c_str()), x, y, args[4]);
        } else if (kind == "frames") {
            frames(part(1), std::atof(part(2).c_str()));
        } else if (kind == "memory") {
            std::printf("memory %ld %ld %ld\n", statusKiB(m_child, "VmRSS"), statusKiB(m_child, "VmHWM"),
                        statusKiB(m_child, "RssAnon"));
        } else if (kind == "mappings") {
            mappings();
        } else {
            fail("unknown step '" + step + "'");
        }
        std::fflush(stdout);
    }

private:
    struct Mapped
    {
        std::string title;
        bool mapped = false;
        double mappedAt = 0;
    };

    std::string titleOf(Window window)
    {
        const Atom netName = XInternAtom(m_display, "_NET_WM_NAME", False);
        for (Atom property : {netName, static_cast<Atom>(XA_WM_NAME)}) {
            Atom type = None;
            int format = 0;
            unsigned long count = 0, after = 0;
            unsigned char *data = nullptr;
            if (XGetWindowProperty(m_display, window, property, 0, 1024, False, AnyPropertyType, &type, &format, &count,
                                   &after, &data)
                    == Success
                && data && format == 8) {
                std::string title(reinterpret_cast<char *>(data), count);
                XFree(data);
                return title;
            }
            if (data)
                XFree(data);
        }
        return {};
    }

    bool ours(Window window)
    {
        long pid = windowPid(m_display, window);
        // The program itself or one it started (under a profiler, say).
        for (int depth = 0; pid > 1 && depth < 8; ++depth) {
            if (pid == m_child)
                return true;
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string line;
            std::getline(stat, line);
            const std::size_t end = line.rfind(')');
            if (end == std::string::npos)
                return false;
            std::istringstream rest(line.substr(end + 1));
            std::string state;
            rest >> state >> pid;
        }
        return false;
    }

    Window findMapped(const std::string &title) const
    {
        for (auto it = m_windows.rbegin(); it != m_windows.rend(); ++it) {
            if (it->second.mapped && it->second.title == title)
                return it->first;
        }
        return None;
    }

    // Handles one X event. A window that maps while nobody expects it is a
    // box in the way, answered with Return.
    void handle(const XEvent &event)
    {
        if (event.type == CreateNotify && event.xcreatewindow.parent == m_root && m_damageEvent >= 0) {
            // Watched from its creation: a watch set up when the map is seen
            // could come after the window's first drawing. A window for input
            // only has nothing to draw.
            XWindowAttributes attributes;
            const Window window = event.xcreatewindow.window;
            if (XGetWindowAttributes(m_display, window, &attributes) && attributes.c_class == InputOutput)
                watchDrawing(window);
        } else if (event.type == MapNotify && event.xmap.event == m_root) {
            const Window window = event.xmap.window;
            if (!ours(window))
                return;
            Mapped &entry = m_windows[window];
            entry.title = titleOf(window);
            entry.mapped = true;
            entry.mappedAt = nowMs();
            m_lastMapped = window;
            m_lastMappedAt = nowMs();
            ++m_maps;
            if (m_expecting.count(entry.title) == 0 && !m_quiet)
                m_toAnswer.push_back(window);
        } else if (event.type == UnmapNotify && event.xunmap.event == m_root) {
            auto it = m_windows.find(event.xunmap.window);
            if (it != m_windows.end())
                it->second.mapped = false;
        } else if (event.type == DestroyNotify && event.xdestroywindow.event == m_root) {
            m_windows.erase(event.xdestroywindow.window);
            m_firstDrawnAt.erase(event.xdestroywindow.window);
            m_drawingWatched.erase(event.xdestroywindow.window);
        } else if (m_damageEvent >= 0 && event.type == m_damageEvent + XDamageNotify) {
            const auto &damage = reinterpret_cast<const XDamageNotifyEvent &>(event);
            m_firstDrawnAt.emplace(damage.drawable, nowMs());
            // Only the window being watched counts. One drawing request may
            // damage several rectangles; the last of them comes without "more".
            if (m_watched != None && damage.drawable == m_watched && !damage.more)
                ++m_drawings;
        }
    }

    // Handles every event that has come in.
    void watchDrawing(Window window)
    {
        XDamageCreate(m_display, window, XDamageReportRawRectangles);
        m_drawingWatched.insert(window);
    }

    void handlePending()
    {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            handle(event);
        }
    }

    // Processes events until `done` holds, for at most 30 s.
    void waitFor(const std::function<bool()> &done, const std::string &what)
    {
        const double deadline = nowMs() + 30000;
        for (;;) {
            handlePending();
            answerBoxes();
            if (done())
                return;
            int status = 0;
            if (waitpid(m_child, &status, WNOHANG) == m_child) {
                m_child = -1;
                fail("the program ended while waiting for " + what);
            }
            const double left = deadline - nowMs();
            if (left <= 0)
                fail("gave up waiting for " + what);
            pollfd fd{ConnectionNumber(m_display), POLLIN, 0};
            poll(&fd, 1, left < 2 ? 1 : 2);
        }
    }

    void answerBoxes()
    {
        while (!m_toAnswer.empty()) {
            const Window box = m_toAnswer.front();
            m_toAnswer.erase(m_toAnswer.begin());
            auto it = m_windows.find(box);
            if (it == m_windows.end() || !it->second.mapped)
                continue;
            settle(box);
            typeKeys(box, "Return");
        }
    }

    Window waitMapped(const std::string &title)
    {
        m_expecting.insert({title, 0});
        Window window = None;
        waitFor([&] { return (window = findMapped(title)) != None; }, "'" + title + "'");
        m_expecting.erase(title);
        return window;
    }

    // Lets a freshly mapped window take in its first events before input
    // reaches it, as a user's hand would.
    void settle(Window window, double ms = 30)
    {
        XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
        const double until = nowMs() + ms;
        const bool quiet = m_quiet;
        m_quiet = true;
        waitFor([&] { return nowMs() >= until; }, "time");
        m_quiet = quiet;
    }

    void moveTo(Window window, int x, int y)
    {
        int rootX = 0, rootY = 0;
        Window child = None;
        XTranslateCoordinates(m_display, window, m_root, x, y, &rootX, &rootY, &child);
        XTestFakeMotionEvent(m_display, DefaultScreen(m_display), rootX, rootY, CurrentTime);
        XFlush(m_display);
    }

    void click(Window window, int x, int y)
    {
        moveTo(window, x, y);
        XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
        XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
        XFlush(m_display);
    }

    std::vector<KeyCode> keyCodes(const std::string &keys)
    {
        std::vector<KeyCode> codes;
        std::stringstream stream(keys);
        std::string name;
        while (std::getline(stream, name, '+')) {
            if (name == "alt")
                name = "Alt_L";
            const KeySym symbol = XStringToKeysym(name.c_str());
            const KeyCode code = symbol == NoSymbol ? 0 : XKeysymToKeycode(m_display, symbol);
            if (!code)
                fail("no key for '" + name + "'");
            codes.push_back(code);
        }
        return codes;
    }

    void press(const std::vector<KeyCode> &codes)
    {
        for (KeyCode code : codes)
            XTestFakeKeyEvent(m_display, code, True, CurrentTime);
        XFlush(m_display);
    }

    void release(const std::vector<KeyCode> &codes)
    {
        for (auto it = codes.rbegin(); it != codes.rend(); ++it)
            XTestFakeKeyEvent(m_display, *it, False, CurrentTime);
        XFlush(m_display);
    }

    void typeKeys(Window window, const std::string &keys)
    {
        XSetInputFocus(m_display, window, RevertToParent, CurrentTime);
        const std::vector<KeyCode> codes = keyCodes(keys);
        press(codes);
        release(codes);
    }

    // A click that shows a box before it opens the window NEXT, as the splash
    // opens the main window, which shows its box as it loads: the first box
    // of the run.
    void firstBox(const std::string &title, int x, int y, const std::string &next)
    {
        if (m_damageEvent < 0)
            fail("the X server has no DAMAGE extension");
        const Window window = waitMapped(title);
        settle(window);
        m_expecting.insert({next, 0});
        m_quiet = true;
        XSync(m_display, False);
        handlePending();
        m_firstDrawnAt.clear();
        const double start = nowMs();
        click(window, x, y);
        Window box = None;
        waitFor(
            [&] {
                for (const auto &[candidate, entry] : m_windows) {
                    if (entry.mapped && entry.mappedAt >= start && entry.title != next && candidate != window)
                        box = candidate;
                }
                return box != None;
            },
            "a box");
        waitFor([&] { return m_firstDrawnAt.count(box) > 0; }, "the box's first drawing");
        std::printf("firstbox %.2f %.2f\n", m_windows[box].mappedAt - start, m_firstDrawnAt[box] - start);
        settle(box, 5);
        typeKeys(box, "Return");
        m_quiet = false;
        waitMapped(next);
        m_expecting.erase(next);
    }

    void trips(const std::string &title, int count, int x, int y, const std::string &key)
    {
        if (m_damageEvent < 0)
            fail("the X server has no DAMAGE extension");
        const std::vector<KeyCode> accessKey = keyCodes("alt+" + key);
        const Window window = waitMapped(title);
        m_expecting.insert({title, 0});
        // The boxes of the trips are waited for here, not answered on the way.
        m_quiet = true;
        for (int trip = 0; trip < count; ++trip) {
            if (trip % 20 == 0)
                std::printf("rss %d %ld\n", trip, statusKiB(m_child, "VmRSS"));
            const bool byKey = trip % 2 == 1;
            if (!byKey)
                moveTo(window, x, y);
            settle(window);
            const long maps = m_maps;
            XSync(m_display, False);
            handlePending();
            m_firstDrawnAt.clear();
            const double start = nowMs();
            if (byKey) {
                press(accessKey);
            } else {
                XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
                XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
                XFlush(m_display);
            }
            waitFor([&] { return m_maps > maps && m_lastMapped != window; }, "a box");
            const Window box = m_lastMapped;
            const double mappedAt = m_lastMappedAt;
            waitFor([&] { return m_firstDrawnAt.count(box) > 0; }, "the box's first drawing");
            std::printf("%s %.2f %.2f\n", byKey ? "key" : "click", mappedAt - start, m_firstDrawnAt[box] - start);
            if (byKey)
                release(accessKey);
            settle(box, 5);
            typeKeys(box, "Return");
            waitFor([&] { return m_windows[window].mapped; }, "'" + title + "' again");
        }
        std::printf("rss %d %ld\n", count, statusKiB(m_child, "VmRSS"));
        m_quiet = false;
        m_expecting.erase(title);
    }

    void mappings()
    {
        std::ifstream smaps("/proc/" + std::to_string(m_child) + "/smaps");
        std::map<std::string, long> resident;
        std::string line, name;
        while (std::getline(smaps, line)) {
            if (line.rfind("Rss:", 0) == 0) {
                resident[name] += std::strtol(line.c_str() + 4, nullptr, 10);
                continue;
            }
            // A mapping's header: address range, permissions, offset, device, inode, name.
            std::istringstream fields(line);
            std::string range, permissions, offset, device, inode;
            if (!(fields >> range >> permissions >> offset >> device >> inode) || range.find('-') == std::string::npos
                || range.back() == ':')
                continue;
            std::getline(fields >> std::ws, name);
            if (name.empty())
                name = "[anon]";
        }
        for (const auto &[mapping, kib] : resident) {
            if (kib > 0)
                std::printf("mapping %ld %s\n", kib, mapping.c_str());
        }
    }

    void frames(const std::string &title, double ms)
    {
        const Window window = waitMapped(title);
        if (m_damageEvent < 0)
            fail("the X server has no DAMAGE extension");
        if (m_drawingWatched.count(window) == 0)
            watchDrawing(window);
        // Counting starts with the first drawing after this point.
        XSync(m_display, False);
        handlePending();
        m_watched = window;
        m_drawings = 0;
        const double start = nowMs();
        const double programStart = cpuMs(m_child);
        const double serverStart = m_server > 0 ? cpuMs(m_server) : 0;
        waitFor([&] { return nowMs() >= start + ms || findMapped(title) == None; }, "time");
        const double elapsed = nowMs() - start;
        const double program = cpuMs(m_child) - programStart;
        const double server = m_server > 0 ? cpuMs(m_server) - serverStart : -1;
        if (findMapped(title) == None)
            fail("'" + title + "' went away while its frames were counted");
        // The count ends with its step: what is still on the way is not
        // counted, here or by a later step.
        m_watched = None;
        XSync(m_display, False);
        handlePending();
        std::printf("frames %ld %.1f %.1f %.1f\n", m_drawings, elapsed, program, server);
    }

    Display *m_display;
    pid_t m_child;
    pid_t m_server;
    Window m_root;
    int m_damageEvent = -1;
    std::map<Window, Mapped> m_windows;
    // When each window was first drawn into (its first DAMAGE event) since
    // the map was last cleared.
    std::map<Window, double> m_firstDrawnAt;
    // The windows whose drawing reports DAMAGE events, from their creation
    // on; the server ends each watch with its window.
    std::set<Window> m_drawingWatched;
    std::map<std::string, int> m_expecting;
    std::vector<Window> m_toAnswer;
    Window m_lastMapped = None;
    double m_lastMappedAt = 0;
    long m_maps = 0;
    // The window whose drawings a frames: step counts, and how many so far.
    Window m_watched = None;
    long m_drawings = 0;
    bool m_quiet = false;

public:
    pid_t child() const { return m_child; }
};

} // namespace

int main(int argc, char *argv[])
{
    int first = 1;
    pid_t server = -1;
    if (argc > 2 && std::strcmp(argv[1], "--server-pid") == 0) {
        server = std::atoi(argv[2]);
        first = 3;
    }
    int separator = first;
    while (separator < argc && std::strcmp(argv[separator], "--") != 0)
        ++separator;
    if (separator == first || separator >= argc) {
        std::fputs("usage: xdrive [--server-pid PID] PROGRAM [ARGUMENT...] -- STEP...\n", stderr);
        return 2;
    }
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fputs("xdrive: cannot open the display\n", stderr);
        return 2;
    }
    int event = 0, error = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(display, &event, &error, &major, &minor)) {
        std::fputs("xdrive: the X server has no XTEST extension\n", stderr);
        return 2;
    }
    announceWindowManager(display);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);
    // Windows come and go under the driver's feet: an error about one that
    // has just gone is no reason to stop.
    XSetErrorHandler([](Display *, XErrorEvent *error) {
        std::fprintf(stderr, "xdrive: X error %d (request %d.%d)\n", error->error_code, error->request_code,
                     error->minor_code);
        return 0;
    });

    std::vector<char *> command(argv + first, argv + separator);
    command.push_back(nullptr);
    const pid_t child = fork();
    if (child < 0) {
        std::perror("xdrive: fork");
        return 2;
    }
    if (child == 0) {
        close(ConnectionNumber(display));
        execvp(command[0], command.data());
        std::perror("xdrive: exec");
        _exit(127);
    }

    int result = 0;
    Driver driver(display, child, server);
    try {
        for (int i = separator + 1; i < argc; ++i)
            driver.run(argv[i]);
    } catch (int) {
        result = 1;
    }
    if (driver.child() > 0) {
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
    }
    XCloseDisplay(display);
    return result;
}
