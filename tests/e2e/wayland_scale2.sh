#!/usr/bin/env bash
# The real program on a headless sway whose output is at scale 2 (as a
# desktop at 200 % is): each window keeps its design size in logical pixels
# (the splash 337x86, the teaser box, the main window 481x129), and its
# surface has twice as many pixels each way: a screenshot of the window is
# twice the size, and the pictures in it are drawn at that resolution (the
# red disc of the critical picture has a sharp edge, not the doubled steps of
# a picture drawn at 100 % and blown up), as is the teaser box's icon (the
# program's own picture drawn for 200 %, pixel for pixel). Then "Do Not Return" ends
# the program with status 0, and it says nothing on its output.
# With E2E_SHOTS set to a directory, the screenshots are kept there.
source "$(dirname "$0")/wlsession.sh"
program=$1
showbox=$2
wl_prepare "$program"
wl_start_sway 1600x1000 2
wl_launch "$WL_PROGRAM"
pid=$E2E_PID


# A window's screenshot: checks its logical size and that the picture has
# twice as many pixels; leaves it in $E2E_TMP/$name.png.
shoot_window() {
    local id=$1 width=$2 height=$3 name=$4 x y w h size
    read -r x y w h <<<"$(e2e_field "$id" 'x y width height')"
    [ "${w}x$h" = "${width}x$height" ] || e2e_fail "$name is ${w}x$h logical pixels at scale 2, not ${width}x$height"
    e2e_settled_window_shot "$E2E_TMP/$name.png" "$id"
    e2e_keep "$E2E_TMP/$name.png" "$name.png"
    size=$(identify -format '%wx%h' "$E2E_TMP/$name.png")
    [ "$size" = "$((2 * w))x$((2 * h))" ] || e2e_fail "$name's picture is $size, not twice ${w}x$h"
}

# The picture box at (x, y) of a window, 78x76 device pixels: its red disc is
# there and sharp.
check_picture() {
    local name=$1 x=$2 y=$3 reds
    convert "$E2E_TMP/$name.png" -crop "78x76+$x+$y" +repage "$E2E_TMP/$name-picture.png"
    reds=$(convert "$E2E_TMP/$name-picture.png" txt:- \
        | awk -F'[,:() ]+' '!/^#/ && $3 >= 200 && $4 <= 40 && $5 <= 40 { n++ } END { print n + 0 }')
    [ "$reds" -gt 1000 ] || e2e_fail "$name: no red disc in the picture at ($x, $y) ($reds red pixels)"
    e2e_check_sharp_edge "wayland-$name" "$E2E_TMP/$name-picture.png"
}

# --- the splash: its left picture at (40, 32)
read -r splash x y _ <<<"$(e2e_wait_window Zorblat)"
shoot_window "$splash" 337 86 splash
check_picture splash 80 64
splash_gone() { [ -z "$(e2e_field "$splash" id)" ]; }
splash_title() { read -r x y <<<"$(e2e_field "$splash" 'x y')"; echo $((x + 168)) $((y + 15)); }
wl_click_heard splash_gone "the splash" splash_title

# --- the teaser box: its icon is the program's own, drawn for 200 %
read -r box _ <<<"$(e2e_wait_window Zorblat "$splash")"
e2e_wait_focused "$box" "the teaser box"
read -r bw bh <<<"$(e2e_field "$box" 'width height')"
shoot_window "$box" "$bw" "$bh" teaser
bg=$(e2e_box_icon "$E2E_TMP/teaser.png" 2 "$E2E_TMP/icon.png")
e2e_own_box_icon dialog-warning 2 "$bg" "$E2E_TMP/want.png" "$showbox"
ae=$(compare -metric AE -fuzz 1% "$E2E_TMP/icon.png" "$E2E_TMP/want.png" null: 2>&1 || true)
[ "$ae" = 0 ] || e2e_fail "the teaser box's icon ($(identify -format '%wx%h' "$E2E_TMP/icon.png")) is not the" \
    "program's own picture drawn for 200 % ($(identify -format '%wx%h' "$E2E_TMP/want.png")): $ae pixels differ"
wl_key Return

# --- the main window: the critical picture's box at (320, 24), inside a
# one-pixel border
read -r main _ <<<"$(e2e_wait_window "$E2E_MAIN_TITLE")"
shoot_window "$main" 481 129 main
check_picture main 642 50
[ "$(e2e_field "$main" 'surface_width surface_height')" = $'481\t129' ] \
    || e2e_fail "the main window's surface is not 481x129 logical pixels"

# --- "Do Not Return" ends the program
e2e_wait_focused "$main" "the main window"
wl_key alt n
read -r box _ <<<"$(e2e_wait_window "")"
e2e_wait_focused "$box" "the last fake error"
wl_key Return
wl_expect_clean_exit "$pid"
e2e_say "scale 2: passed"
