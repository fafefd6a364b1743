#!/usr/bin/env bash
# Without a display to reach, the program says so in one line and exits 1:
# no abort, no core dump, and within ten seconds even where a compositor takes
# the connection and never answers. A dead Wayland socket beside a live X
# display falls back to X.
set -uo pipefail
program=$1
runtime=$(mktemp -d)
trap 'kill "${xvfb:-}" "${silent:-}" 2>/dev/null; rm -rf "$runtime"' EXIT
chmod 700 "$runtime"

fail() { echo "FAIL: $*" >&2; exit 1; }

# A compositor that takes every connection and never says a word.
python3 -c '
import socket, sys
server = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM)
server.bind(sys.argv[1])
server.listen(8)
held = []
while True:
    held.append(server.accept()[0])
' "$runtime/wayland-silent" &
silent=$!
for _ in $(seq 100); do [ -S "$runtime/wayland-silent" ] && break; sleep 0.1; done
[ -S "$runtime/wayland-silent" ] || fail "the silent compositor's socket did not appear"

# Each row: the environment, then the one line expected.
rows=(
    "|zorblat: needs a graphical session (set DISPLAY or WAYLAND_DISPLAY)"
    "DISPLAY=:89|zorblat: cannot connect to the X display \":89\""
    "DISPLAY=:89 QT_QPA_PLATFORM=xcb|zorblat: cannot connect to the X display \":89\""
    "WAYLAND_DISPLAY=wayland-89|zorblat: cannot connect to the Wayland display \"wayland-89\""
    "WAYLAND_DISPLAY=wayland-89 QT_QPA_PLATFORM=wayland|zorblat: cannot connect to the Wayland display \"wayland-89\""
    "DISPLAY=:89 WAYLAND_DISPLAY=wayland-89|zorblat: cannot connect to the Wayland display \"wayland-89\" or the X display \":89\""
    "WAYLAND_DISPLAY=wayland-silent|zorblat: cannot connect to the Wayland display \"wayland-silent\""
    "WAYLAND_DISPLAY=wayland-silent QT_QPA_PLATFORM=wayland|zorblat: cannot connect to the Wayland display \"wayland-silent\""
    "DISPLAY=:89 WAYLAND_DISPLAY=wayland-silent|zorblat: cannot connect to the Wayland display \"wayland-silent\" or the X display \":89\""
)
for row in "${rows[@]}"; do
    variables=${row%%|*} expected=${row#*|}
    # shellcheck disable=SC2086 # the row's variables are words of their own
    output=$(cd "$runtime" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
        $variables timeout 10 "$program" 2>&1)
    status=$?
    [ "$status" -ne 124 ] || fail "[$variables] still waiting after 10 s, output: $output"
    [ "$status" -eq 1 ] || fail "[$variables] exit status $status, output: $output"
    [ "$output" = "$expected" ] || fail "[$variables] expected '$expected', got: $output"
    compgen -G "$runtime/core*" >/dev/null && fail "[$variables] left a core dump"
    echo "[$variables] $output"
done

# Asked for Qt's diagnostics, the program passes on why each plugin failed
# before its one line.
output=$(cd "$runtime" && env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" \
    DISPLAY=:89 QT_LOGGING_RULES='qt.qpa.*=true' "$program" 2>&1)
status=$?
[ "$status" -eq 1 ] || fail "[diagnostics] exit status $status, output: $output"
[ "$(printf '%s\n' "$output" | tail -n1)" = 'zorblat: cannot connect to the X display ":89"' ] \
    || fail "[diagnostics] last line is not the message: $output"
printf '%s\n' "$output" | grep -qi 'could not connect to display' \
    || fail "[diagnostics] Qt's reason is missing: $output"
echo "[diagnostics] $(printf '%s\n' "$output" | wc -l) lines, the last one the message"

# Who listens on display N's sockets (the file and the abstract one), and which
# processes are X servers: what a failed fallback needs explained.
x_listeners() {
    echo "sockets of :$1:"
    grep -E "[@/]tmp/\.X11-unix/X$1\$" /proc/net/unix || echo "  none"
    echo "lock: $(cat "/tmp/.X$1-lock" 2>/dev/null || echo none)"
    echo "X servers:"
    pgrep -a -x 'Xvfb|Xwayland|Xorg' || echo "  none"
}

# A dead Wayland socket beside a live X display: the program starts on X.
# The server does not reset when its last client leaves (-noreset): a reset
# makes its listening sockets anew, and fails to while another X server that
# is looking for a free display (any Xvfb -displayfd started meanwhile) probes
# this one's number; after xdpyinfo below the server would then answer no one.
Xvfb -displayfd 3 -nolisten tcp -noreset 3>"$runtime/display" 2>"$runtime/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do [ -s "$runtime/display" ] && break; sleep 0.1; done
display=":$(head -n1 "$runtime/display")"
# The X server answers before the program is started, or the test says why
# not (another test's X server may have taken the display in the meantime).
for _ in $(seq 100); do xdpyinfo -display "$display" >/dev/null 2>&1 && break; sleep 0.1; done
xdpyinfo -display "$display" >/dev/null 2>&1 \
    || fail "the X server on $display does not answer: $(kill -0 "$xvfb" 2>/dev/null && echo running || echo gone);" \
        "its log: $(tail -n 5 "$runtime/xvfb.log")"
# A dead Wayland socket, and a compositor that never answers, beside a live X
# display: the program starts on X.
for wayland in wayland-89 wayland-silent; do
    env -u QT_QPA_PLATFORM DISPLAY="$display" WAYLAND_DISPLAY=$wayland XDG_RUNTIME_DIR="$runtime" \
        DBUS_SESSION_BUS_ADDRESS=disabled: QT_LOGGING_RULES='qt.qpa.xcb=true' \
        "$program" >"$runtime/fallback.log" 2>&1 &
    pid=$!
    found=
    for _ in $(seq 150); do
        if DISPLAY=$display xdotool search --onlyvisible --name '^Zorblat$' >/dev/null 2>&1; then found=1; break; fi
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    [ -n "$found" ] || fail "no splash on X beside $wayland: $(cat "$runtime/fallback.log")" \
        "$(echo; x_listeners "${display#:}"; echo "Xvfb: $(kill -0 "$xvfb" 2>/dev/null && echo running || echo gone)," \
            "its log: $(tail -n 5 "$runtime/xvfb.log")")"
    echo "$wayland: fell back to X $display"
done
