# Shared set-up of the Wayland end-to-end tests: a headless sway started by
# the test, and weston nested in it as a window of sway, torn down when the
# test exits. Source it from a test script (it sources session.sh, and so
# the harness, lane.sh: windows are read from sway's table, wl_windows,
# until a lane reads another compositor's).
#
# sway draws its windows' title bars, as KDE does; weston leaves them to the
# program, as GNOME does. Input goes through sway's seat, which holdseat
# (tests/e2e/wayland/holdseat.cpp) gives a pointer and a keyboard: clicks
# through sway's seat commands, every key and text through holdseat's one
# keyboard. Screenshots are taken of sway's output with grim, so a
# window on weston is seen as it shows inside weston's window.
#
# sway refuses to run as root: run as root (as CI does), the compositors and
# the program run as an unprivileged user (nobody) through setpriv, with a
# private XDG_RUNTIME_DIR; the test's own tools (swaymsg, grim, holdseat) stay
# root, which may use the compositors' sockets. The program, the files beside
# it and anything else the user runs are copied to a folder the user can read
# (the build tree may lie in root's home).
source "$(dirname "${BASH_SOURCE[0]}")/session.sh"

# Colours that nothing of the program's draws: sway's background, and weston's.
WL_SWAY_BG='#ff00ff'
WL_WESTON_BG='#00ffff'

# Copies programs for the user to run: wl_prepare PROGRAM... Sets WL_PROGRAM to
# the copy of the first, WL_COPIES to all of them (in order), and the session's
# user, folders and environment.
wl_prepare() {
    chmod 711 "$E2E_TMP"
    WL_LANE=$E2E_TMP/lane
    WL_RUNTIME=$E2E_TMP/runtime
    WL_HOME=$E2E_TMP/home
    mkdir -p "$WL_LANE" "$WL_HOME/cache" "$WL_HOME/config" "$WL_HOME/data"
    mkdir -m 700 "$WL_RUNTIME"
    E2E_AS=()
    if [ "$(id -u)" -eq 0 ]; then
        local user=nobody group
        group=$(id -gn "$user")
        chown -R "$user:$group" "$WL_RUNTIME" "$WL_HOME"
        E2E_AS=(setpriv --reuid="$user" --regid="$group" --clear-groups --)
    fi
    WL_COPIES=()
    local program copy
    for program in "$@"; do
        copy=$WL_LANE/$(basename "$program")
        cp "$program" "$copy"
        chmod 755 "$copy"
        WL_COPIES+=("$copy")
    done
    WL_PROGRAM=${WL_COPIES[0]}
    [ -f "$(dirname "$1")/credits.txt" ] && cp "$(dirname "$1")/credits.txt" "$WL_LANE/"
    chmod -R a+rX "$WL_LANE"
    "${E2E_AS[@]}" test -x "$WL_PROGRAM" \
        || e2e_fail "the session's user cannot run $WL_PROGRAM (is ${TMPDIR:-/tmp} open to it?)"

    # What the user's processes see: the private runtime folder and home, no
    # X display (the program must not fall back to X), no desktop settings,
    # no icon theme (the boxes show the program's own pictures, which the
    # tests know) and no session bus (Qt would start one of its own and leave
    # it running).
    export XDG_RUNTIME_DIR=$WL_RUNTIME HOME=$WL_HOME XDG_CACHE_HOME=$WL_HOME/cache \
        XDG_CONFIG_HOME=$WL_HOME/config XDG_DATA_HOME=$WL_HOME/data XDG_DATA_DIRS=$WL_HOME/data
    export DBUS_SESSION_BUS_ADDRESS=disabled: QT_QPA_PLATFORM=wayland XDG_SESSION_TYPE=wayland
    unset DISPLAY WAYLAND_DISPLAY XDG_CURRENT_DESKTOP KDE_SESSION_VERSION DESKTOP_SESSION QT_QPA_PLATFORMTHEME \
        QT_SCALE_FACTOR QT_SCREEN_SCALE_FACTORS QT_WAYLAND_DISABLE_WINDOWDECORATION
    # In the sanitizer build the program unwinds every allocation's stack in
    # full: the leaks of Qt's Wayland plugin, suppressed by its functions'
    # names, show only libwayland-client's frames otherwise.
    [ -n "${ASAN_OPTIONS:-}" ] && export ASAN_OPTIONS=$ASAN_OPTIONS:fast_unwind_on_malloc=0
    # The sanitizer build reads its suppressions from the source tree, which
    # the user may not be able to read: they go beside the program.
    if [[ ${LSAN_OPTIONS:-} =~ suppressions=([^:]*) ]] && [ -f "${BASH_REMATCH[1]}" ]; then
        cp "${BASH_REMATCH[1]}" "$WL_LANE/lsan.supp"
        chmod 644 "$WL_LANE/lsan.supp"
        LSAN_OPTIONS=${LSAN_OPTIONS/suppressions=${BASH_REMATCH[1]}/suppressions=$WL_LANE/lsan.supp}
        export LSAN_OPTIONS
    fi
}

# Starts sway on a headless output of WIDTHxHEIGHT (1280x800) at a scale (1),
# and holdseat; any further arguments are lines of sway's configuration.
# Exports SWAYSOCK and WAYLAND_DISPLAY (sway's) for the test's tools.
wl_start_sway() {
    local size=${1:-1280x800} scale=${2:-1} holdseat=$WL_HOLDSEAT line
    shift 2 || shift $#
    [ -x "$holdseat" ] || e2e_fail "no holdseat program (WL_HOLDSEAT): '$holdseat'"
    {
        echo "xwayland disable"
        echo "output * resolution $size scale $scale bg $WL_SWAY_BG solid_color"
        echo "default_border normal"
        echo "focus_follows_mouse no"
        echo "mouse_warping none"
        for line in "$@"; do echo "$line"; done
    } >"$WL_LANE/sway.conf"
    chmod 644 "$WL_LANE/sway.conf"
    WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman \
        "${E2E_AS[@]}" sway --config "$WL_LANE/sway.conf" >"$E2E_TMP/sway.log" 2>&1 &
    E2E_PIDS+=($!)
    WL_SWAY_PID=$!
    local deadline=$((SECONDS + 30)) socket
    until socket=$(compgen -G "$WL_RUNTIME/sway-ipc.*.sock") && compgen -G "$WL_RUNTIME/wayland-*.lock" >/dev/null \
        && SWAYSOCK=$socket swaymsg -t get_outputs >/dev/null 2>&1; do
        kill -0 "$WL_SWAY_PID" 2>/dev/null || e2e_fail "sway did not start: $(tail -n 5 "$E2E_TMP/sway.log")"
        [ $SECONDS -lt $deadline ] || e2e_fail "sway did not answer: $(tail -n 5 "$E2E_TMP/sway.log")"
        sleep 0.1
    done
    export SWAYSOCK=$socket
    WL_SWAY_DISPLAY=$(basename "$(compgen -G "$WL_RUNTIME/wayland-*.lock" | head -n1)" .lock)
    export WAYLAND_DISPLAY=$WL_SWAY_DISPLAY

    # holdseat takes its commands from a pipe the test keeps open.
    mkfifo "$E2E_TMP/seat.in"
    "$holdseat" <"$E2E_TMP/seat.in" >"$E2E_TMP/seat.out" 2>&1 &
    E2E_PIDS+=($!)
    exec 7>"$E2E_TMP/seat.in"
    e2e_wait_file "$E2E_TMP/seat.out" "holdseat did not start"
    [ "$(head -n1 "$E2E_TMP/seat.out")" = ready ] || e2e_fail "holdseat: $(cat "$E2E_TMP/seat.out")"
    wl_park
}

# sway's windows, as wltree.py lists them (a table with its header).
wl_windows() {
    local tree
    tree=$(mktemp "$E2E_TMP/tree-XXXXXX")
    swaymsg -t get_tree >"$tree" || e2e_fail "sway does not answer"
    "$E2E_PYTHON" "$E2E_HERE/wltree.py" windows "$tree"
    rm -f "$tree"
}
LANE_WINDOWS=wl_windows
LANE_SHOT=wl_shot
# A window's picture is of its client area in the layout (e2e_window_shot).
LANE_WINDOW_SHOT=

# Starts listening to sway's window events (wl_events lists them). sway
# answers a subscription with nothing until an event comes: the window with
# this id is marked, and unmarked, to see the first ones arrive.
wl_listen() {
    # (stdbuf: each event is written out as it comes, not when a buffer fills)
    stdbuf -o0 swaymsg -r -m -t subscribe '["window"]' >"$E2E_TMP/events.json" 2>&1 &
    E2E_PIDS+=($!)
    local deadline=$((SECONDS + 30)) marks=0
    until wl_events | e2e_pick change | grep -q "^mark"; do
        swaymsg -q "[con_id=$1] mark --add zorblat-listens, unmark zorblat-listens"
        marks=$((marks + 1))
        [ $SECONDS -lt $deadline ] || e2e_fail "no window event of sway's came: $(head -c 300 "$E2E_TMP/events.json")"
        sleep 0.1
    done
    # Each mark after the first was made before sway had taken the subscription.
    [ "$marks" -le 1 ] || e2e_say "sway's window events came after $marks marks (the subscription was not live yet)"
}

# sway's window events since wl_listen, as wltree.py lists them.
wl_events() { "$E2E_PYTHON" "$E2E_HERE/wltree.py" events "$E2E_TMP/events.json"; }

# Moves sway's pointer to a point of the layout (logical pixels) and clicks
# there with the left button, then parks it.
wl_click() {
    swaymsg -q seat - cursor set "$1" "$2" || e2e_fail "sway did not move the pointer"
    swaymsg -q seat - cursor press button1
    swaymsg -q seat - cursor release button1
    wl_park
}

# Clicks once at a point (as wl_click) and waits until `$1` (a command) says
# the click was heard. `$3` is a command that prints the point, "x y": a
# window just mapped may still be placed anew, so the click waits until the
# window has stayed in one place a moment (asking the compositor again and
# again). A click that is not heard within the lane's timeout is a fault of
# the program, not of a slow machine: the test fails, saying where the
# windows, the seat and the program's threads are.
wl_click_heard() {
    local heard=$1 what=$2 where=$3 point settled deadline
    point=$($where)
    deadline=$((SECONDS + 5))
    while [ $SECONDS -lt $deadline ]; do
        sleep 0.3
        settled=$($where)
        [ "$settled" = "$point" ] && break
        point=$settled
    done
    # shellcheck disable=SC2086 # two coordinates
    wl_click $point
    e2e_within "${E2E_TIMEOUT:-30}" "$heard" && return 0
    wl_stuck "the click on $what at ($point)"
}

# Presses a key (Return unless given) once and waits until `$1` (a command)
# says the box it answers is gone; fails as wl_click_heard does.
wl_answer() {
    local gone=$1 what=$2 key=${3:-Return}
    wl_key "$key"
    e2e_within "${E2E_TIMEOUT:-30}" "$gone" && return 0
    wl_stuck "$key on $what"
}

# Fails because `$1` was not heard, saying where the windows, the seat and
# the program's threads are.
wl_stuck() {
    e2e_say "$1 was not heard"
    e2e_say "the windows: $(wl_windows | e2e_pick 'id focused x y width height title' | tr '\t\n' ' ;')"
    e2e_say "the seat: $(swaymsg -t get_seats -r | tr -s ' \n' ' ' | cut -c1-600)"
    wl_dump_program
    e2e_fail "$1 was not heard"
}

# Where the program is, thread by thread, when it did not answer (with gdb,
# where the machine has it).
wl_dump_program() {
    command -v gdb >/dev/null || return 0
    kill -0 "${E2E_PID:-0}" 2>/dev/null || return 0
    timeout 60 gdb -q -batch -p "$E2E_PID" -ex "thread apply all bt 25" 2>/dev/null \
        | grep -E '^(Thread|#)' | cut -c1-200 | head -n 120 || true
}

# Moves the pointer out of the way of the windows and of screenshots: to
# weston's panel where weston runs, else to the layout's bottom right corner.
wl_park() {
    if [ -n "${WL_WESTON_PARK:-}" ]; then
        # shellcheck disable=SC2086 # two coordinates
        swaymsg -q seat - cursor set $WL_WESTON_PARK
    else
        swaymsg -q seat - cursor set 100000 100000
    fi
}

# Sends one command to the seat (holdseat, tests/e2e/wayland/holdseat.cpp, or
# on KWin fakeseat, which answer alike) and waits
# until the compositor has taken its keys: every key of the session goes
# through holdseat's one keyboard, which the program takes up once.
wl_seat() {
    local before refused command="$*"
    before=$(grep -c '^done$' "$E2E_TMP/seat.out" || true)
    refused=$(grep -c 'not understood' "$E2E_TMP/seat.out" || true)
    printf '%s\n' "$command" >&7
    seat_done() {
        [ "$(grep -c 'not understood' "$E2E_TMP/seat.out" || true)" -eq "$refused" ] \
            || e2e_fail "the seat does not understand '$command'"
        [ "$(grep -c '^done$' "$E2E_TMP/seat.out" || true)" -gt "$before" ]
    }
    seat_said() { tail -n 3 "$E2E_TMP/seat.out"; }
    e2e_until "the seat did not send '$command'" seat_done 15 seat_said
}

# Types text (printable ASCII), or presses a key with modifiers: wl_key alt t,
# wl_key Return, wl_key shift Tab (names as holdseat knows them).
wl_type() { wl_seat type "$1"; }
wl_key() { wl_seat key "$@"; }

# Presses keys by their Linux input codes, for the compositor's own
# shortcuts: wl_codes 125 42 50 (Super+Shift+M).
wl_codes() { wl_seat keys "$@"; }

# A screenshot of a rectangle of the layout: wl_shot FILE X Y WIDTH HEIGHT
# (logical pixels; the picture has the output's device pixels).
wl_shot() {
    local file=$1
    grim -g "$2,$3 $4x$5" "$file" || e2e_fail "grim could not take $4x$5 at $2,$3"
}

# Pixels of a picture in a compositor's background colour, exactly: where the
# desktop shows through a window.
wl_see_through() {
    local colour total=0 count
    for colour in "$WL_SWAY_BG" "$WL_WESTON_BG"; do
        count=$(convert "$1" -alpha off -fill black +opaque "$colour" -fill white -opaque "$colour" \
            -format '%[fx:int(mean*w*h+0.5)]' info:)
        total=$((total + count))
    done
    echo "$total"
}

# Starts the program (or another copy, "$@") as the session's user on a
# compositor: WL_ON=weston for weston, else sway. Like e2e_launch.
wl_launch() {
    local display=$WL_SWAY_DISPLAY
    [ "${WL_ON:-sway}" = weston ] && display=$WL_WESTON_DISPLAY
    e2e_launch "${E2E_AS[@]}" env WAYLAND_DISPLAY="$display" "$@"
}

# Waits for the program to end by itself with status 0 (e2e_expect_clean_exit)
# and checks that it said nothing.
wl_expect_clean_exit() {
    e2e_expect_clean_exit "$1"
    e2e_check_quiet
}

# ---------------------------------------------------------------- weston

# Starts weston nested in sway, as a window at the layout's top left, with a
# panel at its bottom (where the pointer is parked) and its own background.
# Must come before any key: weston takes up sway's keyboard as it starts,
# and sway offers none while the last keyboard used has gone.
# Sets WL_WESTON_DISPLAY, WL_WESTON_LOG (its protocol log), WL_WESTON_X/Y (the
# origin of weston's output in sway's layout) and WL_DESK (x y width height of
# weston's desktop, in weston's coordinates: the output less the panel).
wl_start_weston() {
    local width=${1:-1024} height=${2:-700} w window
    cat >"$WL_LANE/weston.ini" <<INI
[core]
idle-time=0

[shell]
background-color=0xff${WL_WESTON_BG#\#}
panel-position=bottom
clock-format=none
locking=false
animation=none
close-animation=none
startup-animation=none
focus-animation=none

[input-method]
path=
INI
    chmod 644 "$WL_LANE/weston.ini"
    WL_WESTON_DISPLAY=weston-lane
    WL_WESTON_LOG=$WL_HOME/weston.log
    "${E2E_AS[@]}" env WAYLAND_DISPLAY="$WL_SWAY_DISPLAY" weston --backend=wayland-backend.so --use-pixman --debug \
        --width="$width" --height="$height" --socket="$WL_WESTON_DISPLAY" --config="$WL_LANE/weston.ini" \
        --log="$WL_WESTON_LOG" --logger-scopes=log,proto >"$E2E_TMP/weston.out" 2>&1 &
    E2E_PIDS+=($!)
    WL_WESTON_PID=$!
    # weston's window floats at the layout's top left, without sway's border.
    read -r window _ <<<"$(e2e_wait_window "Weston Compositor - wayland0")"
    swaymsg -q "[con_id=$window] floating enable, border none, move position 0 0"
    # weston is up once sway has its window at the top left and its desktop
    # shows its background colour above the panel (the whole width, less than
    # the whole height), the same in two screenshots in a row.
    local deadline=$((SECONDS + 30)) box= previous=
    while :; do
        kill -0 "$WL_WESTON_PID" 2>/dev/null \
            || e2e_fail "weston ended: $(cat "$E2E_TMP/weston.out"; grep -v '\[proto\]' "$WL_WESTON_LOG" | tail -n 5)"
        box=
        if [ "$(e2e_field "$window" 'x y')" = $'0\t0' ] && grim "$E2E_TMP/weston.png" 2>/dev/null; then
            box=$(e2e_box_of "$E2E_TMP/weston.png" "$WL_WESTON_BG" only)
            read -r WL_WESTON_X WL_WESTON_Y w WL_DESK_HEIGHT <<<"$box"
            [ "$box" = "$previous" ] && [ "$w" = "$width" ] && [ "$WL_DESK_HEIGHT" -lt "$height" ] \
                && [ "$WL_DESK_HEIGHT" -gt $((height - 80)) ] && break
        fi
        previous=$box
        [ $SECONDS -lt $deadline ] || e2e_fail "weston's desktop did not show (found: $box); sway has: $(wl_windows | e2e_pick title | tr '\n' ';')"
        sleep 0.2
    done
    WL_DESK="0 0 $width $WL_DESK_HEIGHT"
    # The pointer rests on the panel, at its right end: no window goes there.
    WL_WESTON_PARK="$((WL_WESTON_X + width - 4)) $((WL_WESTON_Y + height - 4))"
    wl_park
}

# weston's scene graph: where it shows each window, and whether its output
# has a frame still to paint (weston-debug, which weston --debug answers).
wl_weston_scene() {
    WAYLAND_DISPLAY=$WL_WESTON_DISPLAY weston-debug scene-graph 2>&1 || e2e_fail "weston-debug: no scene graph"
}

# The program's windows that are up on weston, and where weston shows them
# (wltree.py weston: a table with its header).
wl_weston_windows() {
    local scene
    scene=$(mktemp "$E2E_TMP/scene-XXXXXX")
    wl_weston_scene >"$scene"
    "$E2E_PYTHON" "$E2E_HERE/wltree.py" weston "$WL_WESTON_LOG" "$scene" "$WL_WESTON_X" "$WL_WESTON_Y"
    rm -f "$scene"
}

# Waits until the program's windows on weston are exactly those titled as
# given (in any order).
wl_weston_wait() {
    local want
    want=$(printf '%s\n' "$@" | sort)
    exactly() { [ "$(wl_weston_windows | e2e_pick title | sed '/^$/d' | sort)" = "$want" ]; }
    e2e_until "on weston: not exactly the windows '$*'" exactly "${E2E_TIMEOUT:-30}" e2e_seen
}

# Where weston shows the window with this title, as "x y width height" in
# sway's layout, once weston shows the frame that made the window's latest
# state its own and has painted all it was given: weston's own scene graph,
# not a picture (a caret blinks, and under load no two pictures agree).
wl_weston_box() {
    local title=$1 found
    shown() {
        found=$(wl_weston_windows | e2e_pick 'x y width height' title="$title" pending=0 x!~-)
        found=${found%%$'\n'*}
        [ -n "$found" ] && wl_weston_scene | grep -q 'repaint status: no repaint'
    }
    e2e_until "weston shows no window '$title' at rest" shown "${E2E_TIMEOUT:-30}" e2e_seen
    echo "${found//$'\t'/ }"
}

# ---------------------------------------------------------------- verdicts

# Linux input codes of the keys the lanes press by code.
KEY_TAB=15
KEY_ENTER=28
KEY_LEFTSHIFT=42
KEY_LEFTALT=56

# The Linux input codes that type TEXT on the US keymap, one word per key:
# a code, or shift's code, "+", and the code. Fails naming the first
# character that has no key.
wl_us_chords() {
    local text=$1 i char chords=()
    local plain='1234567890-=qwertyuiop[]asdfghjkl;'"'"'`\zxcvbnm,./' shifted='!@#$%^&*()_+QWERTYUIOP{}ASDFGHJKL:"~|ZXCVBNM<>?'
    local -a codes=(2 3 4 5 6 7 8 9 10 11 12 13 16 17 18 19 20 21 22 23 24 25 26 27 30 31 32 33 34 35 36 37 38 39 40 41
        43 44 45 46 47 48 49 50 51 52 53)
    for ((i = 0; i < ${#text}; i++)); do
        char=${text:i:1}
        if [ "$char" = ' ' ]; then
            chords+=(57)
            continue
        fi
        local rest=${plain%%"$char"*}
        if [ "$rest" != "$plain" ]; then
            chords+=("${codes[${#rest}]}")
        else
            rest=${shifted%%"$char"*}
            [ "$rest" != "$shifted" ] || e2e_fail "no key on the US keymap types '$char' (of '$text')"
            chords+=("42+${codes[${#rest}]}")
        fi
    done
    echo "${chords[*]}"
}
