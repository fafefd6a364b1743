#include "slot/bell.h"

#include <QApplication>

#if ZORBLAT_HAVE_CANBERRA
#include <canberra.h>

#include <memory>

namespace {

struct ContextDeleter
{
    void operator()(ca_context *context) const { ca_context_destroy(context); }
};
using Context = std::unique_ptr<ca_context, ContextDeleter>;

// One connection to the sound server for the whole run, made at the first
// bell; none when no server answers.
Context connect()
{
    ca_context *raw = nullptr;
    if (ca_context_create(&raw) != CA_SUCCESS)
        return nullptr;
    Context context(raw);
    ca_context_change_props(context.get(), CA_PROP_APPLICATION_NAME, "Zorblat", CA_PROP_APPLICATION_ID,
                            "org.zorblat.Zorblat", nullptr);
    // Only a sound server: talking to the sound card directly could hold the
    // device that the desktop's own sounds need.
    if (ca_context_set_driver(context.get(), "pulse") != CA_SUCCESS || ca_context_open(context.get()) != CA_SUCCESS)
        return nullptr;
    return context;
}

bool playBell()
{
    static const Context context = connect();
    if (!context)
        return false;
    // The server plays the sound by itself; play() only hands it the event.
    // The bell rings often: the server keeps the sound in its cache for the
    // rest of the session, as desktops do with their event sounds, rather
    // than have it streamed again each time.
    return ca_context_play(context.get(), 0, CA_PROP_EVENT_ID, "bell-window-system", CA_PROP_EVENT_DESCRIPTION,
                           "Lucky seven", CA_PROP_CANBERRA_CACHE_CONTROL, "permanent", nullptr)
        == CA_SUCCESS;
}

} // namespace
#else
static bool playBell() { return false; }
#endif

void desktopBell()
{
    if (!playBell())
        QApplication::beep();
}
