# The private display the benchmarks measure on: an Xvfb without a window
# manager, a D-Bus session bus unless BENCH_SESSION_BUS=no (a desktop session
# has one), and a small, fixed environment for the programs measured. Source it
# from a benchmark script after setting BENCH_NAME (for messages) and
# BENCH_TOOLS (the built programs it runs, checked before anything starts); it
# leaves the scratch folder in $work and the Xvfb's pid in $xvfb, and tears all
# of it down when the script exits.
set -euo pipefail

for tool in "${BENCH_TOOLS[@]}"; do
    [ -x "$tool" ] || { echo "$BENCH_NAME: $tool is missing; build first (make build)" >&2; exit 1; }
done

work=$(mktemp -d)
xvfb= bus=
bench_cleanup() {
    [ -n "$bus" ] && kill "$bus" 2>/dev/null
    [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
    rm -rf "$work"
}
trap bench_cleanup EXIT

bench_fail() { echo "$BENCH_NAME: $*" >&2; exit 1; }

Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
    [ -s "$work/display" ] && break
    sleep 0.1
done
[ -s "$work/display" ] || bench_fail "Xvfb did not start"

if [ "${BENCH_SESSION_BUS:-yes}" = yes ]; then
    dbus-daemon --session --fork --nosyslog --print-address=3 --print-pid=4 3>"$work/bus" 4>"$work/bus.pid" 2>/dev/null \
        || bench_fail "dbus-daemon did not start"
    bus=$(head -n1 "$work/bus.pid")
fi
mkdir -m 700 "$work/runtime"

# Runs "$@" in the fixed environment, on the private display.
bench_run() {
    env -i PATH=/usr/bin:/bin HOME="$HOME" DISPLAY=":$(head -n1 "$work/display")" \
        ${bus:+DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/bus")"} \
        XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=xcb LANG=C.UTF-8 \
        "$@"
}
