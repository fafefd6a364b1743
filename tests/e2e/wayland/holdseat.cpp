// Gives a wlroots compositor's seat a pointer and a keyboard for as long as it
// runs, and presses keys by their Linux input codes when asked.
//
// A headless sway has no input devices, so its seat offers clients neither:
// the clicks of `swaymsg seat - cursor press button1` reach nobody. With a
// virtual pointer and a virtual keyboard held here the seat offers both for
// the whole session. Keys go through this keyboard too, with the usual US
// keymap: the program takes it up once, where a tool that brings a keyboard
// of its own for each key (and takes it away again) makes the program take
// up a new keyboard before every key, and a key can arrive before it has.
//
//     holdseat        (WAYLAND_DISPLAY names the compositor)
//
// Prints "ready" once the compositor has both devices. Then reads commands
// from standard input, one a line, and prints "done" once the compositor has
// taken each:
//     keys CODE...    presses the keys in order and releases them in reverse
//                     (KEY_LEFTMETA 125, KEY_LEFTSHIFT 42, KEY_M 50, ...);
//                     Shift, Control, Alt and Super hold their modifier down
//     key NAME...     the same by name: a character of the US layout's
//                     unshifted keys, or Return, Tab, Escape, BackSpace,
//                     space, shift, ctrl, alt, super (key alt t, key shift Tab)
//     type TEXT       types the rest of the line, printable ASCII, one key
//                     (with Shift where the US layout needs it) a character
// Runs until the compositor goes away or the process is ended, also after the
// end of standard input.
#include "virtual-keyboard-client.h"
#include "virtual-pointer-client.h"

#include "commandloop.h"

#include <wayland-client.h>

#include <poll.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

struct Globals
{
    wl_seat *seat = nullptr;
    zwlr_virtual_pointer_manager_v1 *pointers = nullptr;
    zwp_virtual_keyboard_manager_v1 *keyboards = nullptr;
};

template <typename Proxy>
void bindIf(wl_registry *registry, uint32_t name, const char *interface, const wl_interface &wanted, Proxy *&proxy)
{
    if (!proxy && std::strcmp(interface, wanted.name) == 0)
        proxy = static_cast<Proxy *>(wl_registry_bind(registry, name, &wanted, 1));
}

void announce(void *data, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    auto *globals = static_cast<Globals *>(data);
    bindIf(registry, name, interface, wl_seat_interface, globals->seat);
    bindIf(registry, name, interface, zwlr_virtual_pointer_manager_v1_interface, globals->pointers);
    bindIf(registry, name, interface, zwp_virtual_keyboard_manager_v1_interface, globals->keyboards);
}

void withdraw(void *, wl_registry *, uint32_t) {}

const wl_registry_listener registryListener = {announce, withdraw};

// A keyboard needs a keymap before the compositor takes it up: the usual US
// layout on evdev key codes, compiled by the compositor.
constexpr std::string_view keymap = "xkb_keymap {\n"
                                    "  xkb_keycodes { include \"evdev+aliases(qwerty)\" };\n"
                                    "  xkb_types { include \"complete\" };\n"
                                    "  xkb_compatibility { include \"complete\" };\n"
                                    "  xkb_symbols { include \"pc+us+inet(evdev)\" };\n"
                                    "};\n";

int keymapFile()
{
    const int fd = memfd_create("holdseat-keymap", MFD_CLOEXEC);
    if (fd < 0)
        return -1;
    // The compositor reads the keymap with its terminating NUL.
    if (write(fd, keymap.data(), keymap.size() + 1) != static_cast<ssize_t>(keymap.size() + 1)) {
        close(fd);
        return -1;
    }
    return fd;
}

uint32_t nowMs()
{
    using namespace std::chrono;
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int fail(const char *why)
{
    std::fprintf(stderr, "holdseat: %s\n", why);
    return 1;
}

// The modifier a key holds down, as a mask of the keymap's modifiers (Shift,
// Lock, Control, Mod1 = Alt, Mod2, Mod3, Mod4 = Super, Mod5); 0 for others.
// The compositor does not work them out from a virtual keyboard's keys.
uint32_t modifierOf(uint32_t code)
{
    switch (code) {
    case 42:                  // KEY_LEFTSHIFT
    case 54: return 1u << 0;  // KEY_RIGHTSHIFT
    case 29:                  // KEY_LEFTCTRL
    case 97: return 1u << 2;  // KEY_RIGHTCTRL
    case 56: return 1u << 3;  // KEY_LEFTALT
    case 125:                 // KEY_LEFTMETA
    case 126: return 1u << 6; // KEY_RIGHTMETA
    default: return 0;
    }
}

// Presses or releases a key, and tells the modifiers it changes.
void sendKey(zwp_virtual_keyboard_v1 *keyboard, uint32_t code, bool pressed, uint32_t &modifiers)
{
    zwp_virtual_keyboard_v1_key(keyboard, nowMs(), code,
                                pressed ? WL_KEYBOARD_KEY_STATE_PRESSED : WL_KEYBOARD_KEY_STATE_RELEASED);
    if (const uint32_t modifier = modifierOf(code)) {
        modifiers = pressed ? modifiers | modifier : modifiers & ~modifier;
        zwp_virtual_keyboard_v1_modifiers(keyboard, modifiers, 0, 0, 0);
    }
}

// A key of the US layout: its Linux input code, and whether Shift gives the
// character.
struct UsKey
{
    uint32_t code = 0;
    bool shifted = false;
};

// The key that types a printable ASCII character on the US layout; code 0
// for any other character.
UsKey usKeyOf(char c)
{
    static constexpr std::string_view letters = "qwertyuiop"
                                                "asdfghjkl"
                                                "zxcvbnm";
    static constexpr uint32_t letterCodes[] = {16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 30, 31, 32,
                                               33, 34, 35, 36, 37, 38, 44, 45, 46, 47, 48, 49, 50};
    static constexpr std::string_view plain = "1234567890-=[];'`\\,./ ";
    static constexpr std::string_view shifted = "!@#$%^&*()_+{}:\"~|<>?";
    static constexpr uint32_t symbolCodes[] = {2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12,
                                               13, 26, 27, 39, 40, 41, 43, 51, 52, 53, 57};
    if (c >= 'A' && c <= 'Z')
        return {usKeyOf(static_cast<char>(c - 'A' + 'a')).code, true};
    if (const auto at = letters.find(c); at != std::string_view::npos)
        return {letterCodes[at], false};
    if (const auto at = plain.find(c); at != std::string_view::npos)
        return {symbolCodes[at], false};
    if (const auto at = shifted.find(c); at != std::string_view::npos)
        return {symbolCodes[at], true};
    return {};
}

// The code of a key by name (see the commands above); 0 if there is none.
uint32_t codeOfName(const std::string &name)
{
    static const std::pair<std::string_view, uint32_t> named[] = {
        {"Return", 28}, {"Tab", 15},  {"Escape", 1}, {"BackSpace", 14}, {"space", 57},
        {"shift", 42},  {"ctrl", 29}, {"alt", 56},   {"super", 125},
    };
    for (const auto &[keyName, code] : named) {
        if (name == keyName)
            return code;
    }
    if (name.size() == 1) {
        const UsKey key = usKeyOf(name[0]);
        return key.shifted ? 0 : key.code;
    }
    return 0;
}

// Presses the keys in order and releases them in reverse.
void chord(zwp_virtual_keyboard_v1 *keyboard, const std::vector<uint32_t> &codes)
{
    uint32_t modifiers = 0;
    for (uint32_t code : codes)
        sendKey(keyboard, code, true, modifiers);
    for (auto code = codes.rbegin(); code != codes.rend(); ++code)
        sendKey(keyboard, *code, false, modifiers);
}

// Runs one command line; false if it is not understood.
bool run(const std::string &line, zwp_virtual_keyboard_v1 *keyboard)
{
    std::istringstream words(line);
    std::string command;
    if (!(words >> command))
        return false;
    if (command == "type") {
        const std::size_t start = line.find("type") + 5;
        const std::string text = start <= line.size() ? line.substr(start) : std::string();
        std::vector<UsKey> keys;
        for (char c : text) {
            const UsKey key = usKeyOf(c);
            if (!key.code)
                return false;
            keys.push_back(key);
        }
        for (const UsKey &key : keys)
            chord(keyboard, key.shifted ? std::vector<uint32_t>{42, key.code} : std::vector<uint32_t>{key.code});
        return !keys.empty();
    }
    std::vector<uint32_t> codes;
    if (command == "keys") {
        for (uint32_t code; words >> code;)
            codes.push_back(code);
    } else if (command == "key") {
        for (std::string name; words >> name;) {
            const uint32_t code = codeOfName(name);
            if (!code)
                return false;
            codes.push_back(code);
        }
    } else {
        return false;
    }
    if (codes.empty() || !words.eof())
        return false;
    chord(keyboard, codes);
    return true;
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
    if (!globals.seat || !globals.pointers || !globals.keyboards)
        return fail("the compositor offers no seat, virtual pointer or virtual keyboard");

    zwlr_virtual_pointer_manager_v1_create_virtual_pointer(globals.pointers, globals.seat);
    zwp_virtual_keyboard_v1 *keyboard = zwp_virtual_keyboard_manager_v1_create_virtual_keyboard(globals.keyboards,
                                                                                                globals.seat);
    const int fd = keymapFile();
    if (fd < 0)
        return fail("cannot write the keymap");
    zwp_virtual_keyboard_v1_keymap(keyboard, WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1, fd, keymap.size() + 1);
    close(fd);
    if (wl_display_roundtrip(display) < 0)
        return fail("the compositor refused the devices");
    return serveCommands(display, "holdseat", [&](const std::string &line) { return run(line, keyboard); });
}
