#!/usr/bin/env bash
# GTK's box beside Qt's, under a private Xvfb without a window manager (xdrive
# names one on the root window, as a desktop has):
#
#   bench/gtkbox.sh [BUILD_DIR] [RUNS]
#
# Zorblat on GNOME (XDG_CURRENT_DESKTOP=GNOME, GNOME's GTK settings: the GTK
# box), Zorblat elsewhere (Qt's box) and the minimal Qt program
# (bench/drive/minimal_roundtrip.cpp), interleaved, RUNS runs each (default 5)
# of 20 round trips through "Return To Menu", by click and by Alt+T
# alternately: from the input to the box mapped. The first trip of a run is
# its first fake error (on GNOME the teaser before it was GTK's first box);
# the medians are of the trips after the first two. Then the peak resident
# memory after every window (main, About, extra, the slot machine with 20
# pulls, the credits until they close), on GNOME and elsewhere, 3 runs each.
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
zorblat=$build/zorblat
minimal=$build/bench/minimal_roundtrip
xdrive=$build/bench/xdrive
BENCH_NAME=gtkbox.sh BENCH_TOOLS=("$zorblat" "$minimal" "$xdrive")
source "$(dirname "$0")/session.sh"
[ -f "$build/zorblat-gtkbox.so" ] || bench_fail "no GTK box module in $build (built without libgtk-3-dev?)"

mkdir -p "$work/gnome/gtk-3.0"
cat >"$work/gnome/gtk-3.0/settings.ini" <<'INI'
[Settings]
gtk-theme-name=Adwaita
gtk-icon-theme-name=Adwaita
gtk-font-name=Cantarell 11
INI
# desktop: gnome or other; then xdrive's arguments.
drive() {
    local desktop=$1
    shift
    if [ "$desktop" = gnome ]; then
        bench_run env XDG_CURRENT_DESKTOP=GNOME XDG_CONFIG_HOME="$work/gnome" "$xdrive" --server-pid "$xvfb" "$@"
    else
        bench_run "$xdrive" --server-pid "$xvfb" "$@"
    fi
}

main="Zorblat-The Ultimate Error Generator!"
slot="Lucky Seven"
credits="Zorblat-Better About"
extra="Zorblat-The Ultimate Error Generator Extra Mode!"
to_main=("click:Zorblat:168,43" "wait:$main")
to_extra=("${to_main[@]}" "key:$main:alt+b" "click:About:36,44" "wait:$extra")

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

round_trips() { # name desktop program steps...
    local name=$1 desktop=$2 title=$main
    shift 2
    [ "$name" = minimal ] && title=Minimal
    drive "$desktop" "$@" "trips:$title:20:28,112:t" >"$work/trips" || bench_fail "the round trips of $name failed"
    awk -v f="$work/$name" '$1 == "click" || $1 == "key" { n++; if (n == 1) print $2 > (f ".first"); else if (n > 2) print $2 > (f "." $1) }' \
        "$work/trips"
}
echo "gtkbox.sh: key and click to box, $runs runs of each" >&2
for i in $(seq "$runs"); do
    order=(gnome qt minimal)
    [ $((i % 2)) -eq 0 ] && order=(minimal qt gnome)
    for name in "${order[@]}"; do
        case $name in
            gnome) round_trips gnome gnome "$zorblat" -- "${to_main[@]}" ;;
            qt) round_trips qt other "$zorblat" -- "${to_main[@]}" ;;
            minimal) round_trips minimal other "$minimal" -- ;;
        esac
    done
done

echo "gtkbox.sh: peak memory, 3 runs of each" >&2
pulls=()
for _ in $(seq 20); do pulls+=("click:$slot:167,27" "sleep:400"); done
for i in 1 2 3; do
    for desktop in gnome other; do
        drive "$desktop" "$zorblat" -- "${to_extra[@]}" "key:$extra:alt+l" "wait:$slot" "${pulls[@]}" \
            "key:$extra:alt+a" "wait:$credits" "gone:$credits" memory | awk '$1 == "memory" { print $3 }' \
            >>"$work/peak.$desktop"
    done
done

printf 'Under Xvfb, no window manager but one named on the root; load average %s at the end.\n\n' "$(cut -d' ' -f1 /proc/loadavg)"
printf '| measure (medians) | GTK box (GNOME) | Qt box | minimal Qt program | GTK over Qt |\n|---|---:|---:|---:|---:|\n'
for what in first click key; do
    g=$(median "$work/gnome.$what") q=$(median "$work/qt.$what") m=$(median "$work/minimal.$what")
    awk -v w="$what" -v g="$g" -v q="$q" -v m="$m" 'BEGIN {
        label = w == "first" ? "first fake error of a run, click to box mapped" : (w == "click" ? "click on Return To Menu to box mapped" : "Alt+T to box mapped")
        printf "| %s | %.1f ms | %.1f ms | %.1f ms | %.2f |\n", label, g, q, m, g / q }'
done
pg=$(median "$work/peak.gnome") po=$(median "$work/peak.other")
awk -v g="$pg" -v o="$po" 'BEGIN { printf "| peak memory after every window | %.1f MiB | %.1f MiB | | %+.1f MiB |\n", g / 1024, o / 1024, (g - o) / 1024 }'
