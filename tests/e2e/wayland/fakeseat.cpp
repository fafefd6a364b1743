// Moves KWin's pointer, clicks and presses keys, for as long as it runs,
// through KWin's fake input protocol (org_kde_kwin_fake_input, version 4).
//
// KWin offers that protocol only to clients it trusts: started by the test,
// KWin runs with KWIN_WAYLAND_NO_PERMISSION_CHECKS=1. Its events go through
// KWin's own input handling as a real device's would: the pointer moves on
// KWin's layout and the keys pass through KWin's keymap (the usual US one),
// which works out the modifiers held down. One long-lived client means one
// device for the whole session: the program takes up its keyboard once.
//
//     fakeseat        (WAYLAND_DISPLAY names the compositor)
//
// Prints "ready" once KWin has the client. Then reads commands from standard
// input, one a line, and prints "done" once KWin has taken each (a round trip
// after the last event; the events have then been sent on to the windows):
//     move X Y        moves the pointer to a point of the layout
//     click X Y       moves there and clicks the left button
//     keys CODE...    presses the keys in order and releases them in reverse,
//                     by their Linux input codes (KEY_LEFTALT 56, KEY_T 20, ...)
//     type CHORD...   presses one chord after the other, each as keys does:
//                     a chord is a code or codes joined by "+" (42+30 is "A")
// Runs until KWin goes away or the process is ended, also after the end of
// standard input.
#include "fake-input-client.h"

#include "commandloop.h"

#include <wayland-client.h>

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr uint32_t wantedVersion = 4;  // pointer_motion_absolute (3), keyboard_key (4)
constexpr uint32_t leftButton = 0x110; // BTN_LEFT
constexpr uint32_t released = 0;
constexpr uint32_t pressed = 1;

struct Globals
{
    org_kde_kwin_fake_input *input = nullptr;
    uint32_t version = 0;
};

void announce(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t version)
{
    auto *globals = static_cast<Globals *>(data);
    if (globals->input || std::strcmp(interface, org_kde_kwin_fake_input_interface.name) != 0)
        return;
    globals->version = std::min(version, wantedVersion);
    globals->input = static_cast<org_kde_kwin_fake_input *>(
        wl_registry_bind(registry, name, &org_kde_kwin_fake_input_interface, globals->version));
}

void withdraw(void *, wl_registry *, uint32_t) {}

const wl_registry_listener registryListener = {announce, withdraw};

int fail(const char *why)
{
    std::fprintf(stderr, "fakeseat: %s\n", why);
    return 1;
}

void moveTo(org_kde_kwin_fake_input *input, int x, int y)
{
    org_kde_kwin_fake_input_pointer_motion_absolute(input, wl_fixed_from_int(x), wl_fixed_from_int(y));
}

// Presses the keys in order and releases them in reverse; false if a code
// is not a key's.
bool chord(org_kde_kwin_fake_input *input, const std::vector<int> &codes)
{
    if (codes.empty() || !std::all_of(codes.begin(), codes.end(), [](int code) { return code > 0; }))
        return false;
    for (int code : codes)
        org_kde_kwin_fake_input_keyboard_key(input, static_cast<uint32_t>(code), pressed);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        org_kde_kwin_fake_input_keyboard_key(input, static_cast<uint32_t>(*code), released);
    return true;
}

// Runs one command line; false if it is not understood.
bool run(const std::string &line, org_kde_kwin_fake_input *input)
{
    std::istringstream words(line);
    std::string command;
    if (!(words >> command))
        return false;
    if (command == "type") {
        // Each chord is checked before any is pressed.
        std::vector<std::vector<int>> chords;
        for (std::string word; words >> word;) {
            std::vector<int> codes;
            std::istringstream parts(word);
            for (std::string part; std::getline(parts, part, '+');) {
                char *end = nullptr;
                const long code = std::strtol(part.c_str(), &end, 10);
                if (part.empty() || *end != '\0' || code <= 0 || code > 0x2ff)
                    return false;
                codes.push_back(static_cast<int>(code));
            }
            chords.push_back(codes);
        }
        if (chords.empty())
            return false;
        for (const auto &codes : chords)
            chord(input, codes);
        return true;
    }
    std::vector<int> numbers;
    for (int number; words >> number;)
        numbers.push_back(number);
    if (!words.eof())
        return false;
    if ((command == "move" || command == "click") && numbers.size() == 2) {
        moveTo(input, numbers[0], numbers[1]);
        if (command == "click") {
            org_kde_kwin_fake_input_button(input, leftButton, pressed);
            org_kde_kwin_fake_input_button(input, leftButton, released);
        }
        return true;
    }
    return command == "keys" && chord(input, numbers);
}

} // namespace

int main()
{
    wl_display *display = wl_display_connect(nullptr);
    if (!display)
        return fail("cannot connect to the Wayland display");
    Globals globals;
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, &globals);
    wl_display_roundtrip(display);
    if (!globals.input)
        return fail("the compositor offers no fake input (is KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 set for KWin?)");
    if (globals.version < wantedVersion)
        return fail("the compositor's fake input has no absolute pointer motion or keys (version < 4)");
    org_kde_kwin_fake_input_authenticate(globals.input, "Zorblat's end-to-end tests", "to drive the program");
    if (wl_display_roundtrip(display) < 0)
        return fail("the compositor refused the client");
    return serveCommands(display, "fakeseat", [&](const std::string &line) { return run(line, globals.input); });
}
