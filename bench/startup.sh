#!/usr/bin/env bash
# Start-up time and memory of Zorblat beside a minimal Qt 6 Widgets program.
#
#   bench/startup.sh [BUILD_DIR] [RUNS] [--no-session-bus]      (make startup)
#
# Under a private Xvfb without a window manager and with a private D-Bus session
# bus (as a desktop session has one), runs each program RUNS times (default 15),
# interleaved, after one warm-up run each. mapwait times each run from exec to
# the first mapped window and reads the peak resident memory (VmHWM) and the
# CPU time used at that moment. Prints the medians, and Zorblat's over the
# minimal. The wall time suffers when other work keeps the CPUs busy; the CPU
# time hardly does. With --no-session-bus the programs run without one, as in
# the end-to-end tests.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
runs=${2:-15}
session_bus=yes
[ "${3:-}" = --no-session-bus ] && session_bus=no
zorblat=$build/zorblat
minimal=$build/bench/minimal_window
mapwait=$build/bench/mapwait
BENCH_NAME=startup.sh BENCH_SESSION_BUS=$session_bus BENCH_TOOLS=("$zorblat" "$minimal" "$mapwait")
source "$(dirname "$0")/session.sh"
measure() { bench_run "$mapwait" "$1"; }

measure "$minimal" >/dev/null
measure "$zorblat" >/dev/null
for i in $(seq "$runs"); do
    # Alternate which program goes first.
    if [ $((i % 2)) -eq 1 ]; then
        measure "$minimal" >>"$work/minimal"
        measure "$zorblat" >>"$work/zorblat"
    else
        measure "$zorblat" >>"$work/zorblat"
        measure "$minimal" >>"$work/minimal"
    fi
done

median() { # column file
    sort -n -k"$1" "$2" | awk -v c="$1" '{ v[NR] = $c } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
time_minimal=$(median 1 "$work/minimal") time_zorblat=$(median 1 "$work/zorblat")
mem_minimal=$(median 2 "$work/minimal") mem_zorblat=$(median 2 "$work/zorblat")
cpu_minimal=$(median 3 "$work/minimal") cpu_zorblat=$(median 3 "$work/zorblat")

awk -v runs="$runs" -v tm="$time_minimal" -v tz="$time_zorblat" -v mm="$mem_minimal" -v mz="$mem_zorblat" \
    -v cm="$cpu_minimal" -v cz="$cpu_zorblat" -v load="$(cut -d' ' -f1 /proc/loadavg)" -v bus=$session_bus 'BEGIN {
    printf "Medians of %d interleaved runs under Xvfb, no window manager, %s (load average %s):\n\n", runs, \
        bus == "yes" ? "a D-Bus session bus" : "no D-Bus session bus", load
    printf "| program | exec to window mapped | peak resident memory (VmHWM) | CPU time to the map |\n"
    printf "|---|---:|---:|---:|\n"
    printf "| minimal Qt 6 Widgets window | %.1f ms | %.1f MiB | %.1f ms |\n", tm, mm / 1024, cm
    printf "| Zorblat (splash) | %.1f ms | %.1f MiB | %.1f ms |\n", tz, mz / 1024, cz
    printf "| ratio | %.2f | %.2f | %.2f |\n\n", tz / tm, mz / mm, cz / cm
    verdict = (tz / tm <= 1.10 && mz / mm <= 1.10) ? "met" : "MISSED"
    printf "Target: both ratios at most 1.10 -- %s\n", verdict
}'
