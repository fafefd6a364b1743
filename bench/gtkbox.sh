#!/usr/bin/env bash
# The GTK boxes beside Qt's, under a private Xvfb without a window manager
# (xdrive names one on the root window, as a desktop has):
#
#   bench/gtkbox.sh [BUILD_DIR] [RUNS]
#
# Zorblat on GNOME 44 and older (XDG_CURRENT_DESKTOP=GNOME, GNOME's GTK
# settings, no GNOME Shell on the bus: GTK 3's box), on GNOME 45 and later (the
# same, with a stand-in GNOME Shell saying 46.0 on a session bus of its own:
# libadwaita's box, drawn by GTK 4's default renderer), the same again with
# GTK 4 held to its cairo renderer (GSK_RENDERER=cairo GDK_DEBUG=gl-disable:
# not the default, to show what OpenGL costs), Zorblat elsewhere (Qt's box)
# and the minimal Qt program (bench/drive/minimal_roundtrip.cpp), interleaved,
# RUNS runs each (default 5):
# - the first box of a run: the splash is clicked a second after it is
#   mapped, as a user would, and the main window shows its box as it opens;
#   from the click to the box mapped and to its first drawing (the minimal
#   program has no such box);
# - 20 round trips through "Return To Menu", by click and by Alt+T
#   alternately, from the input to the box mapped and drawn: the first trip is
#   the run's first fake error; the medians are of the trips after the first
#   two.
# Then the peak resident memory after every window (main, About, extra, the
# slot machine with 20 pulls, the credits until they close) with each box, 3
# runs each, with what GTK 4's OpenGL driver holds of it; and the memory of
# GNOME's own box of GNOME 45 and later, zenity 4's `zenity --error --text x`,
# once mapped (zenity 4 is built by $ZENITY4_BUILDER into $ZENITY4_DIR, which
# default to /work/shared/peers/build-zenity4 and /work/zenity4; skipped where
# the builder is absent).
set -euo pipefail

build=$(cd "${1:-build}" && pwd)
runs=${2:-5}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
zorblat=$build/zorblat
minimal=$build/bench/minimal_roundtrip
xdrive=$build/bench/xdrive
BENCH_NAME=gtkbox.sh BENCH_TOOLS=("$zorblat" "$minimal" "$xdrive")
source "$(dirname "$0")/session.sh"
[ -f "$build/zorblat-gtkbox.so" ] || bench_fail "no GTK box module in $build (built without libgtk-3-dev?)"
[ -f "$build/zorblat-adwbox.so" ] || bench_fail "no libadwaita box module in $build (built without libadwaita-1-dev?)"

# GNOME's GTK settings, for GTK 3 and GTK 4 alike.
for gtk in gtk-3.0 gtk-4.0; do
    mkdir -p "$work/gnome/$gtk"
    cat >"$work/gnome/$gtk/settings.ini" <<'INI'
[Settings]
gtk-theme-name=Adwaita
gtk-icon-theme-name=Adwaita
gtk-font-name=Cantarell 11
INI
done

# GNOME 45 and later: a session bus of its own, on which a stand-in GNOME Shell
# answers ShellVersion; the GTK 3 runs keep the bus without it.
dbus-daemon --session --fork --nosyslog --print-address=3 --print-pid=4 3>"$work/shellbus" 4>"$work/shellbus.pid" \
    2>/dev/null || bench_fail "the second dbus-daemon did not start"
shellbus=$(head -n1 "$work/shellbus.pid") shell=
cleanup() {
    [ -n "$shell" ] && kill "$shell" 2>/dev/null
    kill "$shellbus" 2>/dev/null
    bench_cleanup
}
trap cleanup EXIT
mkfifo "$work/shell.out"
bench_run env DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/shellbus")" \
    /usr/bin/python3 "$source_dir/tests/e2e/shellversion.py" 46.0 >"$work/shell.out" 2>"$work/shell.err" &
shell=$!
read -r -t 10 ready <"$work/shell.out" && [ "$ready" = ready ] \
    || bench_fail "shellversion.py did not own org.gnome.Shell: $(cat "$work/shell.err")"

# desktop: gnome (GTK 3's box), adwaita (libadwaita's), cairo (libadwaita's on
# GTK 4's cairo renderer) or other (Qt's); then xdrive's arguments.
drive() {
    local desktop=$1
    shift
    local gnome=(XDG_CURRENT_DESKTOP=GNOME XDG_CONFIG_HOME="$work/gnome" QT_LOGGING_RULES=zorblat.boxes.info=true)
    local shell_bus=DBUS_SESSION_BUS_ADDRESS="$(head -n1 "$work/shellbus")"
    case $desktop in
        gnome) bench_run env "${gnome[@]}" "$xdrive" --server-pid "$xvfb" "$@" ;;
        adwaita) bench_run env "$shell_bus" "${gnome[@]}" "$xdrive" --server-pid "$xvfb" "$@" ;;
        cairo) bench_run env "$shell_bus" "${gnome[@]}" GSK_RENDERER=cairo GDK_DEBUG=gl-disable \
            "$xdrive" --server-pid "$xvfb" "$@" ;;
        other) bench_run "$xdrive" --server-pid "$xvfb" "$@" ;;
    esac
}
# The box each desktop must have got, by the program's own word.
declare -A expected_box=([gnome]="boxes are GTK 3's" [adwaita]="boxes are libadwaita's" [cairo]="boxes are libadwaita's")
check_box() { # desktop log
    [ -z "${expected_box[$1]:-}" ] || grep -q "${expected_box[$1]}" "$2" \
        || { cat "$2" >&2; bench_fail "$1: the program did not say \"${expected_box[$1]}\""; }
}

splash=Zorblat
main="Zorblat-The Ultimate Error Generator!"
slot="Lucky Seven"
credits="Zorblat-Better About"
extra="Zorblat-The Ultimate Error Generator Extra Mode!"
# The splash is clicked a second after it is mapped, as a user would: the
# program asks GNOME Shell for its version once the splash is drawn, and a box
# shown before the answer is GTK 3's.
to_main=("wait:$splash" "sleep:1000" "firstbox:$splash:168,43:$main")
to_extra=("wait:$splash" "sleep:1000" "click:$splash:168,43" "wait:$main" "key:$main:alt+b" "click:About:36,44"
    "wait:$extra")

median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

round_trips() { # name desktop program steps...
    local name=$1 desktop=$2 title=$main
    shift 2
    [ "$name" = minimal ] && title=Minimal
    drive "$desktop" "$@" "trips:$title:20:28,112:t" >"$work/trips" 2>"$work/stderr" \
        || { cat "$work/stderr" >&2; bench_fail "the round trips of $name failed"; }
    check_box "$desktop" "$work/stderr"
    awk -v f="$work/$name" '
        $1 == "firstbox" { print $2 >> (f ".teaser"); print $3 >> (f ".teaser.draw") }
        $1 == "click" || $1 == "key" {
            n++
            if (n == 1) { print $2 >> (f ".first"); print $3 >> (f ".first.draw") }
            else if (n > 2) { print $2 >> (f "." $1); print $3 >> (f "." $1 ".draw") }
        }' "$work/trips"
}
names=(gnome adwaita cairo qt minimal)
echo "gtkbox.sh: key and click to box, $runs runs of each" >&2
for i in $(seq "$runs"); do
    order=("${names[@]}")
    [ $((i % 2)) -eq 0 ] && order=(minimal qt cairo adwaita gnome)
    for name in "${order[@]}"; do
        case $name in
            gnome | adwaita | cairo) round_trips "$name" "$name" "$zorblat" -- "${to_main[@]}" ;;
            qt) round_trips qt other "$zorblat" -- "${to_main[@]}" ;;
            minimal) round_trips minimal other "$minimal" -- ;;
        esac
    done
done

# What the OpenGL driver's libraries hold resident: Mesa's driver, LLVM and
# what it brings (llvmpipe), the GL dispatch; its heap is not told apart (the
# cairo renderer's column shows it).
gl_resident() {
    awk '$1 == "mapping" && $3 ~ /(\/dri\/|libLLVM|libz3|libGLX|libGL\.|libEGL|libglapi|libgbm|libdrm|libsensors|libelf|libedit)/ { k += $2 }
        END { print k + 0 }'
}
echo "gtkbox.sh: peak memory, 3 runs of each" >&2
pulls=()
for _ in $(seq 20); do pulls+=("click:$slot:167,27" "sleep:400"); done
for i in 1 2 3; do
    for desktop in gnome adwaita cairo other; do
        drive "$desktop" "$zorblat" -- "${to_extra[@]}" "key:$extra:alt+l" "wait:$slot" "${pulls[@]}" \
            "key:$extra:alt+a" "wait:$credits" "gone:$credits" memory mappings >"$work/walk" 2>"$work/stderr" \
            || { cat "$work/stderr" >&2; bench_fail "the walk through every window on $desktop failed"; }
        check_box "$desktop" "$work/stderr"
        awk '$1 == "memory" { print $3 }' "$work/walk" >>"$work/peak.$desktop"
        gl_resident <"$work/walk" >>"$work/gl.$desktop"
    done
done

zenity4_builder=${ZENITY4_BUILDER:-/work/shared/peers/build-zenity4}
zenity4=
if [ -x "$zenity4_builder" ]; then
    zenity4=$("$zenity4_builder" "${ZENITY4_DIR:-/work/zenity4}") || bench_fail "zenity 4: $zenity4"
    echo "gtkbox.sh: zenity 4's box, 3 runs" >&2
    for i in 1 2 3; do
        # Its window takes the heading for its title; half a second for its
        # first frames.
        drive adwaita "$zenity4" --error --text x -- "wait:Error" "sleep:500" memory mappings >"$work/zenity" 2>/dev/null \
            || bench_fail "zenity 4 showed no box"
        awk '$1 == "memory" { print $2 >> (f ".rss"); print $3 >> (f ".hwm"); print $4 >> (f ".anon") }' \
            f="$work/zenity4" "$work/zenity"
        gl_resident <"$work/zenity" >>"$work/zenity4.gl"
    done
else
    echo "gtkbox.sh: no $zenity4_builder, so no figure for zenity 4's own box" >&2
fi

printf 'Under Xvfb, no window manager but one named on the root; load average %s at the end.\n' "$(cut -d' ' -f1 /proc/loadavg)"
printf 'GTK 4 draws with its default renderer (GL; OpenGL is Mesa %s) but in the cairo column.\n\n' \
    "$(dpkg-query -W -f '${Version}' libgl1-mesa-dri 2>/dev/null || echo '?')"
printf '| measure (medians, ms: to the box mapped / drawn) | GTK 3 box | libadwaita box | libadwaita, cairo renderer (not the default) | Qt box | minimal Qt program | libadwaita over Qt |\n'
printf '|---|---:|---:|---:|---:|---:|---:|\n'
for what in teaser first click key; do
    row=()
    for name in "${names[@]}"; do
        if [ -s "$work/$name.$what" ]; then
            row+=("$(median "$work/$name.$what")" "$(median "$work/$name.$what.draw")")
        else
            row+=(nan nan)
        fi
    done
    awk -v w="$what" -v r="${row[*]}" 'BEGIN {
        split(r, v, " ")
        label = w == "teaser" ? "first box of a run (click on the splash)" : (w == "first" ? "first fake error of a run, click" : (w == "click" ? "click on Return To Menu" : "Alt+T"))
        printf "| %s |", label
        for (i = 1; i <= 9; i += 2) {
            if (v[i] == "nan") printf " |"
            else printf " %.1f / %.1f |", v[i], v[i + 1]
        }
        printf " %.2f / %.2f |\n", v[3] / v[7], v[4] / v[8] }'
done
pg=$(median "$work/peak.gnome") pa=$(median "$work/peak.adwaita") pc=$(median "$work/peak.cairo") po=$(median "$work/peak.other")
ga=$(median "$work/gl.adwaita") gc=$(median "$work/gl.cairo")
awk -v g="$pg" -v a="$pa" -v c="$pc" -v o="$po" -v ga="$ga" -v gc="$gc" 'BEGIN {
    printf "| peak memory after every window (MiB) | %.1f | %.1f | %.1f | %.1f | | %+.1f MiB |\n", g / 1024, a / 1024, c / 1024, o / 1024, (a - o) / 1024
    printf "| of it, resident at the end in the OpenGL driver (Mesa, LLVM) | | %.1f | %.1f | | | |\n\n", ga / 1024, gc / 1024 }'
if [ -n "$zenity4" ]; then
    awk -v r="$(median "$work/zenity4.rss")" -v h="$(median "$work/zenity4.hwm")" -v a="$(median "$work/zenity4.anon")" \
        -v gl="$(median "$work/zenity4.gl")" 'BEGIN {
        printf "zenity 4 (`zenity --error --text x`, default renderer) once mapped: VmRSS %.1f MiB, VmHWM %.1f MiB, RssAnon %.1f MiB, of it %.1f MiB in the OpenGL driver\n\n", r / 1024, h / 1024, a / 1024, gl / 1024 }'
fi
for what in teaser first click key; do
    a=$(median "$work/adwaita.$what") q=$(median "$work/qt.$what")
    awk -v w="$what" -v a="$a" -v q="$q" 'BEGIN {
        printf "Target: libadwaita'"'"'s box mapped within 1.5 times Qt'"'"'s (%s) -- %s\n", w, a <= 1.5 * q ? "met" : "MISSED" }'
done
