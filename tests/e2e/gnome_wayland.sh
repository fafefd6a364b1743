#!/usr/bin/env bash
# GNOME on Wayland: GNOME Shell itself, headless on a virtual monitor of
# 1280x800, on a private system bus (the shell asks logind for the seat
# otherwise and ends) and a session bus of its own, GNOME's settings in a
# private home, XDG_CURRENT_DESKTOP=GNOME, the program on Qt's Wayland
# platform. By the road (the splash, a click on its title, the teaser box,
# Return, the main window) to fake errors (message and title typed, the
# information icon picked, Alt+T; then the critical one): the teaser box and
# the fake errors are the same in every pixel of their frame as GNOME's own
# box of that kind, text and title, shown by zenity on the same shell (on
# GNOME 43 GTK 3's boxes with GTK's own title bar, from 45 libadwaita's). Return
# answers each box and the main window comes back; Alt+N's box, answered,
# ends the program with status 0.
# The shell is asked over its session bus (gnomebus.py): its windows and
# input through org.gnome.Shell.Eval, which it answers only in its unsafe
# mode (a small extension of the lane's own turns it on), screenshots through
# org.gnome.Shell.Screenshot. Input goes through Clutter's virtual devices in
# the shell. Nothing here waits a fixed time or repeats an input: each step
# waits for the shell to show what it must, and fails naming what it shows.
# With E2E_SHOTS set to a directory, the pictures are kept there
# (gnome-wayland-<case>.png, the program's box, -gnome.png, GNOME's, and
# -diff.png).
# Arguments: the program (with zorblat-gtkbox.so beside it).
source "$(dirname "$0")/wlsession.sh"
source "$(dirname "$0")/gnome.sh"
program=$1
lane_start=$SECONDS
shell=$(command -v gnome-shell) || { echo "SKIP: no gnome-shell (Debian's gnome-shell) to run the GNOME Wayland lane on"; exit 77; }
shell_version=$("$shell" --version | awk '{ print $3 }')
shell_major=${shell_version%%.*}
[ "$shell_major" -ge 43 ] || e2e_fail "GNOME Shell $shell_version: the lane knows GNOME Shell 43 and later"
command -v zenity >/dev/null || e2e_fail "zenity is missing (scripts/install-deps installs it)"
gtkbox=$(dirname "$program")/zorblat-gtkbox.so
[ -f "$gtkbox" ] || e2e_fail "no GTK box module beside the program: was the build made without libgtk-3-dev?"
modules=("$gtkbox")
# From GNOME 45 the program's boxes are libadwaita's (the shell says its
# version), and the release's zenity is zenity 4, which shows libadwaita's.
if [ "$shell_major" -ge 45 ]; then
    modules+=("$(dirname "$program")/zorblat-adwbox.so")
    [ -f "${modules[1]}" ] \
        || e2e_fail "no libadwaita box module beside the program: was the build made without libadwaita-1-dev?"
fi
wl_prepare "$program" "$E2E_HERE/gnomebus.py" "${modules[@]}"
gnomebus=${WL_COPIES[1]}
main_title=$E2E_MAIN_TITLE
E2E_SHOTS_PREFIX=gnome-wayland-

GN_DISPLAY="gnome-lane"
GN_WIDTH=1280
GN_HEIGHT=800

# ---------------------------------------------------------------- the session

# GNOME's settings, read by the shell, GTK and zenity alike from a key file in
# the private home (GSettings' keyfile backend): GNOME's defaults but for no
# animations, no notification banners (the shell puts one up as it enters its
# unsafe mode), new windows in the middle of the screen, a background of a
# colour that nothing of the program's draws, and the lane's extension on.
mkdir -p "$WL_HOME/config/glib-2.0/settings" "$WL_HOME/config/gtk-3.0" \
    "$WL_HOME/data/gnome-shell/extensions/lane@zorblat.org"
cat >"$WL_HOME/config/glib-2.0/settings/keyfile" <<INI
[org/gnome/shell]
enabled-extensions=['lane@zorblat.org']
welcome-dialog-last-shown-version='$shell_version'

[org/gnome/desktop/interface]
enable-animations=false

[org/gnome/desktop/notifications]
show-banners=false

[org/gnome/desktop/background]
picture-uri=''
picture-uri-dark=''
picture-options='none'
color-shading-type='solid'
primary-color='$WL_SWAY_BG'

[org/gnome/mutter]
center-new-windows=true
INI
# GTK's own settings as on GNOME's X11 lane (on Wayland GTK reads GNOME's
# from GSettings as well; both say the same).
gnome_gtk_settings "$WL_HOME/config"
# The shell answers Eval and lets anyone take screenshots only in its unsafe
# mode, which no option of GNOME Shell 43 turns on: this extension does. The
# shell loads only an extension that names its major version.
cat >"$WL_HOME/data/gnome-shell/extensions/lane@zorblat.org/metadata.json" <<JSON
{"uuid": "lane@zorblat.org", "name": "Zorblat's test lane",
 "description": "Lets the end-to-end test drive the shell", "shell-version": ["$shell_major"]}
JSON
# GNOME Shell 45 loads extensions as ES modules (a default export with
# enable and disable), and its Eval runs in a module that has the shell's
# main module as Main; imports.ui, which 43's Eval reads it from, is gone.
# From 45 the lane reaches the input backend (for its virtual devices) as
# the shell's own code does there, through the stage's context.
if [ "$shell_major" -ge 45 ]; then
    cat >"$WL_HOME/data/gnome-shell/extensions/lane@zorblat.org/extension.js" <<'JS'
import {Extension} from 'resource:///org/gnome/shell/extensions/extension.js';
export default class LaneExtension extends Extension {
    enable() { global.context.unsafe_mode = true; }
    disable() { global.context.unsafe_mode = false; }
}
JS
    GN_MAIN=Main
    GN_BACKEND='global.stage.context.get_backend()'
else
    cat >"$WL_HOME/data/gnome-shell/extensions/lane@zorblat.org/extension.js" <<'JS'
function init() {}
function enable() { global.context.unsafe_mode = true; }
function disable() { global.context.unsafe_mode = false; }
JS
    GN_MAIN=imports.ui.main
    GN_BACKEND='Clutter.get_default_backend()'
fi
[ ${#E2E_AS[@]} -eq 0 ] || chown -R "$(stat -c %U:%G "$WL_RUNTIME")" "$WL_HOME"
export GSETTINGS_BACKEND=keyfile XDG_DATA_DIRS=/usr/local/share:/usr/share XDG_CURRENT_DESKTOP=GNOME \
    XDG_SESSION_DESKTOP=gnome
# No accessibility bus runs in the lane: GTK would warn that it found none
# (GTK 3 is told by NO_AT_BRIDGE, GTK 4 by GTK_A11Y).
export NO_AT_BRIDGE=1 GTK_A11Y=none
# No settings portal runs either: libadwaita 1.7 then keeps its defaults
# (the colour scheme among them) unless told to read GSettings, which hold
# the key file above. The program's box and zenity's read the same.
export ADW_DISABLE_PORTAL=1
unset GTK_THEME GTK_MODULES GDK_SCALE GDK_DPI_SCALE GDK_BACKEND QT_NO_GLIB

# Asks gnomebus.py, which runs as long as the lane: gn_bus_call COMMAND
# ARGS... (eval CODE, shot FILE X Y W H); prints what it gives back. (Often
# called in a command substitution: each reply file has a name of its own.)
gn_bus_call() {
    local reply
    reply=$(mktemp -u "$WL_RUNTIME/reply-XXXXXXXX")
    printf '%s' "$reply" >&8
    printf '\t%s' "$@" | tr '\n' ' ' >&8
    printf '\n' >&8
    answered() { [ -e "$reply" ]; }
    bus_said() { tail -n 3 "$E2E_TMP/bus.out"; }
    e2e_until "gnomebus.py did not answer '$*'" answered 60 bus_said
    [ "$(head -n1 "$reply")" = ok ] || e2e_fail "gnomebus.py, on '$*': $(cat "$reply")"
    tail -n +2 "$reply"
    rm -f "$reply"
}

# Runs JavaScript (newlines are taken for spaces) in the shell; prints what
# it returns.
gn_eval() { gn_bus_call eval "$1"; }

E2E_BUS_DIR=$WL_RUNTIME
e2e_bus system
system_bus=$E2E_BUS
e2e_bus session
export DBUS_SESSION_BUS_ADDRESS=$E2E_BUS
"${E2E_AS[@]}" env DBUS_SYSTEM_BUS_ADDRESS="$system_bus" XDG_SESSION_TYPE=wayland \
    "$shell" --headless --wayland --no-x11 --virtual-monitor ${GN_WIDTH}x$GN_HEIGHT --wayland-display $GN_DISPLAY \
    >"$E2E_TMP/shell.log" 2>&1 &
E2E_PIDS+=($!)
GN_PID=$!
# The shell is up once it answers Eval: it owns its name on the bus and has
# enabled the lane's extension.
shell_answers() {
    kill -0 "$GN_PID" 2>/dev/null || e2e_fail "GNOME Shell ended: $(tail -n 8 "$E2E_TMP/shell.log")"
    "${E2E_AS[@]}" "$E2E_PYTHON" "$gnomebus" ready
}
shell_said() { tail -n 8 "$E2E_TMP/shell.log"; }
e2e_until "GNOME Shell did not answer on its bus" shell_answers 60 shell_said
[ -S "$WL_RUNTIME/$GN_DISPLAY" ] || e2e_fail "GNOME Shell has no socket $GN_DISPLAY"
# zenity and the program show their windows on the shell.
export WAYLAND_DISPLAY=$GN_DISPLAY
mkfifo "$E2E_TMP/bus.in"
"${E2E_AS[@]}" "$E2E_PYTHON" "$gnomebus" serve <"$E2E_TMP/bus.in" >"$E2E_TMP/bus.out" 2>&1 &
E2E_PIDS+=($!)
exec 8>"$E2E_TMP/bus.in"
e2e_wait_file "$E2E_TMP/bus.out" "gnomebus.py did not start"
[ "$(head -n1 "$E2E_TMP/bus.out")" = ready ] || e2e_fail "gnomebus.py: $(cat "$E2E_TMP/bus.out")"
e2e_say "GNOME Shell $shell_version is up, in its unsafe mode"

# The shell opens its overview as its start-up ends; the lane works on the
# desktop, so it leaves the overview once the start-up is over. The
# keyboard and the pointer are Clutter's virtual devices, made in a call of
# their own: an event sent in the call that makes its device is lost.
started() { [ "$(gn_eval "$GN_MAIN.layoutManager._startingUp")" = false ]; }
e2e_within 30 started || e2e_fail "the shell's start-up did not end"
gn_eval "$GN_MAIN.overview.hide();
const {Clutter} = imports.gi;
const seat = $GN_BACKEND.get_default_seat();
global.zorblatLane = {
    keyboard: seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE),
    pointer: seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE),
};
'made'" >/dev/null
# Events carry their times (microseconds on the monotonic clock), each after
# the last and all in the past: mutter 43 asserts that no event comes from
# the future, and ends.
gn_eval 'const {Clutter, GLib} = imports.gi;
const lane = global.zorblatLane;
lane.last = 0;
lane.time = () => { lane.last = Math.max(lane.last + 1, GLib.get_monotonic_time() - 100000); return lane.last; };
lane.chords = text => { for (const chord of text.split(" ")) {
    const codes = chord.split("+").map(Number);
    for (const code of codes) lane.keyboard.notify_key(lane.time(), code, Clutter.KeyState.PRESSED);
    for (const code of codes.reverse()) lane.keyboard.notify_key(lane.time(), code, Clutter.KeyState.RELEASED);
} return "sent"; };
lane.move = (x, y) => { lane.pointer.notify_absolute_motion(lane.time(), x, y); return "moved"; };
lane.click = (x, y) => { lane.move(x, y);
    lane.pointer.notify_button(lane.time(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.PRESSED);
    lane.pointer.notify_button(lane.time(), Clutter.BUTTON_PRIMARY, Clutter.ButtonState.RELEASED);
    return "clicked"; };
"ready"' >/dev/null
overview_gone() { [ "$(gn_eval "$GN_MAIN.overview.visible")" = false ]; }
e2e_within 15 overview_gone || e2e_fail "the shell's overview did not go"

# The shell's windows that show something, as a table with its header: id,
# pid, focused (1/0), the frame as the shell places it (x, y, width, height)
# and the title.
gn_windows() {
    gn_eval '["id\tpid\tfocused\tx\ty\twidth\theight\ttitle"].concat(global.get_window_actors()
        .filter(a => a.visible && a.meta_window.get_frame_rect().width > 0).map(a => { const w = a.meta_window;
        const r = w.get_frame_rect();
        return [w.get_id(), w.get_pid(), w.has_focus() ? 1 : 0, r.x, r.y, r.width, r.height,
            (w.get_title() || "").replace(/[\t\n]/g, " ")].join("\t");
    })).join("\n")'
}
LANE_WINDOWS=gn_windows

# Input: chords of Linux key codes (gn_keys 56+20 is Alt+T), clicks at a
# point of the layout (the pointer then rests in the bottom right corner, out
# of the windows' way), text on the US keymap the shell starts with.
gn_keys() { gn_eval "global.zorblatLane.chords('$*')" >/dev/null; }
gn_park() { gn_eval "global.zorblatLane.move($((GN_WIDTH - 1)), $((GN_HEIGHT - 1)))" >/dev/null; }
gn_click() {
    gn_eval "global.zorblatLane.click($1, $2)" >/dev/null
    gn_park
}
# shellcheck disable=SC2046 # one word per chord
gn_type() { gn_keys $(wl_us_chords "$1"); }

# A screenshot of a rectangle of the layout: gn_shot FILE X Y WIDTH HEIGHT.
gn_shot() {
    local raw
    raw=$(mktemp -u "$WL_RUNTIME/shot-XXXXXXXX.png")
    gn_bus_call shot "$raw" "${@:2}" >/dev/null
    mv "$raw" "$1"
}
LANE_SHOT=gn_shot
gnome_park() { gn_park; }
gnome_return() { gn_keys $KEY_ENTER; }

gn_park
e2e_say "the desktop, the shell's virtual keyboard and pointer are ready"

# ---------------------------------------------------------------- the test

message='Disk <b>full</b> & gone'
title='E2E Title [1]'
gnome_box "$E2E_TMP/teaser-zenity.png" --warning --no-markup --title Zorblat \
    --text 'Somewhere inside this program is a hidden "extra" options mode!'
gnome_box "$E2E_TMP/information-zenity.png" --info --no-markup --title "$title" --text "$message"
gnome_box "$E2E_TMP/critical-zenity.png" --error --no-markup --title "$title" --text "$message"
e2e_say "zenity's boxes taken"

e2e_launch "${E2E_AS[@]}" "$WL_PROGRAM"
pid=$E2E_PID
alive() { e2e_alive "$pid" "$1"; }

# --- the road: the splash, a click on its title (across its top: its middle,
# 15 pixels down), the teaser box before the main window
read -r splash x y w _ <<<"$(e2e_wait_window Zorblat)"
gn_click $((x + w / 2)) $((y + 15))
read -r box _ <<<"$(e2e_wait_window Zorblat "$splash")"
e2e_wait_gone "$splash" "the splash"
e2e_visible "$main_title" && e2e_fail "the main window appeared before the teaser box was answered"
compare_with_gnome teaser "$box" "$E2E_TMP/teaser-zenity.png"
gn_keys $KEY_ENTER
read -r main _ <<<"$(e2e_wait_window "$main_title")"
e2e_wait_gone "$box" "the teaser box"
e2e_wait_focused "$main" "the main window"
e2e_say "road: splash, teaser box, main window"

# --- fake errors by Alt+T: the message (where the focus starts) and the
# title (Shift+Tab) typed once, then an icon option picked before each. The
# options sit at (328 + 40 n, 80) of the client area, which the window's own
# classic title bar and frame edges surround on GNOME (the edges as wide left,
# right and below).
gn_type "$message"
gn_keys $KEY_LEFTSHIFT+$KEY_TAB
gn_type "$title"
if [ -n "${E2E_SHOTS:-}" ]; then
    # The main window as the user sees it, its own classic title bar too.
    grab_settled "$main" "$E2E_TMP/main.png" "the main window"
    e2e_keep "$E2E_TMP/main.png" main.png
fi
# The shell's view of a window (by id), as its window manager holds it: its
# type, whether it may be minimised, whether it is attached to a parent as a
# modal dialog, whether it has a parent at all.
gn_wm_view() {
    gn_eval "(() => { const w = global.get_window_actors().map(a => a.meta_window).find(w => w.get_id() == $1);
        return ['type', w.window_type, 'minimisable', w.can_minimize(), 'attached', w.is_attached_dialog(),
            'parent', w.get_transient_for() !== null].join(' '); })()"
}
# Super+H minimises the focused window (by id; $2 says which): it leaves the
# windows shown.
KEY_LEFTMETA=125 KEY_H=35
gn_minimise() {
    gn_keys $KEY_LEFTMETA+$KEY_H
    e2e_wait_gone "$1" "$2, minimised by Super+H,"
}

# GNOME's box as the shell sees it, for the last fake error to be seen alike.
${E2E_AS[@]+"${E2E_AS[@]}"} zenity --error --no-markup --title "$title" --text "$message" >"$E2E_TMP/zenity.log" 2>&1 &
zenity_pid=$!
E2E_PIDS+=("$zenity_pid")
read -r box _ <<<"$(e2e_wait_row "zenity's box" id pid="$zenity_pid")"
e2e_wait_focused "$box" "zenity's box"
gnome_view=$(gn_wm_view "$box")
# GNOME 45's box (zenity 4's, libadwaita's) is a modal dialog, which the
# shell does not minimise; GNOME 43's (zenity 3's) is minimised by Super+H.
gnome_minimises=false
[[ $gnome_view == *"minimisable true"* ]] && gnome_minimises=true
if $gnome_minimises; then
    gn_minimise "$box" "zenity's box"
    e2e_say "zenity's box: $gnome_view; minimised by Super+H"
else
    e2e_say "zenity's box: $gnome_view"
fi
kill "$zenity_pid"
wait "$zenity_pid" || true

# A fake error by Alt+T (the case's name and the icon option), the same as
# GNOME's in every pixel, answered by Return. With a third argument (wm), the
# shell holds it as it holds GNOME's, and where Super+H minimises GNOME's, it
# minimises the fake error; given back the focus, it is answered as before.
fake_error() {
    local name=$1 option=$2 x y w h edge box view
    read -r x y w h <<<"$(e2e_field "$main" 'x y width height')"
    edge=$(((w - 481) / 2))
    gn_click $((x + edge + 328 + 40 * option)) $((y + h - edge - 129 + 80))
    gn_keys $KEY_LEFTALT+20
    read -r box _ <<<"$(e2e_wait_window "$title")"
    e2e_wait_gone "$main" "the main window, with the fake error up,"
    compare_with_gnome "$name" "$box" "$E2E_TMP/$name-zenity.png"
    if [ "${3:-}" = wm ]; then
        view=$(gn_wm_view "$box")
        [ "$view" = "$gnome_view" ] || e2e_fail "the shell holds the $name fake error as $view, GNOME's box as $gnome_view"
    fi
    if [ "${3:-}" = wm ] && $gnome_minimises; then
        gn_minimise "$box" "the $name fake error"
        gn_eval "global.display.list_all_windows().filter(w => w.get_id() == $box)
            .forEach(w => { w.unminimize(); w.activate(global.get_current_time()); })" >/dev/null
        # The shell maps the window again and gives it the focus at its next
        # frames, after the call has returned: waited for once, not repeated
        # (Return would otherwise go to no window).
        read -r box _ <<<"$(e2e_wait_window "$title")"
        e2e_wait_focused "$box" "the $name fake error, shown again"
        e2e_say "$name fake error: $view, as GNOME's; minimised by Super+H and shown again"
    elif [ "${3:-}" = wm ]; then
        e2e_say "$name fake error: $view, as GNOME's"
    fi
    gn_keys $KEY_ENTER
    read -r main _ <<<"$(e2e_wait_window "$main_title")"
    e2e_wait_gone "$box" "the fake error"
    alive "after the fake error"
    e2e_wait_focused "$main" "the main window, back"
    e2e_say "$name fake error by Alt+T: GNOME's box, Return, the main window is back"
}
fake_error information 2
fake_error critical 0 wm

# --- Do Not Return (Alt+N): its box, answered, ends the program.
gn_keys $KEY_LEFTALT+49
read -r box _ <<<"$(e2e_wait_window "$title")"
e2e_wait_focused "$box" "Do Not Return's box"
gn_keys $KEY_ENTER
wl_expect_clean_exit "$pid"
e2e_say "GNOME on Wayland: the boxes are GNOME's own, pixel for pixel ($((SECONDS - lane_start)) s)"
