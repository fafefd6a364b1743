#!/usr/bin/env bash
# The real program on KDE's own compositor, KWin (kwin_wayland on its virtual
# output, with KDE's Breeze title bars), which draws the windows' title bars:
# - the road: the splash (no title bar), a click on its title, the teaser box
#   before the main window, Return on it, the main window;
# - a fake error by Alt+T: alone, titled as typed, with the keyboard focus,
#   and the same, pixel for pixel, as the box zorblat_showbox (the program's
#   message box alone) shows with the typed text and title; Return answers it
#   and the main window comes back;
# - the boxes KWin grants each window: close and minimise (KWin gives every
#   window a minimise box, a plain Qt window's and KDE's own dialogs' too),
#   no maximise, no resizing;
# - what KWin may be asked for the main window: maximise, full screen, quick
#   tiles, another size: each refused (by KWin or by the program, as KWin's
#   protocol log shows), the window back at its design size;
# - no pixel of a window shows the desktop (a colour that nothing of the
#   program's draws) through;
# - closing by the compositor, as the close box would: a fake error goes and
#   the main window comes back; the main window, the last one up, ends the
#   program with status 0;
# - and the program says nothing on its output all the while.
# KWin is asked over its session bus (kwinbus.py): its windows through a
# KWin script, screenshots through its screenshot interface where it offers
# one, else (KWin 6 without a render node) of the X server that KWin's output
# is then a window of (kw_start says more). Input goes
# through fakeseat, one long-lived client of KWin's fake input protocol.
# Nothing here waits a fixed time or repeats an input: each step waits for
# KWin to show what it must, and fails naming what KWin shows instead.
# With E2E_SHOTS set to a directory, the pictures checked are kept there.
source "$(dirname "$0")/wlsession.sh"
program=$1
kwin=$(command -v kwin_wayland) || e2e_fail "no kwin_wayland (Debian's kwin-wayland)"
wl_prepare "$program" "$2" "$3" "$E2E_HERE/kwinbus.py" "$kwin"
fakeseat=${WL_COPIES[1]}
showbox=${WL_COPIES[2]}
kwinbus=${WL_COPIES[3]}
# A copy of kwin_wayland: Debian's carries the file capability
# cap_sys_resource, which a container's processes may not be allowed (the
# binary then does not start at all); the copy has none.
kwin=${WL_COPIES[4]}
main_title=$E2E_MAIN_TITLE
E2E_SHOTS_PREFIX=kwin-

# ---------------------------------------------------------------- the session

KW_DISPLAY=kwin-lane
KW_WIDTH=1280
KW_HEIGHT=800

# Starts KWin on the session's buses with an output of KW_WIDTHxKW_HEIGHT
# on the backend given: kw_kwin --virtual, or kw_kwin --x11-display DISPLAY
# (KWin's output is then a window of that X server). Sets KW_PID.
kw_kwin() {
    "${E2E_AS[@]}" env -u QT_QPA_PLATFORM DBUS_SYSTEM_BUS_ADDRESS="$KW_SYSTEM_BUS" \
        DBUS_SESSION_BUS_ADDRESS="$KW_SESSION_BUS" XDG_DATA_DIRS=/usr/local/share:/usr/share \
        KWIN_WAYLAND_NO_PERMISSION_CHECKS=1 KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1 WAYLAND_DEBUG=server \
        "$kwin" "$@" --width $KW_WIDTH --height $KW_HEIGHT --socket $KW_DISPLAY --no-lockscreen \
        >"$E2E_TMP/kwin.log" 2>&1 &
    KW_PID=$!
    E2E_PIDS+=("$KW_PID")
}

# Asks KWin over its session bus: kw_ask PATH INTERFACE.METHOD ARGS... prints
# its answer (dbus-send's literal form); fails while KWin does not offer it.
kw_ask() {
    "${E2E_AS[@]}" dbus-send --bus="$KW_SESSION_BUS" --print-reply=literal --dest=org.kde.KWin "$@" 2>/dev/null
}

# The last lines KWin wrote but for its protocol log.
kw_log() { echo "KWin says: $(grep -v '^\[' "$E2E_TMP/kwin.log" | tail -n 5 | tr '\n' ' ')"; }

# Waits until KWin's compositor has chosen how it draws and loaded its effects
# (KWin offers them on the bus from then on), then sets KW_SCREENSHOTS to
# whether it offers its screenshot effect (true or false). That effect draws
# with OpenGL: KWin offers it only where it composites with OpenGL.
kw_wait_effects() {
    KW_SCREENSHOTS=
    kw_effects() {
        kill -0 "$KW_PID" 2>/dev/null || e2e_fail "KWin ended: $(tail -n 5 "$E2E_TMP/kwin.log")"
        local said
        said=$(kw_ask /Effects org.kde.kwin.Effects.isEffectSupported string:screenshot) || return 1
        KW_SCREENSHOTS=$(grep -o -w 'true\|false' <<<"$said") || e2e_fail "KWin's answer on its screenshot effect: '$said'"
    }
    e2e_until "KWin did not offer its effects on the session bus" kw_effects 30 kw_log
}

# Starts KWin on a virtual output of 1280x800, on a private system bus that
# allows everything (KWin asks it for logind otherwise) and a session bus for
# its services; its background (swaybg, in a colour nothing of the program's
# draws), kwinbus.py and fakeseat.
#
# Screenshots come from KWin's screenshot interface (org.kde.KWin.ScreenShot2)
# where KWin offers it, as KWin 5.27 does on its virtual output, where it
# composites with OpenGL on Mesa's software renderer. KWin 6 draws its
# virtual output with OpenGL only on a render node (/dev/dri/renderD*), with
# QPainter elsewhere, and then has no screenshot effect: KWin is started
# again with its output as a window of an X server of the output's size
# (Xvfb), whose pixels the screenshots are then taken of (KW_X11).
kw_start() {
    E2E_BUS_DIR=$WL_RUNTIME
    e2e_bus system
    KW_SYSTEM_BUS=$E2E_BUS
    e2e_bus session
    KW_SESSION_BUS=$E2E_BUS
    KW_X11=
    kw_kwin --virtual
    kw_wait_effects
    if [ "$KW_SCREENSHOTS" = false ]; then
        local drawn_by
        drawn_by=$(kw_ask /Compositor org.freedesktop.DBus.Properties.Get string:org.kde.kwin.Compositing \
            string:compositingType | awk '{ print $NF }')
        e2e_say "KWin offers no screenshot effect on its virtual output (${drawn_by:-unknown} compositing):" \
            "its output is a window of Xvfb instead"
        kill "$KW_PID"
        wait "$KW_PID" || true
        local pids=() pid
        for pid in "${E2E_PIDS[@]}"; do [ "$pid" = "$KW_PID" ] || pids+=("$pid"); done
        E2E_PIDS=("${pids[@]}")
        mv "$E2E_TMP/kwin.log" "$E2E_TMP/kwin-virtual.log"
        command -v Xvfb >/dev/null || e2e_fail "no Xvfb (Debian's xvfb), for KWin's output"
        Xvfb -displayfd 3 -screen 0 ${KW_WIDTH}x${KW_HEIGHT}x24 -nolisten tcp 3>"$E2E_TMP/x11-display" \
            2>"$E2E_TMP/xvfb.log" &
        E2E_PIDS+=($!)
        e2e_wait_file "$E2E_TMP/x11-display" "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")" 10
        KW_X11=:$(head -n1 "$E2E_TMP/x11-display")
        kw_kwin --x11-display "$KW_X11"
        kw_wait_effects
    else
        kw_services() {
            kill -0 "$KW_PID" 2>/dev/null || e2e_fail "KWin ended: $(tail -n 5 "$E2E_TMP/kwin.log")"
            local names
            names=$("${E2E_AS[@]}" dbus-send --bus="$KW_SESSION_BUS" --print-reply --dest=org.freedesktop.DBus / \
                org.freedesktop.DBus.ListNames 2>/dev/null) || return 1
            grep -q '"org.kde.KWin.ScreenShot2"' <<<"$names"
        }
        e2e_until "KWin did not offer its screenshot interface on the session bus" kw_services 30 kw_log
    fi
    [ -S "$WL_RUNTIME/$KW_DISPLAY" ] || e2e_fail "KWin has no socket $KW_DISPLAY"

    # kwinbus.py and fakeseat take their commands from pipes the test keeps open.
    mkfifo "$E2E_TMP/bus.in" "$E2E_TMP/seat.in"
    mkdir -m 700 "$WL_HOME/scripts"
    [ ${#E2E_AS[@]} -eq 0 ] || chown "$(stat -c %U:%G "$WL_HOME")" "$WL_HOME/scripts"
    "${E2E_AS[@]}" env DBUS_SESSION_BUS_ADDRESS="$KW_SESSION_BUS" "$E2E_PYTHON" "$kwinbus" "$WL_HOME/scripts" \
        <"$E2E_TMP/bus.in" >"$E2E_TMP/bus.out" 2>&1 &
    E2E_PIDS+=($!)
    exec 8>"$E2E_TMP/bus.in"
    "${E2E_AS[@]}" env WAYLAND_DISPLAY=$KW_DISPLAY "$fakeseat" <"$E2E_TMP/seat.in" >"$E2E_TMP/seat.out" 2>&1 &
    E2E_PIDS+=($!)
    exec 7>"$E2E_TMP/seat.in"
    e2e_wait_file "$E2E_TMP/bus.out" "kwinbus.py did not start"
    [ "$(head -n1 "$E2E_TMP/bus.out")" = ready ] || e2e_fail "kwinbus.py: $(cat "$E2E_TMP/bus.out")"
    e2e_wait_file "$E2E_TMP/seat.out" "fakeseat did not start"
    [ "$(head -n1 "$E2E_TMP/seat.out")" = ready ] || e2e_fail "fakeseat: $(cat "$E2E_TMP/seat.out")"

    "${E2E_AS[@]}" env WAYLAND_DISPLAY=$KW_DISPLAY swaybg -c "$WL_SWAY_BG" >"$E2E_TMP/swaybg.log" 2>&1 &
    E2E_PIDS+=($!)
    # The background is up once the whole output shows its colour.
    kw_background() {
        kw_shot "$E2E_TMP/desk.png" 0 0 $KW_WIDTH $KW_HEIGHT
        [ "$(convert "$E2E_TMP/desk.png" -alpha off -fill white +opaque "$WL_SWAY_BG" -fill black -opaque "$WL_SWAY_BG" \
            -format '%[fx:maxima]' info:)" = 0 ]
    }
    kw_seen() { echo "the output shows other colours in ($(e2e_box_of "$E2E_TMP/desk.png" "$WL_SWAY_BG"))"; }
    e2e_until "swaybg did not paint KWin's background" kw_background 30 kw_seen
    kw_move $((KW_WIDTH - 1)) $((KW_HEIGHT - 1))
}

# Asks kwinbus.py: kw_bus COMMAND ARGS...; prints the reply. (Often called
# in a command substitution: each reply file has a name of its own.)
kw_bus() {
    local command=$1 reply
    shift
    reply=$(mktemp -u "$WL_HOME/scripts/reply-XXXXXXXX")
    echo "$command $reply${*:+ $*}" >&8
    answered() { [ -e "$reply" ]; }
    bus_said() { tail -n 3 "$E2E_TMP/bus.out"; }
    e2e_until "kwinbus.py did not answer '$command $*'" answered 60 bus_said
    grep -q '^error:' "$reply" && e2e_fail "kwinbus.py, on '$command $*': $(cat "$reply")"
    cat "$reply"
    rm -f "$reply"
}

# KWin's windows, as kwinbus.py lists them (a table with its header).
kw_windows() { kw_bus windows; }
LANE_WINDOWS=kw_windows

# fakeseat's commands, as holdseat's (wl_seat): the pointer and keys.
kw_move() { wl_seat move "$1" "$2"; }
# Clicks at a point of the layout, then moves the pointer to the output's
# bottom right corner, out of the windows' way.
kw_click() {
    wl_seat click "$1" "$2"
    kw_move $((KW_WIDTH - 1)) $((KW_HEIGHT - 1))
}
# Presses keys by their Linux input codes: kw_keys 56 20 is Alt+T.
kw_keys() { wl_seat keys "$@"; }
# Types text on the US keymap that KWin uses, in one command of fakeseat's.
# shellcheck disable=SC2046 # one word per chord
kw_type() { wl_seat type $(wl_us_chords "$1"); }

# A screenshot of a rectangle of KWin's layout: kw_shot FILE X Y WIDTH HEIGHT.
# Through KWin's screenshot interface, or of the X server whose window is
# KWin's output, the whole of its screen.
kw_shot() {
    local file=$1
    shift
    if [ -n "$KW_X11" ]; then
        import -display "$KW_X11" -window root -crop "$3x$4+$1+$2" +repage "$file" \
            || e2e_fail "no screenshot of $* from $KW_X11"
        return
    fi
    # kwinbus.py writes it where the session's user may: its own folder.
    local raw
    raw=$(mktemp -u "$WL_HOME/scripts/shot-XXXXXXXX.ppm")
    kw_bus shot "$raw" "$@" >/dev/null
    convert "$raw" "$file" || e2e_fail "the screenshot of $* cannot be read"
    rm -f "$raw"
}
LANE_SHOT=kw_shot

# No pixel of the window's client area (the buffer KWin shows) shows the
# background through: kw_check_opaque ID WHAT NAME.
kw_check_opaque() {
    local id=$1 what=$2 name=$3 through
    e2e_settled_window_shot "$E2E_TMP/$name.png" "$id"
    e2e_keep "$E2E_TMP/$name.png" "$name.png"
    through=$(wl_see_through "$E2E_TMP/$name.png")
    [ "$through" -eq 0 ] || e2e_soft_fail "$what: $through pixels of its $(identify -format '%wx%h' "$E2E_TMP/$name.png")" \
        "show the desktop through"
}

kw_start
e2e_say "KWin, its background, kwinbus.py and fakeseat are up"

# ---------------------------------------------------------------- the test

e2e_launch "${E2E_AS[@]}" env WAYLAND_DISPLAY=$KW_DISPLAY "$WL_PROGRAM"
pid=$E2E_PID
alive() { e2e_alive "$pid" "$1"; }

# Checks the boxes KWin grants a window of the program and its design size:
# kw_check_window ID WHAT WIDTH HEIGHT TITLEBAR (1 if KWin draws one).
kw_check_window() {
    local id=$1 what=$2 width=$3 height=$4 titlebar=$5 line
    line=$(e2e_field "$id" 'fullscreen minimised minimisable maximisable closable resizable frame_width frame_height
        width height class')
    [ -n "$line" ] || e2e_fail "$what is not up; $(e2e_seen)"
    local full minimised minimisable maximisable closable resizable fw fh bw bh class
    IFS=$'\t' read -r full minimised minimisable maximisable closable resizable fw fh bw bh class <<<"$line"
    [ "$class" = org.zorblat.Zorblat ] || e2e_soft_fail "$what: KWin knows it as '$class', not the desktop entry's"
    [ "${bw}x$bh" = "${width}x$height" ] || e2e_soft_fail "$what: its client area is ${bw}x$bh, not ${width}x$height"
    local decorated=0
    [ "${fw}x$fh" != "${bw}x$bh" ] && decorated=1
    [ "$decorated" = "$titlebar" ] || e2e_soft_fail "$what: KWin's title bar (1) or none (0): $decorated, not $titlebar" \
        "(frame ${fw}x$fh, client area ${bw}x$bh)"
    [ "$titlebar" = 0 ] && return 0
    # Close and minimise boxes, no maximise box, not resizable: KWin takes
    # these from the program's fixed size. (It offers full screen all the
    # same: the program leaves it, below.)
    [ "$closable $maximisable $resizable" = "1 0 0" ] \
        || e2e_soft_fail "$what: close, maximise, resize granted: $closable $maximisable $resizable, not 1 0 0"
    [ "$minimisable" = 1 ] || e2e_soft_fail "$what: KWin gives it no minimise box (it gives every window one)"
    [ "$full $minimised" = "0 0" ] || e2e_soft_fail "$what: full screen, minimised: $full $minimised, not 0 0"
}

# --- the road
read -r splash _ <<<"$(e2e_wait_window Zorblat)"
kw_check_window "$splash" "the splash" 337 86 0
kw_check_opaque "$splash" "the splash" splash
# A click on its title, across the top: its middle, 15 pixels down.
read -r x y w _ <<<"$(e2e_field "$splash" 'x y width height')"
kw_click $((x + w / 2)) $((y + 15))
read -r box _ <<<"$(e2e_wait_window Zorblat "$splash")"
e2e_wait_gone "$splash" "the splash"
e2e_visible "$main_title" && e2e_fail "the main window appeared before the teaser box was answered"
e2e_wait_focused "$box" "the teaser box"
read -r bw bh <<<"$(e2e_field "$box" 'width height')"
kw_check_window "$box" "the teaser box" "$bw" "$bh" 1
kw_check_opaque "$box" "the teaser box" teaser
kw_keys $KEY_ENTER
read -r main _ <<<"$(e2e_wait_window "$main_title")"
e2e_wait_gone "$box" "the teaser box"
kw_check_window "$main" "the main window" 481 129 1
kw_check_opaque "$main" "the main window" main
if [ -n "${E2E_SHOTS:-}" ]; then
    # The whole window as the user sees it, KWin's title bar and its boxes too.
    # shellcheck disable=SC2046 # x y width height
    kw_shot "$E2E_TMP/main-frame.png" $(e2e_field "$main" 'frame_x frame_y frame_width frame_height')
    e2e_keep "$E2E_TMP/main-frame.png" main-frame.png
fi
e2e_wait_focused "$main" "the main window"
e2e_say "road: splash, teaser box (${bw}x$bh), main window"

# --- a fake error by Alt+T, with the critical icon the window starts with
message='Disk <b>full</b> & gone'
title='E2E Title [1]'
kw_type "$message" # into the message box, where the focus starts
kw_keys $KEY_LEFTSHIFT $KEY_TAB
kw_type "$title"
kw_keys $KEY_LEFTALT 20
read -r box _ <<<"$(e2e_wait_window "$title")"
e2e_wait_gone "$main" "the main window, with the fake error up,"
e2e_wait_focused "$box" "the fake error"
read -r bw bh <<<"$(e2e_field "$box" 'width height')"
kw_check_window "$box" "the fake error" "$bw" "$bh" 1
kw_check_opaque "$box" "the fake error" error
kw_keys $KEY_ENTER
read -r main _ <<<"$(e2e_wait_window "$main_title")"
e2e_wait_gone "$box" "the fake error"
alive "after the fake error"

# The same box as zorblat_showbox shows it: the typed text and title, the
# critical icon (16); the same pixels.
"${E2E_AS[@]}" env WAYLAND_DISPLAY=$KW_DISPLAY "$showbox" "$message" 16 "$title" \
    >"$E2E_TMP/showbox.out" 2>"$E2E_TMP/showbox.log" &
showbox_pid=$!
E2E_PIDS+=($showbox_pid)
read -r box _ <<<"$(e2e_wait_window "$title")"
e2e_wait_focused "$box" "showbox's box"
read -r sw sh <<<"$(e2e_field "$box" 'width height')"
kw_check_opaque "$box" "showbox's box" showbox
kw_keys $KEY_ENTER
e2e_wait_gone "$box" "showbox's box"
showbox_ended() { ! kill -0 "$showbox_pid" 2>/dev/null; }
e2e_until "zorblat_showbox did not end after its box was answered (its box is gone)" showbox_ended 15
wait "$showbox_pid" || e2e_fail "zorblat_showbox failed: $(cat "$E2E_TMP/showbox.log")"
e2e_check_quiet "$E2E_TMP/showbox.log"
[ "$(cat "$E2E_TMP/showbox.out")" = 1 ] || e2e_fail "Return on showbox's box answered $(cat "$E2E_TMP/showbox.out"), not OK (1)"
[ "${sw}x$sh" = "${bw}x$bh" ] || e2e_fail "the fake error is ${bw}x$bh, showbox's box ${sw}x$sh"
ae=$(compare -metric AE "$E2E_TMP/error.png" "$E2E_TMP/showbox.png" "$E2E_TMP/diff.png" 2>&1 || true)
if [ "$ae" != 0 ]; then
    e2e_keep "$E2E_TMP/error.png" error.png
    e2e_keep "$E2E_TMP/showbox.png" showbox.png
    e2e_keep "$E2E_TMP/diff.png" error-diff.png
    e2e_fail "the fake error: $ae pixels differ from the same box shown by zorblat_showbox"
fi
e2e_say "fake error by Alt+T: title, text and icon (as showbox's), focus, Return"

# --- what KWin may be asked for the main window. Each request is made by a
# KWin script that marks KWin's protocol log first; what KWin and the window
# then said to each other (kwinlog.py) shows how it was answered:
# - maximise and the quick tiles: KWin refuses them itself, as the program
#   told it the window has one size (its least and largest sizes are one):
#   KWin asks the window for nothing;
# - full screen: KWin asks for its output's size in full screen, the program
#   asks to leave full screen, and takes up KWin's next request: its own size
#   on KWin 5.27, 481x150 on KWin 6 (which asks for that whatever size the
#   window shows, its own included), which the program answers at its own;
# - another size: KWin asks for it (the frame's size less KWin's borders:
#   KWin 5.27's Breeze draws none at the sides, KWin 6's one pixel), the
#   program takes the request up and keeps its size.
# Each is waited for until the window has taken up KWin's last request; then
# the window is back as it was: frame, client area, painted.
e2e_wait_focused "$main" "the main window"
read -r fx fy fw fh <<<"$(e2e_field "$main" 'frame_x frame_y frame_width frame_height')"
exchange() { "$E2E_PYTHON" "$E2E_HERE/kwinlog.py" "$E2E_TMP/kwin.log" "$main_title" "zorblat-request $1" | tr '\n' ' '; }
requests=("maximise:w.setMaximize(true, true)" "quick tile left:workspace.slotWindowQuickTileLeft()"
    "quick tile top:workspace.slotWindowQuickTileTop()" "full screen:w.fullScreen = true"
    "another size:w.frameGeometry = {x: $fx, y: $fy, width: 800, height: 600}")
# The height KWin asks for on leaving full screen: the window's own on 5.27,
# 150 on KWin 6 (whatever the window shows).
kwin_version=$(dpkg-query -W -f='${Version}' kwin-wayland 2>/dev/null | sed 's/^[0-9]*://')
leave_height=129
[[ ${kwin_version%%.*} =~ ^[0-9]+$ ]] && [ "${kwin_version%%.*}" -ge 6 ] && leave_height=150
expected=('' '' '' "configure $KW_WIDTH $KW_HEIGHT [0-9]+ ack unset_fullscreen configure 481 $leave_height [0-9]+ ack "
    "configure $((800 - (fw - 481))) $((600 - (fh - 129))) [0-9]+ ack ")
for i in "${!requests[@]}"; do
    request=${requests[$i]} what=${requests[$i]%%:*}
    # The quick tiles act on the active window: the main window.
    kw_bus run "(function () { var w = win('$main'); print('zorblat-request $i'); workspace.activeClient = w;" \
        "${request#*:}; return 0; })()" >/dev/null
    if [ -n "${expected[$i]}" ]; then
        answered() { [[ $(exchange "$i") =~ ^${expected[$i]}$ ]]; }
        said() { echo "KWin and the window said: '$(exchange "$i")'"; }
        e2e_until "KWin asked for $what: not answered as '${expected[$i]}'" answered 30 said
    fi
    alive "when KWin was asked for $what"
    e2e_say "KWin asked for $what: '$(exchange "$i")'"
done
# Requests KWin refused itself: it asked the window for nothing then, nor
# later (a late question would show before the next request's mark).
for i in "${!requests[@]}"; do
    [ -n "${expected[$i]}" ] || [ -z "$(exchange "$i")" ] \
        || e2e_soft_fail "KWin asked for ${requests[$i]%%:*}: KWin and the window said '$(exchange "$i")'"
done
# The window has taken up KWin's last request: KWin shows it as it was.
as_before() { [ "$(e2e_field "$main" 'fullscreen frame_x frame_y frame_width frame_height' | tr '\t' ' ')" = "0 $fx $fy $fw $fh" ]; }
seen_main() { echo "the main window is (full screen, frame) $(e2e_field "$main" 'fullscreen frame_x frame_y frame_width frame_height')"; }
e2e_until "the main window is not back as it was ($fx $fy $fw $fh) after the requests" as_before 30 seen_main
kw_check_window "$main" "the main window after the requests" 481 129 1
kw_check_opaque "$main" "the main window after the requests" main-after

# --- closing by the compositor, as the close box would: a fake error goes and
# the main window comes back
kw_keys $KEY_LEFTALT 20
read -r box _ <<<"$(e2e_wait_window "$title")"
e2e_wait_gone "$main" "the main window, with the fake error up,"
kw_bus run "win('$box').closeWindow()" >/dev/null
read -r main _ <<<"$(e2e_wait_window "$main_title")"
e2e_wait_gone "$box" "the fake error KWin closed"
alive "when KWin closed a fake error"
e2e_say "fake error closed by KWin: the main window is back"

# The main window, the last one up, ends the program.
kw_bus run "win('$main').closeWindow()" >/dev/null
e2e_wait_gone "$main" "the main window KWin closed"
program_ended() { ! kill -0 "$pid" 2>/dev/null; }
if ! e2e_within 15 program_ended; then
    wl_dump_program
    e2e_fail "the program did not end within 15 s after KWin closed its last window"
fi
status=0
wait "$pid" || status=$?
[ "$status" -eq 0 ] || e2e_fail "the program ended with status $status: $(cat "$E2E_LOG")"
e2e_check_quiet
e2e_finish kwin
