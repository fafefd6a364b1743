#include "slot/bell.h"

#include <QApplication>
#include <QMetaObject>

#if ZORBLAT_HAVE_CANBERRA
#include <canberra.h>

#include <condition_variable>
#include <mutex>
#include <thread>

namespace {

// One connection to the sound server for the whole run, made at the first
// bell; none when no server answers.
ca_context *connect()
{
    ca_context *context = nullptr;
    if (ca_context_create(&context) != CA_SUCCESS)
        return nullptr;
    ca_context_change_props(context, CA_PROP_APPLICATION_NAME, "Zorblat", CA_PROP_APPLICATION_ID,
                            "org.zorblat.Zorblat", nullptr);
    // Only a sound server: talking to the sound card directly could hold the
    // device that the desktop's own sounds need.
    if (ca_context_set_driver(context, "pulse") != CA_SUCCESS || ca_context_open(context) != CA_SUCCESS) {
        ca_context_destroy(context);
        return nullptr;
    }
    return context;
}

bool playBell(ca_context *context)
{
    // The bell rings often: the server keeps the sound in its cache for the
    // rest of the session, as desktops do with their event sounds, rather
    // than have it streamed again each time.
    return context
        && ca_context_play(context, 0, CA_PROP_EVENT_ID, "bell-window-system", CA_PROP_EVENT_DESCRIPTION,
                           "Lucky seven", CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr)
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
    Ringer() { std::thread([this] { run(); }).detach(); }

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
        ca_context *const context = connect();
        for (;;) {
            {
                std::unique_lock lock(m_mutex);
                m_wake.wait(lock, [this] { return m_asked; });
                m_asked = false;
            }
            if (!playBell(context)) {
                // No sound server: the window system's beep, on the
                // application's own thread.
                if (QCoreApplication *app = QCoreApplication::instance())
                    QMetaObject::invokeMethod(app, [] { QApplication::beep(); }, Qt::QueuedConnection);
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
void desktopBell()
{
    QApplication::beep();
}
#endif
