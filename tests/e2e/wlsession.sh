# Shared set-up of the Wayland end-to-end tests: a headless sway started by
# the test, and weston nested in it as a window of sway, torn down when the
# test exits. Source it from a test script (it sources session.sh, whose
# temporary folder, process list, launch and failure helpers it shares).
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

WL_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# Debian's python3 where there is one: it starts far sooner than a shim.
WL_PYTHON=python3
[ -x /usr/bin/python3 ] && WL_PYTHON=/usr/bin/python3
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
    WL_AS=()
    if [ "$(id -u)" -eq 0 ]; then
        local user=nobody group
        group=$(id -gn "$user")
        chown -R "$user:$group" "$WL_RUNTIME" "$WL_HOME"
        WL_AS=(setpriv --reuid="$user" --regid="$group" --clear-groups --)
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
    "${WL_AS[@]}" test -x "$WL_PROGRAM" \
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

# Waits until the file exists and is not empty; fails with $2 after $3 s.
wl_wait_file() {
    local file=$1 what=$2 deadline=$((SECONDS + ${3:-30}))
    until [ -s "$file" ]; do
        [ $SECONDS -lt $deadline ] || e2e_fail "$what"
        sleep 0.1
    done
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
        "${WL_AS[@]}" sway --config "$WL_LANE/sway.conf" >"$E2E_TMP/sway.log" 2>&1 &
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
    wl_wait_file "$E2E_TMP/seat.out" "holdseat did not start"
    [ "$(head -n1 "$E2E_TMP/seat.out")" = ready ] || e2e_fail "holdseat: $(cat "$E2E_TMP/seat.out")"
    wl_park
}

# sway's windows, as wltree.py lists them.
wl_windows() {
    swaymsg -t get_tree >"$E2E_TMP/tree.json" || e2e_fail "sway does not answer"
    "$WL_PYTHON" "$WL_HERE/wltree.py" windows "$E2E_TMP/tree.json"
}

# Starts listening to sway's window events (wl_events lists them). sway
# answers a subscription with nothing until an event comes: the window with
# this id is marked, and unmarked, to see the first ones arrive.
wl_listen() {
    # (stdbuf: each event is written out as it comes, not when a buffer fills)
    stdbuf -o0 swaymsg -r -m -t subscribe '["window"]' >"$E2E_TMP/events.json" 2>&1 &
    E2E_PIDS+=($!)
    local deadline=$((SECONDS + 30)) marks=0
    until wl_events | grep -q "^mark"; do
        swaymsg -q "[con_id=$1] mark --add zorblat-listens, unmark zorblat-listens"
        marks=$((marks + 1))
        [ $SECONDS -lt $deadline ] || e2e_fail "no window event of sway's came: $(head -c 300 "$E2E_TMP/events.json")"
        sleep 0.1
    done
    # Each mark after the first was made before sway had taken the subscription.
    [ "$marks" -le 1 ] || wl_say "sway's window events came after $marks marks (the subscription was not live yet)"
}

# sway's window events since wl_listen, as wltree.py lists them.
wl_events() { "$WL_PYTHON" "$WL_HERE/wltree.py" events "$E2E_TMP/events.json"; }

# Waits for a window of sway with exactly this title, other than the ones
# given (by id); prints "id x y width height" of its client area.
wl_wait_window() {
    local title=$1 timeout=${WL_TIMEOUT:-30} id focused fullscreen x y w h name
    shift
    local deadline=$((SECONDS + timeout))
    while :; do
        while IFS=$'\t' read -r id focused fullscreen x y w h _ _ _ _ name; do
            [ "$name" = "$title" ] || continue
            case " $* " in *" $id "*) continue ;; esac
            echo "$id $x $y $w $h"
            return 0
        done < <(wl_windows)
        [ $SECONDS -lt $deadline ] || e2e_fail "no window '$title'; there are: $(wl_windows | cut -f1,4-7,10- | tr '\t\n' ' ;')"
        sleep 0.1
    done
}

# One field of the window with this id: focused, fullscreen, x, y, width,
# height (the client area), surface_width, surface_height, border, app_id,
# title. Empty if there is no such window.
wl_field() {
    local id=$1 field=$2 column
    case $field in
        focused) column=2 ;; fullscreen) column=3 ;; x) column=4 ;; y) column=5 ;; width) column=6 ;;
        height) column=7 ;; surface_width) column=8 ;; surface_height) column=9 ;; border) column=10 ;;
        app_id) column=11 ;; title) column=12 ;;
        *) e2e_fail "wl_field: no field $field" ;;
    esac
    wl_windows | awk -F'\t' -v id="$id" -v c="$column" '$1 == id { print $c }'
}

# True when a window of sway has exactly this title.
wl_visible() { wl_windows | cut -f12 | grep -qxF -- "$1"; }

# Waits until no window of sway has this title.
wl_wait_gone() {
    local title=$1 timeout=${2:-30}
    local deadline=$((SECONDS + timeout))
    while wl_visible "$title"; do
        [ $SECONDS -lt $deadline ] || return 1
        sleep 0.1
    done
}

# Waits until the window with this id has the keyboard focus; fails saying
# which window has it instead.
wl_wait_focused() {
    local id=$1 what=$2 deadline=$((SECONDS + 30))
    until [ "$(wl_field "$id" focused)" = 1 ]; do
        [ $SECONDS -lt $deadline ] || e2e_fail "$what does not have the focus; focused: $(wl_windows |
            awk -F'\t' '$2 == 1 { print $12 }')"
        sleep 0.1
    done
}

# Moves sway's pointer to a point of the layout (logical pixels) and clicks
# there with the left button, then parks it.
wl_click() {
    swaymsg -q seat - cursor set "$1" "$2" || e2e_fail "sway did not move the pointer"
    swaymsg -q seat - cursor press button1
    swaymsg -q seat - cursor release button1
    wl_park
}

# True once `$2` (a command) is, within `$1` seconds.
wl_within() {
    local deadline=$((SECONDS + $1))
    while [ $SECONDS -lt $deadline ]; do
        $2 && return 0
        sleep 0.1
    done
    return 1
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
    wl_within "${WL_TIMEOUT:-30}" "$heard" && return 0
    wl_stuck "the click on $what at ($point)"
}

# Presses a key (Return unless given) once and waits until `$1` (a command)
# says the box it answers is gone; fails as wl_click_heard does.
wl_answer() {
    local gone=$1 what=$2 key=${3:-Return}
    wl_key "$key"
    wl_within "${WL_TIMEOUT:-30}" "$gone" && return 0
    wl_stuck "$key on $what"
}

# Fails because `$1` was not heard, saying where the windows, the seat and
# the program's threads are.
wl_stuck() {
    wl_say "$1 was not heard"
    wl_say "the windows: $(wl_windows | cut -f1-7,12 | tr '\t\n' ' ;')"
    wl_say "the seat: $(swaymsg -t get_seats -r | tr -s ' \n' ' ' | cut -c1-600)"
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

# Sends one command to holdseat (tests/e2e/wayland/holdseat.cpp) and waits
# until the compositor has taken its keys: every key of the session goes
# through holdseat's one keyboard, which the program takes up once.
wl_seat() {
    local before refused
    before=$(grep -c '^done$' "$E2E_TMP/seat.out" || true)
    refused=$(grep -c 'not understood' "$E2E_TMP/seat.out" || true)
    printf '%s\n' "$*" >&7
    local deadline=$((SECONDS + 15))
    until [ "$(grep -c '^done$' "$E2E_TMP/seat.out" || true)" -gt "$before" ]; do
        [ "$(grep -c 'not understood' "$E2E_TMP/seat.out" || true)" -eq "$refused" ] \
            || e2e_fail "holdseat does not understand '$*'"
        [ $SECONDS -lt $deadline ] || e2e_fail "holdseat did not send '$*': $(tail -n 3 "$E2E_TMP/seat.out")"
        sleep 0.05
    done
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

# Takes a screenshot once two in a row agree (the window has painted):
# wl_settled_shot FILE X Y WIDTH HEIGHT.
wl_settled_shot() {
    local file=$1 deadline=$((SECONDS + 15))
    shift
    sleep 0.2
    wl_shot "$file.prev.png" "$@"
    while :; do
        sleep 0.2
        wl_shot "$file" "$@"
        [ "$(compare -metric AE "$file" "$file.prev.png" null: 2>&1)" = 0 ] && break
        [ $SECONDS -lt $deadline ] || e2e_fail "the picture at $* does not settle"
        mv "$file" "$file.prev.png"
    done
    rm -f "$file.prev.png"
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

# Says how far the test has come, with the seconds since it started.
wl_say() { echo "[${SECONDS}s] $*"; }

# Starts the program (or another copy, "$@") as the session's user on a
# compositor: WL_ON=weston for weston, else sway. Like e2e_launch.
wl_launch() {
    local display=$WL_SWAY_DISPLAY
    [ "${WL_ON:-sway}" = weston ] && display=$WL_WESTON_DISPLAY
    e2e_launch "${WL_AS[@]}" env WAYLAND_DISPLAY="$display" "$@"
}

# Fails, with its exit status and output, if the program (pid $1) has ended;
# $2 says when.
wl_alive() {
    kill -0 "$1" 2>/dev/null && return 0
    local status=0
    wait "$1" || status=$?
    e2e_fail "the program ended $2, with status $status: $(cat "$E2E_LOG")"
}

# Fails if the program said anything on its output (a warning, a sanitizer's
# report, Qt's complaints about the compositor).
wl_check_quiet() {
    local said
    said=$(cat "${1:-$E2E_LOG}")
    [ -z "$said" ] || e2e_fail "the program said (${1:-$E2E_LOG}): $said"
}

# Waits for the program to end by itself with status 0 (e2e_expect_clean_exit)
# and checks that it said nothing.
wl_expect_clean_exit() {
    e2e_expect_clean_exit "$1"
    wl_check_quiet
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
    "${WL_AS[@]}" env WAYLAND_DISPLAY="$WL_SWAY_DISPLAY" weston --backend=wayland-backend.so --use-pixman \
        --width="$width" --height="$height" --socket="$WL_WESTON_DISPLAY" --config="$WL_LANE/weston.ini" \
        --log="$WL_WESTON_LOG" --logger-scopes=log,proto >"$E2E_TMP/weston.out" 2>&1 &
    E2E_PIDS+=($!)
    WL_WESTON_PID=$!
    # weston's window floats at the layout's top left, without sway's border.
    read -r window _ <<<"$(wl_wait_window "Weston Compositor - wayland0")"
    swaymsg -q "[con_id=$window] floating enable, border none, move position 0 0"
    # weston is up once sway has its window at the top left and its desktop
    # shows its background colour above the panel (the whole width, less than
    # the whole height), the same in two screenshots in a row.
    local deadline=$((SECONDS + 30)) box= previous=
    while :; do
        kill -0 "$WL_WESTON_PID" 2>/dev/null \
            || e2e_fail "weston ended: $(cat "$E2E_TMP/weston.out"; grep -v '\[proto\]' "$WL_WESTON_LOG" | tail -n 5)"
        box=
        if [ "$(wl_field "$window" x) $(wl_field "$window" y)" = "0 0" ] && grim "$E2E_TMP/weston.png" 2>/dev/null; then
            box=$(wl_bbox "$E2E_TMP/weston.png" "$WL_WESTON_BG" only)
            read -r WL_WESTON_X WL_WESTON_Y w WL_DESK_HEIGHT <<<"$box"
            [ "$box" = "$previous" ] && [ "$w" = "$width" ] && [ "$WL_DESK_HEIGHT" -lt "$height" ] \
                && [ "$WL_DESK_HEIGHT" -gt $((height - 80)) ] && break
        fi
        previous=$box
        [ $SECONDS -lt $deadline ] || e2e_fail "weston's desktop did not show (found: $box); sway has: $(wl_windows | cut -f12)"
        sleep 0.2
    done
    WL_DESK="0 0 $width $WL_DESK_HEIGHT"
    # The pointer rests on the panel, at its right end: no window goes there.
    WL_WESTON_PARK="$((WL_WESTON_X + width - 4)) $((WL_WESTON_Y + height - 4))"
    wl_park
}

# The program's windows that are up on weston (wltree.py weston).
wl_weston_windows() { "$WL_PYTHON" "$WL_HERE/wltree.py" weston "$WL_WESTON_LOG"; }

# Waits until the program's windows on weston are exactly those titled as
# given (in any order); prints the list.
wl_weston_wait() {
    local want deadline=$((SECONDS + ${WL_TIMEOUT:-30})) got
    want=$(printf '%s\n' "$@" | sort)
    while :; do
        got=$(wl_weston_windows)
        [ "$(cut -f13 <<<"$got" | sed '/^$/d' | sort)" = "$want" ] && { echo "$got"; return 0; }
        [ $SECONDS -lt $deadline ] || e2e_fail "on weston: expected windows '$*', there are: $(tr '\t\n' ' ;' <<<"$got")"
        sleep 0.1
    done
}

# The bounding box of a picture's pixels that are not of a colour (or, with
# "only", that are): "x y width height", or nothing if there are none.
wl_bbox() {
    local file=$1 colour=$2 others=black itself=white
    [ "${3:-}" = only ] && others=white itself=black
    convert "$file" -alpha off -fill "$others" +opaque "$colour" -fill "$itself" -opaque "$colour" \
        -bordercolor white -border 1 -fuzz 0 -trim -format '%X %Y %w %h %[fx:mean]' info: 2>/dev/null \
        | awk '{ if ($5 == 1) exit; x = $1; y = $2; sub(/^\+/, "", x); sub(/^\+/, "", y); print x - 1, y - 1, $3, $4 }'
}

# Where weston shows a window that stands alone on its desktop: the bounding
# box of what is not background, once it stands still, as "x y width height"
# in sway's layout. Leaves the screenshot of the desktop in $E2E_TMP/desk.png.
wl_weston_box() {
    local x y w h box
    read -r x y w h <<<"$WL_DESK"
    wl_settled_shot "$E2E_TMP/desk.png" $((WL_WESTON_X + x)) $((WL_WESTON_Y + y)) "$w" "$h"
    box=$(wl_bbox "$E2E_TMP/desk.png" "$WL_WESTON_BG")
    [ -n "$box" ] || e2e_fail "no window on weston's desktop"
    read -r x y w h <<<"$box"
    echo "$((WL_WESTON_X + x)) $((WL_WESTON_Y + y)) $w $h"
}

# ---------------------------------------------------------------- verdicts

# A failure that leaves the rest of the test worth running: said at once,
# counted, and the test fails at wl_finish.
WL_FAILURES=0
wl_soft_fail() {
    echo "FAIL: $*" >&2
    WL_FAILURES=$((WL_FAILURES + 1))
}

# Ends the test: status 1 if anything failed on the way.
wl_finish() {
    [ "$WL_FAILURES" -eq 0 ] || e2e_fail "$WL_FAILURES check(s) failed"
    wl_say "$1: passed"
}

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
            [ "$rest" != "$shifted" ] || { echo "no key for '$char'"; return 1; }
            chords+=("42+${codes[${#rest}]}")
        fi
    done
    echo "${chords[*]}"
}
