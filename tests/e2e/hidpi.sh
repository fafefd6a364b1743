#!/usr/bin/env bash
# At 200 % (QT_SCALE_FACTOR=2) the pictures are drawn at double resolution:
# the splash window and the main window are twice their design size, and in
# each the red disc of the critical picture has a sharp edge, at most two
# device pixels of blending, not the soft or doubled steps of a picture drawn
# at half the resolution and blown up.
# Set E2E_SHOTS to a directory to keep the screenshots.
source "$(dirname "$0")/session.sh"
program=$1
e2e_start_display 1600x1000x24

QT_SCALE_FACTOR=2 e2e_launch "$program"

# Prints where the window's client area is on the screen, failing unless it
# is the expected size. (xwininfo, as the window manager's frame offsets the
# position that xdotool reports.)
window_origin() {
    local id=$1 width=$2 height=$3 what=$4 info x y w h
    info=$(xwininfo -id "$id")
    x=$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info")
    y=$(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")
    w=$(sed -n 's/^ *Width: *//p' <<<"$info")
    h=$(sed -n 's/^ *Height: *//p' <<<"$info")
    [ "$w" -eq "$width" ] && [ "$h" -eq "$height" ] \
        || e2e_fail "$what is ${w}x${h} at 200 %, not ${width}x${height}"
    echo "$x $y"
}

# Takes a screenshot once the picture at (x, y), 78x76 device pixels, shows
# its red disc; leaves the picture in $E2E_TMP/$name-picture.png.
shoot_picture() {
    local name=$1 x=$2 y=$3 deadline=$((SECONDS + 15))
    while :; do
        import -window root "$E2E_TMP/$name.png"
        convert "$E2E_TMP/$name.png" -crop "78x76+$x+$y" +repage "$E2E_TMP/$name-picture.png"
        # The disc covers a good part of the picture once it is painted.
        local reds
        reds=$(convert "$E2E_TMP/$name-picture.png" txt:- \
            | awk -F'[,:() ]+' '!/^#/ && $3 >= 200 && $4 <= 40 && $5 <= 40 { n++ } END { print n + 0 }')
        [ "$reds" -gt 1000 ] && break
        [ $SECONDS -lt $deadline ] || e2e_fail "$name: no red disc in the picture at ($x, $y)"
        sleep 0.1
    done
    if [ -n "${E2E_SHOTS:-}" ]; then
        mkdir -p "$E2E_SHOTS"
        cp "$E2E_TMP/$name.png" "$E2E_SHOTS/$name.png"
    fi
}

# The splash window: 337x86 at 100 %; its left picture at (40, 32).
splash=$(e2e_wait_window "Zorblat")
read -r X Y <<<"$(window_origin "$splash" 674 172 "the splash window")"
shoot_picture hidpi-splash $((X + 80)) $((Y + 64))
e2e_check_sharp_edge hidpi-splash "$E2E_TMP/hidpi-splash-picture.png"

# On to the main window: a click on the title, then the teaser box.
e2e_to_main_window

# The main window: 481x129 at 100 %; the critical picture's box at (320, 24)
# inside a one-pixel border.
main=$E2E_MAIN
read -r X Y <<<"$(window_origin "$main" 962 258 "the main window")"
shoot_picture hidpi-main $((X + 642)) $((Y + 50))
e2e_check_sharp_edge hidpi-main "$E2E_TMP/hidpi-main-picture.png"
echo "200 % passed"
