#!/usr/bin/env bash
# How fast Zorblat answers and how much it takes, beside a minimal Qt 6 Widgets
# program doing the same, under a private Xvfb without a window manager (xdrive
# names one on the root window, as a desktop has) and a private D-Bus session
# bus:
#
#   bench/perf.sh [BUILD_DIR] [RUNS] [TRIPS]                     (make perf)
#
# - key to box and click to box: "Return To Menu" pressed by Alt+T and by a
#   click, alternately, from the input to the box mapped (XTEST input, X map
#   events) and to its first drawing (X DAMAGE events); the same for
#   bench/drive/minimal_roundtrip.cpp. RUNS runs of each program (default 5),
#   interleaved, 20 round trips each; the first two trips of a run are its
#   warm-up.
# - credits frames: the drawing requests that reach the credits window per
#   second (X DAMAGE events) and the CPU time of the program and of the X
#   server meanwhile, over 3 s of scrolling, in 3 runs; each run counts in
#   two steps, and the second must not count more than the first.
# - memory over round trips: resident memory after 20 round trips and after
#   TRIPS more (default 1000), Zorblat and the minimal program.
# - peak memory: Zorblat's peak after a walk through every window (main,
#   About, extra, the slot machine with 20 pulls, the credits until they close)
#   beside the minimal program showing one message box; 3 runs each.
# Prints a table of medians and ratios. Takes a few minutes; bench/startup.sh
# measures the start-up.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
trips=${3:-1000}
zorblat=$build/zorblat
minimal=$build/bench/minimal_roundtrip
xdrive=$build/bench/xdrive
BENCH_NAME=perf.sh BENCH_TOOLS=("$zorblat" "$minimal" "$xdrive")
source "$(dirname "$0")/session.sh"
drive() { bench_run "$xdrive" --server-pid "$xvfb" "$@"; }

# The windows by their titles, and where their controls are (pixels of the
# client area, from the designs' twips).
splash=Zorblat
main="Zorblat-The Ultimate Error Generator!"
about=About
extra="Zorblat-The Ultimate Error Generator Extra Mode!"
credits="Zorblat-Better About"
slot="Lucky Seven"
return_to_menu=28,112 # Command1, the same in the minimal program
to_main=("click:$splash:168,43" "wait:$main")
to_extra=("${to_main[@]}" "key:$main:alt+b" "click:$about:36,44" "wait:$extra")

median() { # file
    sort -n "$1" | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

echo "perf.sh: key and click to box, $runs runs of each program" >&2
round_trips() { # name program steps...
    local name=$1
    shift
    drive "$@" "trips:$([ "$name" = zorblat ] && echo "$main" || echo Minimal):20:$return_to_menu:t" >"$work/trips" \
        || { echo "perf.sh: the round trips of $name failed" >&2; exit 1; }
    # Trips 0 and 1 (one click, one key) are the warm-up.
    awk -v f="$work/$name" '$1 == "click" || $1 == "key" { if (++n > 2) { print $2 >> (f "." $1); print $3 >> (f "." $1 ".draw") } }' "$work/trips"
}
for i in $(seq "$runs"); do
    if [ $((i % 2)) -eq 1 ]; then
        round_trips minimal "$minimal" --
        round_trips zorblat "$zorblat" -- "${to_main[@]}"
    else
        round_trips zorblat "$zorblat" -- "${to_main[@]}"
        round_trips minimal "$minimal" --
    fi
done
z_click=$(median "$work/zorblat.click") z_key=$(median "$work/zorblat.key")
m_click=$(median "$work/minimal.click") m_key=$(median "$work/minimal.key")
z_draw=$(median "$work/zorblat.click.draw") m_draw=$(median "$work/minimal.click.draw")

echo "perf.sh: credits frames, 3 runs" >&2
: >"$work/frames"
: >"$work/frames_halves"
for i in 1 2 3; do
    # Two steps of 1.5 s in one run: together the 3 s measured, and apart a
    # check that each step counts each drawing once.
    drive "$zorblat" -- "${to_extra[@]}" "key:$extra:alt+a" "frames:$credits:1500" "frames:$credits:1500" \
        >"$work/frames_run" || { echo "perf.sh: the credits run failed" >&2; exit 1; }
    awk '$1 == "frames" { n += $2; ms += $3; p += $4; s += $5 } END { print "frames", n, ms, p, s }' \
        "$work/frames_run" >>"$work/frames"
    awk '$1 == "frames" { rate[++k] = $2 / $3 } END { print rate[2] / rate[1] }' "$work/frames_run" \
        >>"$work/frames_halves"
done
awk '$1 == "frames" { print $2 * 1000 / $3 }' "$work/frames" >"$work/fps"
awk '$1 == "frames" { print $4 * 100 / $3 }' "$work/frames" >"$work/cpu_program"
awk '$1 == "frames" { print $5 * 100 / $3 }' "$work/frames" >"$work/cpu_server"
fps=$(median "$work/fps") cpu_program=$(median "$work/cpu_program") cpu_server=$(median "$work/cpu_server")
halves=$(sort -g "$work/frames_halves" | tail -n1)

echo "perf.sh: resident memory over $trips round trips" >&2
growth() { # name program steps...
    local name=$1
    shift
    drive "$@" "trips:$([ "$name" = zorblat ] && echo "$main" || echo Minimal):$((trips + 20)):$return_to_menu:t" \
        >"$work/$name.rss" || { echo "perf.sh: the long round trips of $name failed" >&2; exit 1; }
    awk -v warm=20 -v last=$((trips + 20)) '$1 == "rss" && $2 == warm { a = $3 } $1 == "rss" && $2 == last { b = $3 }
        END { print b - a }' "$work/$name.rss"
}
m_growth=$(growth minimal "$minimal" --)
z_growth=$(growth zorblat "$zorblat" -- "${to_main[@]}")

echo "perf.sh: peak memory, 3 runs of each" >&2
pulls=()
for _ in $(seq 20); do pulls+=("click:$slot:167,27" "sleep:400"); done
for i in 1 2 3; do
    drive "$minimal" box -- "wait:Minimal box" memory | awk '$1 == "memory" { print $3 }' >>"$work/peak.minimal"
    drive "$zorblat" -- "${to_extra[@]}" "key:$extra:alt+l" "wait:$slot" "${pulls[@]}" \
        "key:$extra:alt+a" "wait:$credits" "gone:$credits" memory | awk '$1 == "memory" { print $3 }' >>"$work/peak.zorblat"
done
peak_minimal=$(median "$work/peak.minimal") peak_zorblat=$(median "$work/peak.zorblat")

awk -v runs="$runs" -v trips="$trips" -v zc="$z_click" -v zk="$z_key" -v mc="$m_click" -v mk="$m_key" \
    -v zd="$z_draw" -v md="$m_draw" \
    -v fps="$fps" -v cp="$cpu_program" -v cs="$cpu_server" -v zg="$z_growth" -v mg="$m_growth" \
    -v pz="$peak_zorblat" -v pm="$peak_minimal" -v halves="$halves" -v load="$(cut -d' ' -f1 /proc/loadavg)" '
function check(name, met) { printf "%s -- %s\n", name, met ? "met" : "MISSED" }
BEGIN {
    printf "Under Xvfb (60 Hz), no window manager but one named on the root, a D-Bus session bus; load average %s at the end.\n\n", load
    printf "| measure | Zorblat | minimal Qt program | ratio |\n|---|---:|---:|---:|\n"
    printf "| click on Return To Menu to box mapped (median) | %.1f ms | %.1f ms | %.2f |\n", zc, mc, zc / mc
    printf "| click on Return To Menu to box drawn (median) | %.1f ms | %.1f ms | %.2f |\n", zd, md, zd / md
    printf "| Alt+T to box mapped (median) | %.1f ms | %.1f ms | %.2f |\n", zk, mk, zk / mk
    printf "| Alt+T over click, same program | %.2f | %.2f | |\n", zk / zc, mk / mc
    printf "| credits window: frames per second, over 60 Hz | %.1f | | %.2f |\n", fps, fps / 60
    printf "| credits window: CPU of the program / of the X server | %.1f %% / %.1f %% | | |\n", cp, cs
    printf "| resident memory added by %d round trips after 20 | %+d KiB | %+d KiB | |\n", trips, zg, mg
    printf "| peak memory (VmHWM): every window vs one message box | %.1f MiB | %.1f MiB | %.2f |\n\n", \
        pz / 1024, pm / 1024, pz / pm
    check("Target: Alt+T within twice a click", zk <= 2 * zc)
    check("Target: a click maps the box within 1.15 times the minimal", zc <= 1.15 * mc)
    check("Target: a click draws the box within 1.15 times the minimal", zd <= 1.15 * md)
    check("Target: credits at most one frame per refresh (60 Hz, 5 % slack)", fps <= 63)
    check("Target: 1,000 round trips add at most 1 MiB", trips != 1000 || zg <= 1024)
    check("Target: peak within 1.15 times the minimal", pz <= 1.15 * pm)
    check(sprintf("Check: a second frames: step in a run counts each drawing once (rate %.2f times the first)", \
        halves), halves < 1.5)
}'
