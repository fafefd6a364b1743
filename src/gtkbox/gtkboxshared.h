#pragma once

// What the two box modules, GTK 3's (gtkboxmodule.cpp) and libadwaita's
// (src/adwbox/), do alike: which icon and layout a request gets, who waits
// for the answer, how GTK is started once and what the process keeps of its
// own while GTK starts. Each module compiles it against its own GTK.

#include "gtkbox/gtkboxabi.h"

#include <X11/Xlib.h>
#include <errno.h> // program_invocation_short_name
#include <gtk/gtk.h>

#include <string>

#define ZORBLAT_GTKBOX_EXPORT __attribute__((visibility("default")))

namespace {

// The icon theme's name of a request's icon; none for a box without one.
inline const char *iconName(int icon)
{
    switch (icon) {
    case ZorblatGtkBoxError: return "dialog-error";
    case ZorblatGtkBoxWarning: return "dialog-warning";
    case ZorblatGtkBoxInformation: return "dialog-information";
    case ZorblatGtkBoxQuestion: return "dialog-question";
    default: return nullptr;
    }
}

// The desktop's script dialogs come in four kinds, each laid out a little
// differently: an error, a warning and an information box with OK, and a
// question with No and Yes. A box takes the layout of its kind; a box with
// the question icon and OK is an information box showing that icon, and a
// Yes/No box is a question whatever its icon.
enum class BoxLayout { Error, Warning, Information, Question };

inline BoxLayout boxLayout(int icon, bool yesNo)
{
    if (yesNo)
        return BoxLayout::Question;
    switch (icon) {
    case ZorblatGtkBoxError: return BoxLayout::Error;
    case ZorblatGtkBoxWarning: return BoxLayout::Warning;
    default: return BoxLayout::Information;
    }
}

// The window's own icon, which the window manager may show: the kind's.
inline const char *windowIconName(int icon, bool yesNo)
{
    switch (boxLayout(icon, yesNo)) {
    case BoxLayout::Error: return "dialog-error";
    case BoxLayout::Warning: return "dialog-warning";
    case BoxLayout::Question: return "dialog-question";
    case BoxLayout::Information: break;
    }
    return "dialog-information";
}

// Who waits for the answer of the box that is up. Forgotten when the program
// closes the box itself: it is never called after that.
class PendingAnswer
{
public:
    void wait(ZorblatGtkBoxDone done, void *context)
    {
        m_done = done;
        m_context = context;
    }
    void answer(int answer)
    {
        const ZorblatGtkBoxDone done = m_done;
        forget();
        if (done)
            done(m_context, answer);
    }
    void forget() { m_done = nullptr; }

private:
    ZorblatGtkBoxDone m_done = nullptr;
    void *m_context = nullptr;
};

// The box that is up, if any, and who waits for its answer: one at a time,
// and only once GTK is ready.
class ShownBox
{
public:
    // Shows the window that `build` makes and returns nonzero, or refuses.
    template <typename Build> int show(bool ready, Build build, ZorblatGtkBoxDone done, void *context)
    {
        if (!ready || m_window)
            return 0;
        m_window = build();
        m_pending.wait(done, context);
        gtk_window_present(m_window);
        return 1;
    }
    void present()
    {
        if (m_window)
            gtk_window_present(m_window);
    }
    // The box has been answered and is closed (`window` may be gone, and is
    // only compared): it leaves the screen now, not at GTK's next turn of the
    // loop, and then the answer is given.
    void answered(GtkWindow *window, int answer)
    {
        if (m_window == window)
            m_window = nullptr;
        gdk_display_flush(gdk_display_get_default());
        m_pending.answer(answer);
    }
    // The program takes the box down itself: `destroy` ends the window,
    // without an answer.
    template <typename Destroy> void close(Destroy destroy)
    {
        m_pending.forget();
        if (!m_window)
            return;
        GtkWindow *window = m_window;
        m_window = nullptr;
        destroy(window);
        gdk_display_flush(gdk_display_get_default());
    }

private:
    GtkWindow *m_window = nullptr;
    PendingAnswer m_pending;
};

// GTK is opened at most once per process; a box is shown only once it is.
class GtkBoxModuleState
{
public:
    template <typename Open> int start(Open open)
    {
        if (m_started != Started::NotYet)
            return m_started == Started::Ready;
        m_started = Started::Failed;
        if (!open())
            return 0;
        m_started = Started::Ready;
        return 1;
    }
    bool ready() const { return m_started == Started::Ready; }

private:
    enum class Started { NotYet, Ready, Failed };
    Started m_started = Started::NotYet;
};

// Xlib's error handlers are process-wide, and GTK puts in its own when it
// opens the display; the program's (Qt's) are put back once GTK has started.
// GTK's own error traps set and restore the handler around each use.
class XlibHandlersKept
{
public:
    XlibHandlersKept()
        : m_error(XSetErrorHandler(nullptr))
        , m_io(XSetIOErrorHandler(nullptr))
    {
        XSetErrorHandler(m_error);
        XSetIOErrorHandler(m_io);
    }
    ~XlibHandlersKept()
    {
        XSetErrorHandler(m_error);
        XSetIOErrorHandler(m_io);
    }
    XlibHandlersKept(const XlibHandlersKept &) = delete;
    XlibHandlersKept &operator=(const XlibHandlersKept &) = delete;

private:
    XErrorHandler m_error;
    XIOErrorHandler m_io;
};

// Whether the X11 desktop says the scale of its windows through XSETTINGS
// (Gdk/WindowScalingFactor), as GNOME's settings daemon does: GTK then takes
// that scale, and the resolution it says beside it, as the desktop's own
// programs do.
inline bool xsettingsSayScale()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        return false;
    const std::string selection = "_XSETTINGS_S" + std::to_string(DefaultScreen(display));
    const Window manager = XGetSelectionOwner(display, XInternAtom(display, selection.c_str(), False));
    const Atom settings = XInternAtom(display, "_XSETTINGS_SETTINGS", False);
    unsigned char *data = nullptr;
    unsigned long size = 0;
    if (manager != None) {
        // The manager may go away meanwhile: the error that gives is no fault.
        XSync(display, False);
        const XErrorHandler kept = XSetErrorHandler([](Display *, XErrorEvent *) { return 0; });
        Atom type = None;
        int format = 0;
        unsigned long after = 0;
        if (XGetWindowProperty(display, manager, settings, 0, 1 << 20, False, settings, &type, &format, &size, &after,
                               &data)
                != Success
            || type != settings || format != 8)
            size = 0;
        XSync(display, False);
        XSetErrorHandler(kept);
    }
    // The settings, as the XSETTINGS protocol lays them out: a byte order, a
    // serial and a count, then each setting's type, name and value.
    const std::string wanted = "Gdk/WindowScalingFactor";
    bool said = false;
    if (data && size >= 12) {
        const bool msbFirst = data[0] != 0;
        const auto card = [&](unsigned long at, int bytes) {
            unsigned long value = 0;
            for (int i = 0; i < bytes; ++i)
                value |= static_cast<unsigned long>(data[at + i]) << (8 * (msbFirst ? bytes - 1 - i : i));
            return value;
        };
        const auto padded = [](unsigned long length) { return (length + 3) & ~3ul; };
        unsigned long at = 12;
        for (unsigned long n = card(8, 4); n > 0 && !said && at + 4 <= size; --n) {
            const unsigned long type = data[at];
            const unsigned long nameLength = card(at + 2, 2);
            if (at + 4 + padded(nameLength) + 4 > size)
                break;
            said = type == 0 && std::string(reinterpret_cast<const char *>(data + at + 4), nameLength) == wanted;
            at += 4 + padded(nameLength) + 4;
            if (type == 0)
                at += 4;
            else if (type == 1)
                at += at + 4 <= size ? 4 + padded(card(at, 4)) : size;
            else
                at += 8;
        }
    }
    if (data)
        XFree(data);
    XCloseDisplay(display);
    return said;
}

// What GTK reads from the environment as it starts: the window system the
// program uses; on X11 the program's scale, where the desktop says none of
// its own (neither GDK_SCALE nor XSETTINGS: GTK 3 takes only whole numbers);
// and on Wayland the program's application id, which its desktop entry names
// (GTK names its windows' application by the program's name); elsewhere the
// program's name, which GTK 3 takes of itself and GTK 4 does not (its windows
// would have an empty WM_CLASS, and screen readers an unnamed application).
// On Wayland each output says its own scale.
inline void prepareGtkEnvironment(const char *backend, int scale, const char *appId)
{
    gdk_set_allowed_backends(backend);
    if (scale > 1 && g_strcmp0(backend, "x11") == 0 && !g_getenv("GDK_SCALE") && !xsettingsSayScale())
        g_setenv("GDK_SCALE", std::to_string(scale).c_str(), TRUE);
    if (g_strcmp0(backend, "wayland") == 0 && appId && *appId)
        g_set_prgname(appId);
    else if (!g_get_prgname())
        g_set_prgname(program_invocation_short_name);
    // The program has set the locale already.
    gtk_disable_setlocale();
}

} // namespace
