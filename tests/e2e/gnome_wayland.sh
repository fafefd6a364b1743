#!/usr/bin/env bash
# GNOME on Wayland: GNOME Shell itself, headless on a virtual monitor of
# 1280x800, on a private system bus (the shell asks logind for the seat
# otherwise and ends) and a session bus of its own, GNOME's settings in a
# private home, XDG_CURRENT_DESKTOP=GNOME, the program on Qt's Wayland
# platform. By the road (the splash, a click on its title, the teaser box,
# Return, the main window) to fake errors (message and title typed, the
# information icon picked, Alt+T; then the critical one): the teaser box and
# the fake errors are GTK boxes with GTK's own title bar (the whole title and
# a close box only), the same in every pixel of their frame as GNOME's own box
# of that kind, text and title, shown by zenity on the same shell. Return
# answers each box and the main window comes back; Alt+N's box, answered,
# ends the program with status 0.
# The shell is asked over its session bus (gnomebus.py): its windows and
# input through org.gnome.Shell.Eval, which it answers only in its unsafe
# mode (a small extension of the lane's own turns it on), screenshots through
# org.gnome.Shell.Screenshot. Input goes through Clutter's virtual devices in
# the shell. Nothing here waits a fixed time or repeats an input: each step
# waits for the shell to show what it must, and fails naming what it shows.
# With E2E_SHOTS set to a directory, the pictures are kept there
# (gnome-wayland-<case>.png, the program's box, -zenity.png, GNOME's, and
# -diff.png).
# Arguments: the program (with zorblat-gtkbox.so beside it).
source "$(dirname "$0")/wlsession.sh"
program=$1
lane_start=$SECONDS
shell=$(command -v gnome-shell) || { echo "SKIP: no gnome-shell (Debian's gnome-shell) to run the GNOME Wayland lane on"; exit 77; }
shell_version=$("$shell" --version | awk '{ print $3 }')
# The lane's extension (below) is written the way GNOME Shell 43 loads them.
[ "${shell_version%%.*}" = 43 ] || e2e_fail "GNOME Shell $shell_version: the lane knows GNOME Shell 43 (Debian 12's)"
command -v zenity >/dev/null || e2e_fail "zenity is missing (scripts/install-deps installs it)"
gtkbox=$(dirname "$program")/zorblat-gtkbox.so
[ -f "$gtkbox" ] || e2e_fail "no GTK box module beside the program: was the build made without libgtk-3-dev?"
wl_prepare "$program" "$gtkbox" "$WL_HERE/gnomebus.py"
gnomebus=${WL_COPIES[2]}
shots=${E2E_SHOTS:-}
[ -n "$shots" ] && mkdir -p "$shots"
main_title=$E2E_MAIN_TITLE
keep() { [ -z "$shots" ] || cp "$1" "$shots/gnome-wayland-$2"; }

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
e2e_gnome_gtk_settings "$WL_HOME/config"
# The shell answers Eval and lets anyone take screenshots only in its unsafe
# mode, which no option of GNOME Shell 43 turns on: this extension does.
cat >"$WL_HOME/data/gnome-shell/extensions/lane@zorblat.org/metadata.json" <<JSON
{"uuid": "lane@zorblat.org", "name": "Zorblat's test lane",
 "description": "Lets the end-to-end test drive the shell", "shell-version": ["43"]}
JSON
cat >"$WL_HOME/data/gnome-shell/extensions/lane@zorblat.org/extension.js" <<'JS'
function init() {}
function enable() { global.context.unsafe_mode = true; }
function disable() { global.context.unsafe_mode = false; }
JS
[ ${#WL_AS[@]} -eq 0 ] || chown -R "$(stat -c %U:%G "$WL_RUNTIME")" "$WL_HOME"
export GSETTINGS_BACKEND=keyfile XDG_DATA_DIRS=/usr/local/share:/usr/share XDG_CURRENT_DESKTOP=GNOME \
    XDG_SESSION_DESKTOP=gnome
# No accessibility bus runs in the lane: GTK would warn that it found none.
export NO_AT_BRIDGE=1
unset GTK_THEME GTK_MODULES GDK_SCALE GDK_DPI_SCALE GDK_BACKEND QT_NO_GLIB

# A bus run as the session's user: gn_bus TYPE prints its address. The system
# bus allows everything: the shell asks it for logind, and goes on without.
gn_bus() {
    local type=$1 config=$WL_LANE/$1-bus.conf
    cat >"$config" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$type</type>
  <listen>unix:path=$WL_RUNTIME/${type}_bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
    chmod 644 "$config"
    "${WL_AS[@]}" dbus-daemon --config-file="$config" --nofork --print-address=3 \
        3>"$E2E_TMP/$type-bus.address" >"$E2E_TMP/$type-bus.log" 2>&1 &
    E2E_PIDS+=($!)
    wl_wait_file "$E2E_TMP/$type-bus.address" "the $type bus did not start: $(cat "$E2E_TMP/$type-bus.log")" 15
}

# Fails the test also from within a command substitution, where e2e_fail
# would end only the subshell: the test's shell ends at once on USR1.
trap 'exit 1' USR1
gn_fail() {
    echo "FAIL: $*" >&2
    kill -USR1 $$
    exit 1
}

# Asks gnomebus.py, which runs as long as the lane: gn_bus_call COMMAND
# ARGS... (eval CODE, shot FILE X Y W H); prints what it gives back. (Often
# called in a command substitution: each reply file has a name of its own.)
gn_bus_call() {
    local reply deadline=$((SECONDS + 60))
    reply=$(mktemp -u "$WL_RUNTIME/reply-XXXXXXXX")
    printf '%s' "$reply" >&8
    printf '\t%s' "$@" | tr '\n' ' ' >&8
    printf '\n' >&8
    until [ -e "$reply" ]; do
        [ $SECONDS -lt $deadline ] || gn_fail "gnomebus.py did not answer '$*': $(tail -n 3 "$E2E_TMP/bus.out")"
        sleep 0.02
    done
    [ "$(head -n1 "$reply")" = ok ] || gn_fail "gnomebus.py, on '$*': $(cat "$reply")"
    tail -n +2 "$reply"
    rm -f "$reply"
}

# Runs JavaScript (newlines are taken for spaces) in the shell; prints what
# it returns.
gn_eval() { gn_bus_call eval "$1"; }

gn_bus system
gn_bus session
export DBUS_SESSION_BUS_ADDRESS
DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$E2E_TMP/session-bus.address")
"${WL_AS[@]}" env DBUS_SYSTEM_BUS_ADDRESS="$(head -n1 "$E2E_TMP/system-bus.address")" XDG_SESSION_TYPE=wayland \
    "$shell" --headless --wayland --no-x11 --virtual-monitor ${GN_WIDTH}x$GN_HEIGHT --wayland-display $GN_DISPLAY \
    >"$E2E_TMP/shell.log" 2>&1 &
E2E_PIDS+=($!)
GN_PID=$!
# The shell is up once it answers Eval: it owns its name on the bus and has
# enabled the lane's extension.
deadline=$((SECONDS + 60))
until "${WL_AS[@]}" "$WL_PYTHON" "$gnomebus" ready; do
    kill -0 "$GN_PID" 2>/dev/null || e2e_fail "GNOME Shell ended: $(tail -n 8 "$E2E_TMP/shell.log")"
    [ $SECONDS -lt $deadline ] || e2e_fail "GNOME Shell did not answer on its bus: $(tail -n 8 "$E2E_TMP/shell.log")"
    sleep 0.1
done
[ -S "$WL_RUNTIME/$GN_DISPLAY" ] || e2e_fail "GNOME Shell has no socket $GN_DISPLAY"
mkfifo "$E2E_TMP/bus.in"
"${WL_AS[@]}" "$WL_PYTHON" "$gnomebus" serve <"$E2E_TMP/bus.in" >"$E2E_TMP/bus.out" 2>&1 &
E2E_PIDS+=($!)
exec 8>"$E2E_TMP/bus.in"
wl_wait_file "$E2E_TMP/bus.out" "gnomebus.py did not start"
[ "$(head -n1 "$E2E_TMP/bus.out")" = ready ] || e2e_fail "gnomebus.py: $(cat "$E2E_TMP/bus.out")"
wl_say "GNOME Shell $shell_version is up, in its unsafe mode"

# The shell opens its overview as its start-up ends; the lane works on the
# desktop, so it leaves the overview once the start-up is over. The
# keyboard and the pointer are Clutter's virtual devices, made in a call of
# their own: an event sent in the call that makes its device is lost.
started() { [ "$(gn_eval 'imports.ui.main.layoutManager._startingUp')" = false ]; }
wl_within 30 started || e2e_fail "the shell's start-up did not end"
gn_eval 'imports.ui.main.overview.hide();
const {Clutter} = imports.gi;
const seat = Clutter.get_default_backend().get_default_seat();
global.zorblatLane = {
    keyboard: seat.create_virtual_device(Clutter.InputDeviceType.KEYBOARD_DEVICE),
    pointer: seat.create_virtual_device(Clutter.InputDeviceType.POINTER_DEVICE),
};
"made"' >/dev/null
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
overview_gone() { [ "$(gn_eval 'imports.ui.main.overview.visible')" = false ]; }
wl_within 15 overview_gone || e2e_fail "the shell's overview did not go"

# The shell's windows, one a line, tab-separated: id, process id, focused
# (1/0), its frame as the shell places it (x, y, width, height) and its title.
gn_windows() {
    gn_eval 'global.get_window_actors().filter(a => a.visible).map(a => { const w = a.meta_window;
        const r = w.get_frame_rect();
        return [w.get_id(), w.get_pid(), w.has_focus() ? 1 : 0, r.x, r.y, r.width, r.height, w.get_title()].join("\t");
    }).join("\n")'
}
gn_seen() { echo "the shell shows: $(gn_windows | cut -f3- | tr '\t\n' ' ;')"; }

# Waits for a window with exactly this title, other than those given (by id);
# prints its line.
gn_wait_window() {
    local title=$1 deadline=$((SECONDS + ${WL_TIMEOUT:-30})) line
    shift
    while :; do
        line=$(gn_windows | awk -F'\t' -v t="$title" -v not=" $* " \
            '$8 == t && $6 > 0 && index(not, " " $1 " ") == 0 { print; exit }')
        [ -n "$line" ] && { echo "$line"; return 0; }
        [ $SECONDS -lt $deadline ] || gn_fail "no window '$title'; $(gn_seen)"
        sleep 0.1
    done
}

# One field of the window with this id: focused, frame (x y w h), title.
gn_field() {
    local column
    case $2 in focused) column=3 ;; frame) column=4-7 ;; title) column=8 ;; *) e2e_fail "gn_field: no $2" ;; esac
    gn_windows | awk -F'\t' -v id="$1" '$1 == id' | cut -f"$column" | tr '\t' ' '
}

# Waits until the window with this id has the keyboard focus.
gn_wait_focused() {
    local id=$1 what=$2 deadline=$((SECONDS + ${WL_TIMEOUT:-30}))
    until [ "$(gn_field "$id" focused)" = 1 ]; do
        [ $SECONDS -lt $deadline ] || e2e_fail "$what does not have the focus; $(gn_seen)"
        sleep 0.1
    done
}

# Waits until the window with this id is gone.
gn_wait_gone() {
    local id=$1 what=$2 deadline=$((SECONDS + ${WL_TIMEOUT:-30}))
    while gn_windows | cut -f1 | grep -qxF -- "$id"; do
        [ $SECONDS -lt $deadline ] || e2e_fail "$what is still up; $(gn_seen)"
        sleep 0.1
    done
}

# Input: chords of Linux key codes (gn_keys 56+20 is Alt+T), clicks at a
# point of the layout (the pointer then rests in the bottom right corner, out
# of the windows' way), text on the US keymap the shell starts with.
gn_keys() { gn_eval "global.zorblatLane.chords('$*')" >/dev/null; }
gn_park() { gn_eval "global.zorblatLane.move($((GN_WIDTH - 1)), $((GN_HEIGHT - 1)))" >/dev/null; }
gn_click() {
    gn_eval "global.zorblatLane.click($1, $2)" >/dev/null
    gn_park
}
KEY_ENTER=28
KEY_TAB=15
KEY_LEFTSHIFT=42
KEY_LEFTALT=56
gn_type() {
    local chords
    chords=$(wl_us_chords "$1") || e2e_fail "gn_type: $chords"
    # shellcheck disable=SC2086 # one word per chord
    gn_keys $chords
}

# A screenshot of a rectangle of the layout: gn_shot FILE X Y WIDTH HEIGHT.
gn_shot() {
    local raw
    raw=$(mktemp -u "$WL_RUNTIME/shot-XXXXXXXX.png")
    gn_bus_call shot "$raw" "${@:2}" >/dev/null
    mv "$raw" "$1"
}

# A screenshot of the window (by id) with the focus, once two in a row agree
# (it has painted the look of a window with the focus).
gn_window_shot() {
    local file=$1 id=$2 what=$3 deadline=$((SECONDS + 15)) frame shots=1
    gn_wait_focused "$id" "$what"
    frame=$(gn_field "$id" frame)
    # shellcheck disable=SC2086 # x y width height
    gn_shot "$file.prev.png" $frame
    while :; do
        # shellcheck disable=SC2086
        gn_shot "$file" $frame
        shots=$((shots + 1))
        [ "$(compare -metric AE "$file" "$file.prev.png" null: 2>&1)" = 0 ] && break
        [ $SECONDS -lt $deadline ] || e2e_fail "$what: the picture at $frame does not settle"
        mv "$file" "$file.prev.png"
    done
    rm -f "$file.prev.png"
    # Two shots are the least; more say the window was still painting.
    [ "$shots" -eq 2 ] || wl_say "$what: $shots screenshots until two agreed"
}

gn_park
wl_say "the desktop, the shell's virtual keyboard and pointer are ready"

# ---------------------------------------------------------------- the test

# GNOME's own box, the reference: zenity with the given arguments, as the
# session's user, grabbed into $1 and answered by Return.
gnome_box() {
    local out=$1 pid id
    shift
    "${WL_AS[@]}" env WAYLAND_DISPLAY=$GN_DISPLAY zenity "$@" >"$E2E_TMP/zenity.log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    read -r id _ <<<"$(gn_windows | awk -F'\t' -v p="$pid" '$2 == p' | head -n1)"
    local deadline=$((SECONDS + 30))
    until [ -n "$id" ]; do
        kill -0 "$pid" 2>/dev/null || e2e_fail "zenity $* ended: $(cat "$E2E_TMP/zenity.log")"
        [ $SECONDS -lt $deadline ] || e2e_fail "zenity $* showed no box; $(gn_seen)"
        sleep 0.1
        read -r id _ <<<"$(gn_windows | awk -F'\t' -v p="$pid" '$2 == p' | head -n1)"
    done
    gn_window_shot "$out" "$id" "zenity's box"
    gn_keys $KEY_ENTER
    gn_wait_gone "$id" "zenity's box, answered by Return,"
    wait "$pid" || e2e_fail "zenity $* failed: $(cat "$E2E_TMP/zenity.log")"
}

# The program's box (by id) beside GNOME's ($3, made by gnome_box): every
# pixel of the frame, GTK's title bar too, the same.
compare_with_gnome() {
    local name=$1 id=$2 gnome=$3 differ
    gn_window_shot "$E2E_TMP/$name.png" "$id" "the $name box"
    differ=$(compare -metric AE "$E2E_TMP/$name.png" "$gnome" "$E2E_TMP/$name-diff.png" 2>&1 || true)
    keep "$E2E_TMP/$name.png" "$name.png"
    keep "$gnome" "$name-zenity.png"
    keep "$E2E_TMP/$name-diff.png" "$name-diff.png"
    wl_say "$name: $(identify -format '%wx%h' "$E2E_TMP/$name.png") beside zenity's" \
        "$(identify -format '%wx%h' "$gnome"): $differ pixels differ"
    [ "$differ" = 0 ] || e2e_fail "$name: the program's box is not GNOME's ($differ pixels differ; E2E_SHOTS keeps them)"
}

message='Disk <b>full</b> & gone'
title='E2E Title [1]'
gnome_box "$E2E_TMP/teaser-zenity.png" --warning --no-markup --title Zorblat \
    --text 'Somewhere inside this program is a hidden "extra" options mode!'
gnome_box "$E2E_TMP/information-zenity.png" --info --no-markup --title "$title" --text "$message"
gnome_box "$E2E_TMP/critical-zenity.png" --error --no-markup --title "$title" --text "$message"
wl_say "zenity's boxes taken"

e2e_launch "${WL_AS[@]}" env WAYLAND_DISPLAY=$GN_DISPLAY QT_QPA_PLATFORM=wayland "$WL_PROGRAM"
pid=$E2E_PID
alive() { wl_alive "$pid" "$1"; }

# --- the road: the splash, a click on its title (across its top: its middle,
# 15 pixels down), the teaser box before the main window
read -r splash _ _ x y w _ <<<"$(gn_wait_window Zorblat)"
gn_click $((x + w / 2)) $((y + 15))
read -r box _ <<<"$(gn_wait_window Zorblat "$splash")"
gn_wait_gone "$splash" "the splash"
gn_windows | cut -f8 | grep -qxF "$main_title" && e2e_fail "the main window appeared before the teaser box was answered"
compare_with_gnome teaser "$box" "$E2E_TMP/teaser-zenity.png"
gn_keys $KEY_ENTER
read -r main _ <<<"$(gn_wait_window "$main_title")"
gn_wait_gone "$box" "the teaser box"
gn_wait_focused "$main" "the main window"
wl_say "road: splash, teaser box, main window"

# --- fake errors by Alt+T: the message (where the focus starts) and the
# title (Shift+Tab) typed once, then an icon option picked before each. The
# options sit at (328 + 40 n, 80) of the client area, which the window's own
# classic title bar and frame edges surround on GNOME (the edges as wide left,
# right and below).
gn_type "$message"
gn_keys $KEY_LEFTSHIFT+$KEY_TAB
gn_type "$title"
if [ -n "$shots" ]; then
    # The main window as the user sees it, its own classic title bar too.
    gn_window_shot "$E2E_TMP/main.png" "$main" "the main window"
    keep "$E2E_TMP/main.png" main.png
fi
fake_error() {
    local name=$1 option=$2 x y w h edge box
    read -r x y w h <<<"$(gn_field "$main" frame)"
    edge=$(((w - 481) / 2))
    gn_click $((x + edge + 328 + 40 * option)) $((y + h - edge - 129 + 80))
    gn_keys $KEY_LEFTALT+20
    read -r box _ <<<"$(gn_wait_window "$title")"
    gn_wait_gone "$main" "the main window, with the fake error up,"
    compare_with_gnome "$name" "$box" "$E2E_TMP/$name-zenity.png"
    gn_keys $KEY_ENTER
    read -r main _ <<<"$(gn_wait_window "$main_title")"
    gn_wait_gone "$box" "the fake error"
    alive "after the fake error"
    gn_wait_focused "$main" "the main window, back"
    wl_say "$name fake error by Alt+T: GNOME's box, Return, the main window is back"
}
fake_error information 2
fake_error critical 0

# --- Do Not Return (Alt+N): its box, answered, ends the program.
gn_keys $KEY_LEFTALT+49
read -r box _ <<<"$(gn_wait_window "$title")"
gn_wait_focused "$box" "Do Not Return's box"
gn_keys $KEY_ENTER
wl_expect_clean_exit "$pid"
wl_say "GNOME on Wayland: the boxes are GNOME's own, pixel for pixel ($((SECONDS - lane_start)) s)"
