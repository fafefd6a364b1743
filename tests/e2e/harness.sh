#!/usr/bin/env bash
# The lane harness (lane.sh) itself, on tiny lanes that need no display: a
# wait that fails where the lane reads its result through "$(...)", in a
# subshell of a subshell, or in a pipeline, ends the whole lane with status 1
# and the waiting function's message, and the lane's next line never runs;
# the lane's processes are ended and its folder removed. A wait that is met
# gives the columns asked for by name, whatever their order in the
# compositor's table. And weston's table (wltree.py) holds the windows of
# every start of the program, and none of a start that has gone.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# Runs a lane of the given body (after the harness and a compositor that
# shows two windows, their columns in an order of its own) and checks its
# status, that its output holds the text given, and whether the line after
# the step ran.
check_lane() {
    local name=$1 want_status=$2 want_text=$3 body=$4 status=0
    cat >"$work/$name.sh" <<LANE
source "$here/lane.sh"
echo "\$E2E_TMP" >"$work/$name.tmp"
sleep 300 &
E2E_PIDS+=(\$!)
echo "\$!" >"$work/$name.sleeper"
windows() {
    printf 'title\\tfocused\\tid\\tx\\ty\\twidth\\theight\\n'
    printf 'Zorblat\\t1\\tw1\\t10\\t20\\t337\\t86\\n'
    printf 'About\\t0\\tw2\\t5\\t6\\t309\\t201\\n'
}
LANE_WINDOWS=windows
E2E_TIMEOUT=1
$body
touch "$work/$name.after"
LANE
    timeout 60 bash "$work/$name.sh" >"$work/$name.out" 2>&1 || status=$?
    local said
    said=$(cat "$work/$name.out")
    if [ "$status" -ne "$want_status" ]; then
        echo "FAIL: $name: the lane ended with status $status, not $want_status: $said"
        failures=$((failures + 1))
    elif ! grep -qF -- "$want_text" <<<"$said"; then
        echo "FAIL: $name: the lane did not say '$want_text': $said"
        failures=$((failures + 1))
    elif [ "$want_status" -ne 0 ] && [ -e "$work/$name.after" ]; then
        echo "FAIL: $name: the lane went on after the failed step: $said"
        failures=$((failures + 1))
    elif [ "$want_status" -eq 0 ] && [ ! -e "$work/$name.after" ]; then
        echo "FAIL: $name: the lane did not reach its end: $said"
        failures=$((failures + 1))
    elif kill -0 "$(cat "$work/$name.sleeper")" 2>/dev/null; then
        echo "FAIL: $name: the lane left its process $(cat "$work/$name.sleeper") running"
        kill "$(cat "$work/$name.sleeper")"
        failures=$((failures + 1))
    elif [ -e "$(cat "$work/$name.tmp")" ]; then
        echo "FAIL: $name: the lane left its folder $(cat "$work/$name.tmp")"
        failures=$((failures + 1))
    else
        echo "ok: $name: status $status, '$want_text'"
    fi
}

check_lane wait_in_command_substitution 1 "FAIL: no window 'Credits' within 1 s; there are: \"Zorblat\" (w1); \"About\" (w2);" \
    'read -r id x y w h <<<"$(e2e_wait_window Credits)"
echo "the lane went on with the window \"$id\""'

check_lane wait_two_subshells_down 1 "FAIL: no window 'Credits' within 1 s" \
    'open_credits() { local id; id=$(e2e_wait_window Credits); touch "'"$work"'/inner.after"; echo "$id"; }
read -r credits <<<"$(open_credits)"'
[ ! -e "$work/inner.after" ] || { echo "FAIL: the subshell that waited went on"; failures=$((failures + 1)); }

check_lane wait_gone_in_pipeline 1 "FAIL: About is still up after 1 s" \
    'e2e_wait_gone w2 About | cat'

check_lane unknown_column 1 "FAIL: e2e_pick 'id colour'" \
    'read -r id colour <<<"$(e2e_field w1 "id colour")"'

check_lane columns_by_name 0 "found w2 at 5 6, 309x201, focused 0" \
    'read -r id x y w h <<<"$(e2e_wait_window About w1)"
echo "found $id at $x $y, ${w}x$h, focused $(e2e_field "$id" focused)"'

# A number read out of a picture is that number alone, whatever else
# ImageMagick says on standard output; without one the lane fails rather than
# compare a word with a figure.
check_lane image_number 0 "black 0, red 1" \
    'convert -size 8x8 xc:black "$E2E_TMP/black.png" && convert -size 8x8 xc:red "$E2E_TMP/red.png"
black=$(e2e_image_number mean "$E2E_TMP/black.png" -fx "r > 0.7 ? 1 : 0")
red=$(e2e_image_number mean "$E2E_TMP/red.png" -fx "r > 0.7 ? 1 : 0")
echo "black $black, red $red"'

check_lane image_number_none 1 "FAIL: convert gave no number for mean of picture.png: 'list'" \
    'convert() { echo list; }
e2e_image_number mean picture.png -fx r'

# weston's windows follow every client of the program: the first (0xa) goes,
# a second start comes at its address, a third beside it; weston logs no
# client's end. Only the windows of the two running are up. weston 10 logs a
# client by its address, weston 14 adds its process ("0xa (PID 41)").
window_of() { # client, its process as weston 14 logs it (or nothing), title, and the size of its buffer
    local client="$1${2:+ (PID $2)}"
    cat <<LOG
[proto] client $client rq wl_display@1.get_registry(new id wl_registry@2)
[proto] client $client rq xdg_wm_base@5.get_xdg_surface(new id xdg_surface@10, wl_surface@9)
[proto] client $client rq xdg_surface@10.get_toplevel(new id xdg_toplevel@11)
[proto] client $client rq xdg_toplevel@11.set_app_id("org.zorblat.Zorblat")
[proto] client $client rq xdg_toplevel@11.set_title("$3")
[proto] client $client ev xdg_surface@10.configure(7)
[proto] client $client rq xdg_surface@10.ack_configure(7)
[proto] client $client rq wl_shm_pool@6.create_buffer(new id wl_buffer@12, 0, $4, $5, $(($4 * 4)), 0)
[proto] client $client rq wl_surface@9.attach(wl_buffer@12, 0, 0)
[proto] client $client rq wl_surface@9.commit()
LOG
}
printf "View 0 (role xdg_toplevel, PID 9, surface ID 9, top-level window 'Third start' of org.zorblat.Zorblat, 0x1):\n\
\t\tposition: (40, 50) -> (240, 150)\n" >"$work/scene.txt"
for pids in "weston 10:  " "weston 14:41 42 43"; do
    read -r first second third <<<"${pids#*:}"
    { window_of 0xa "$first" "First start" 337 86; window_of 0xa "$second" "Second start" 481 129
        window_of 0xc "$third" "Third start" 200 100; } >"$work/weston.log"
    up=$(python3 "$here/wltree.py" weston "$work/weston.log" "$work/scene.txt" 6 27 \
        | awk -F'\t' 'NR == 1 { for (i = 1; i <= NF; i++) c[$i] = i; next }
            { print $c["title"] ":" $c["buffer_width"] "x" $c["buffer_height"] "@" $c["x"] "," $c["y"] }' | tr '\n' ' ')
    if [ "$up" = "Second start:481x129@-,- Third start:200x100@46,77 " ]; then
        echo "ok: ${pids%%:*}'s windows of every start of the program: $up"
    else
        echo "FAIL: ${pids%%:*}'s windows of three starts, the first gone: '$up'"
        failures=$((failures + 1))
    fi
done

[ "$failures" -eq 0 ] || { echo "$failures case(s) failed"; exit 1; }
echo "the harness ends a lane from any depth"
