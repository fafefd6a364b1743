#include "slot/bell.h"

#include <QApplication>
#include <QMetaObject>

#if ZORBLAT_HAVE_CANBERRA
#include <canberra.h>

#include <QFileInfo>
#include <QLibrary>

#include <condition_variable>
#include <mutex>
#include <thread>
#include <type_traits>

namespace {

// libcanberra, loaded at the first bell on the bell's own thread rather than
// linked: the program starts without loading it and its sound libraries, and
// runs on where it is missing.
struct Canberra
{
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_set_driver) setDriver = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_play) play = nullptr;

    // All of its functions, or none. The library stays loaded for the run.
    static Canberra load()
    {
        QLibrary library(QStringLiteral("canberra"), 0);
        Canberra api;
        if (!library.load())
            return api;
        const auto resolve = [&library](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(library.resolve(name));
            return function != nullptr;
        };
        if (!(resolve(api.create, "ca_context_create") && resolve(api.destroy, "ca_context_destroy")
              && resolve(api.changeProps, "ca_context_change_props") && resolve(api.setDriver, "ca_context_set_driver")
              && resolve(api.open, "ca_context_open") && resolve(api.play, "ca_context_play")))
            return Canberra();
        return api;
    }
};

// Whether a sound server may be there: one named in PULSE_SERVER, or the
// socket of the user's server (PulseAudio's, or PipeWire's in its place) or of
// a system-wide one. Without any, the sound libraries are not even loaded.
bool soundServerNearby()
{
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return true;
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return (!runtime.isEmpty() && QFileInfo::exists(runtime + QStringLiteral("/pulse/native")))
        || QFileInfo::exists(QStringLiteral("/run/pulse/native"));
}

// One connection to the sound server for the whole run, made at the first
// bell; none when libcanberra is missing or no server answers.
ca_context *openSoundServer(const Canberra &api)
{
    ca_context *context = nullptr;
    if (!api.create || api.create(&context) != CA_SUCCESS)
        return nullptr;
    api.changeProps(context, CA_PROP_APPLICATION_NAME, "Zorblat", CA_PROP_APPLICATION_ID, "org.zorblat.Zorblat",
                    nullptr);
    // Only a sound server: talking to the sound card directly could hold the
    // device that the desktop's own sounds need.
    if (api.setDriver(context, "pulse") != CA_SUCCESS || api.open(context) != CA_SUCCESS) {
        api.destroy(context);
        return nullptr;
    }
    return context;
}

bool playBell(const Canberra &api, ca_context *context)
{
    // The bell rings often: the server keeps the sound in its cache for the
    // rest of the session, as desktops do with their event sounds, rather
    // than have it streamed again each time.
    return context
        && api.play(context, 0, CA_PROP_EVENT_ID, "bell-window-system", CA_PROP_EVENT_DESCRIPTION, "Lucky seven",
                    CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr)
        == CA_SUCCESS;
}

// Rings the bell on a thread of its own. Talking to the sound server can wait:
// the first connection, the first upload of the sound into its cache, or a
// server that has hung and never answers. The pull that rang goes on at once
// whatever the server does. Bells asked for while one is being rung are rung
// once more after it.
class Ringer
{
public:
    Ringer()
    {
        std::thread([this] { run(); }).detach();
    }

    void ring()
    {
        {
            const std::lock_guard lock(m_mutex);
            m_asked = true;
        }
        m_wake.notify_one();
    }

private:
    [[noreturn]] void run()
    {
        const Canberra api = soundServerNearby() ? Canberra::load() : Canberra();
        ca_context *const context = openSoundServer(api);
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_asked; });
                m_asked = false;
            }
            if (!playBell(api, context)) {
                // No sound server: the window system's beep, on the
                // application's own thread.
                if (QCoreApplication *app = QCoreApplication::instance())
                    QMetaObject::invokeMethod(
                        app, [] { QApplication::beep(); }, Qt::QueuedConnection);
            }
        }
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_asked = false;
};

} // namespace

void desktopBell()
{
    // Never destroyed: at exit the thread may still be waiting on the server.
    static Ringer *const ringer = new Ringer;
    ringer->ring();
}
#else
void desktopBell() { QApplication::beep(); }
#endif
