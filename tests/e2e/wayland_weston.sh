#!/usr/bin/env bash
# The real program on weston, which leaves the title bars to the program (as
# GNOME does), nested in a headless sway:
# - the road: the splash, a click on its title, the teaser box before the main
#   window, the main window;
# - the message boxes draw the program's title bar (Qt's own would offer a
#   minimise and a maximise box and cut a short title), and weston's own
#   maximise neither ends the program nor leaves a box larger than its size;
# - the titled windows (the main window, About) draw their own classic title
#   bar: a 3-pixel border, an 18-pixel caption with the window's title and
#   one close box (16 x 14 at the window's width less 21, 5) and no other
#   box, the client area at (3, 22) and of the design size, and no pixel
#   showing the desktop through;
# - a fake error by Alt+T has the keyboard focus: Return answers it;
# - About's close box closes About;
# - weston's own maximise and full screen (Super+Shift+M, Super+Shift+F) on
#   the main window neither end the program nor leave it larger than its
#   size, nor let the desktop show through it;
# - the main window's close box ends the program with status 0;
# - and the program says nothing on its output all the while.
# Weston's windows are known by its protocol log (titles, sizes, requests)
# and found on its desktop by its scene graph (weston-debug). With E2E_SHOTS
# set to a directory, the pictures checked are kept there.
source "$(dirname "$0")/wlsession.sh"
program=$1
wl_prepare "$program"
main_title=$E2E_MAIN_TITLE
E2E_SHOTS_PREFIX=weston-
wl_start_sway
wl_start_weston 1024 700
LANE_WINDOWS=wl_weston_windows
WL_ON=weston wl_launch "$WL_PROGRAM"
pid=$E2E_PID

alive() { e2e_alive "$pid" "$1"; }

# Columns of the program's window with this title, space-separated.
weston_column() {
    local row
    row=$(wl_weston_windows | e2e_pick "$2" title="$1")
    row=${row%%$'\n'*}
    echo "${row//$'\t'/ }"
}
# Its size, as it gave it to weston (its window geometry): "width height".
weston_size() { weston_column "$1" 'geometry_width geometry_height'; }
# The largest size weston asked of it.
weston_asked() { weston_column "$1" 'asked_width asked_height'; }
# How many requests of a size (maximise, full screen) it has taken up.
weston_sized() { weston_column "$1" sized; }
# The size asked by the latest request it took up: "0 0" once it is back in
# a state of its own size.
weston_last() { weston_column "$1" 'last_width last_height'; }
# The window geometry the window gave weston last is the whole buffer it
# shows (its title bar and border are in the buffer, and there are no
# shadows): weston places, and GNOME's mutter sizes, a window by that geometry.
weston_geometry_is_buffer() {
    local title=$1 what=$2 geometry buffer
    geometry=$(weston_size "$title")
    buffer=$(weston_column "$title" 'buffer_width buffer_height')
    [ "$geometry" = "$buffer" ] \
        || e2e_soft_fail "$what: '$title' gave weston the geometry ${geometry/ /x}, but its buffer is ${buffer/ /x}"
}
# Waits until the window with this title has weston's keyboard focus.
weston_wait_focus() {
    local title=$1
    focused() { alive "waiting for the focus of '$title'"; [ "$(weston_column "$title" focused)" = 1 ]; }
    e2e_until "'$title' does not get weston's keyboard focus" focused 30 e2e_seen
}
# Waits until the window took up a request of weston's that leaves it in a
# state of its own size again ($2 says after what).
weston_wait_left() {
    local title=$1 what=$2
    left() { alive "$what"; [ "$(weston_last "$title")" = "0 0" ]; }
    asked_last() { echo "its latest request asked $(weston_last "$title" | tr ' ' x)"; }
    e2e_until "$what: '$title' did not leave the state weston asked" left 30 asked_last
}

# Waits until the window took up one more request of a size than $2 (weston
# asked it to maximise or go full screen; $3 says which).
weston_wait_sized() {
    local title=$1 before=$2 what=$3
    sized() { alive "$what"; [ "$(weston_sized "$title")" -gt "$before" ]; }
    asked() { echo "asked $(weston_asked "$title")"; }
    e2e_until "weston did not ask '$title' to $what, or the program did not take the request up" sized 15 asked
}

# Waits until the window is back at its size (width height) after a request
# of weston's ($3 says which; the program may take the size asked for a moment).
wait_size() {
    local title=$1 want=$2 what=$3
    back() { alive "$what"; [ "$(weston_size "$title")" = "$want" ]; }
    e2e_within 30 back || e2e_soft_fail "$what: '$title' stays $(weston_size "$title" | tr ' ' x), not ${want/ /x}"
}

# --- the road
wl_weston_wait Zorblat
read -r x y w h <<<"$(wl_weston_box Zorblat)"
[ "${w}x$h" = 337x86 ] || e2e_fail "the splash shows ${w}x$h on weston, not 337x86"
[ "$(weston_size Zorblat)" = "337 86" ] || e2e_fail "the splash is $(weston_size Zorblat), not 337 86"
# The splash is heard once a window called Zorblat is larger than it: the box.
box_up() { read -r bw _ <<<"$(weston_size Zorblat)"; [ "${bw:-0}" -gt 337 ]; }
splash_title() { echo $((x + w / 2)) $((y + 15)); }
wl_click_heard box_up "the splash" splash_title
# The teaser box, alone: the splash has gone and the main window waits.
wl_weston_wait Zorblat
read -r bw bh <<<"$(weston_size Zorblat)"
[ "$bw" -gt 337 ] || e2e_fail "no teaser box after the splash (Zorblat is ${bw}x$bh)"
read -r x y w h <<<"$(wl_weston_box Zorblat)"
[ "${w}x$h" = "${bw}x$bh" ] || e2e_fail "the teaser box shows ${w}x$h, but is ${bw}x$bh"


# --- the program's title bar: checks the window at x y w h in sway's layout
# (design client size cw x ch) in a screenshot of it, which shows no desktop
# through it either.
check_title_bar() {
    local title=$1 cw=$2 ch=$3 x=$4 y=$5 w=$6 h=$7 name=$8
    local want_w=$((cw + 6)) want_h=$((ch + 25))
    if [ "${w}x$h" != "${want_w}x$want_h" ]; then
        e2e_soft_fail "$title: the window is ${w}x$h on weston, not ${want_w}x$want_h" \
            "(${cw}x$ch with a 3-pixel border and an 18-pixel caption)"
    fi
    wl_shot "$E2E_TMP/$name.png" "$x" "$y" "$w" "$h"
    e2e_keep "$E2E_TMP/$name.png" "$name.png"
    local through
    through=$(wl_see_through "$E2E_TMP/$name.png")
    [ "$through" -eq 0 ] || e2e_soft_fail "$title: $through pixels show the desktop through"
    local report
    report=$(convert "$E2E_TMP/$name.png" -depth 8 txt:- | awk -F'[,:() ]+' -v w="$w" '
        /^#/ { next }
        {
            x = $1; y = $2; r = $3; g = $4; b = $5
            navy = (r == 0 && g == 0 && b == 128)
            face = (r == 192 && g == 192 && b == 192)
            white = (r >= 230 && g >= 230 && b >= 230)
            dark = (r < 64 && g < 64 && b < 64)
            # The caption strip: (3, 3) to (w - 3, 21).
            if (y >= 3 && y < 21 && x >= 3 && x < w - 3) {
                strip++
                if (navy) navies++
                inclose = (x >= w - 21 && x < w - 5 && y >= 5 && y < 19)
                inicon = (x >= 3 && x < 21)
                if (inclose) { if (face) closeface++; if (dark) closedark++ }
                else if (!inicon && face) strayface++
                if (!inclose && !inicon && white) {
                    if (inkfrom == "" || x < inkfrom) inkfrom = x
                    if (x > inkto) inkto = x
                }
            }
        }
        END {
            printf "%d %d %d %d %d %s %s\n", strip, navies, closeface, closedark, strayface,
                (inkfrom == "" ? -1 : inkfrom), (inkfrom == "" ? -1 : inkto)
        }')
    local strip navies closeface closedark strayface inkfrom inkto
    read -r strip navies closeface closedark strayface inkfrom inkto <<<"$report"
    # Mostly the active caption's dark blue.
    [ $((navies * 2)) -gt "$strip" ] \
        || e2e_soft_fail "$title: no active caption (dark blue) across the top: $navies of $strip pixels"
    # The close box: a grey face with a dark cross, where the design puts it.
    [ "$closeface" -gt 100 ] && [ "$closedark" -gt 8 ] \
        || e2e_soft_fail "$title: no close box at ($((w - 21)), 5): $closeface face and $closedark dark pixels"
    # No other box on the caption.
    [ "$strayface" -eq 0 ] \
        || e2e_soft_fail "$title: $strayface pixels of button face on the caption beside the close box"
    # The title, in white, as wide as the title set in the caption's font.
    local want_ink font
    font=$(fc-match -f '%{file}' 'Liberation Sans:bold')
    want_ink=$(convert -font "$font" -pointsize 8.25 -density 96 label:"$title" -trim -format '%w' info:)
    local ink=$((inkto - inkfrom + 1))
    [ "$inkfrom" -ge 0 ] && [ $((ink - want_ink)) -le 6 ] && [ $((want_ink - ink)) -le 6 ] \
        || e2e_soft_fail "$title: the caption's text is $ink pixels wide (from x = $inkfrom), the title $want_ink"
    # The client area at (3, 22): the main window's critical picture (320, 24)
    # shows its red disc 5, 4 inside its box, 28 x 29.
    if [ "$name" = main ]; then
        local disc
        # The box is read from a tagged line of its own: ImageMagick 7's -fx
        # writes a line ("list") on standard output before it.
        disc=$(convert "$E2E_TMP/$name.png" -crop 41x41+323+46 +repage \
            -fx 'r > 0.78 && g < 0.16 && b < 0.16 ? 0 : 1' -bordercolor white -border 1 -trim \
            -format 'disc=%X %Y %w %h\n' info: | sed -n 's/^disc=//p' \
            | awk '{ sub(/^\+/, "", $1); sub(/^\+/, "", $2); print $1 - 1, $2 - 1, $3, $4 }')
        [ "$disc" = "5 4 28 29" ] \
            || e2e_soft_fail "$title: the client area is not at (3, 22): the critical picture's disc is at ($disc)"
    fi
    e2e_say "$title: ${w}x$h; caption text ${ink} pixels (title ${want_ink}); close box $closeface/$closedark;" \
        "stray face $strayface"
}

# --- the teaser box draws the program's title bar (Qt's own would offer a
# minimise and a maximise box and cut the title short): the whole title and
# one close box. weston's own maximise (Super+Shift+M) neither ends the
# program nor leaves the box larger than its own size; Return answers it.
check_title_bar Zorblat $((bw - 6)) $((bh - 25)) "$x" "$y" "$w" "$h" teaser
sized_before=$(weston_sized Zorblat)
wl_codes 125 42 50
weston_wait_sized Zorblat "$sized_before" maximise
weston_wait_left Zorblat "on weston's maximise of the box"
e2e_say "weston asked the box to take $(weston_asked Zorblat | tr ' ' x)"
wait_size Zorblat "$bw $bh" "on weston's maximise of the box"
read -r x y w h <<<"$(wl_weston_box Zorblat)"
[ "${w}x$h" = "${bw}x$bh" ] || e2e_soft_fail "after weston's maximise the teaser box shows ${w}x$h, not ${bw}x$bh"
weston_geometry_is_buffer Zorblat "after weston's maximise"
wl_shot "$E2E_TMP/teaser-maximised.png" "$x" "$y" "$w" "$h"
e2e_keep "$E2E_TMP/teaser-maximised.png" teaser-maximised.png
# It still has the keyboard focus: Return answers it.
weston_wait_focus Zorblat
wl_key Return
wl_weston_wait "$main_title"
e2e_say "road: splash, teaser box (its title bar; maximised and back), main window"

read -r mw mh <<<"$(weston_size "$main_title")"
read -r x y w h <<<"$(wl_weston_box "$main_title")"
[ "${w}x$h" = "${mw}x$mh" ] || e2e_soft_fail "the main window shows ${w}x$h, but is ${mw}x$mh"
check_title_bar "$main_title" 481 129 "$x" "$y" "$w" "$h" main

# --- a fake error by Alt+T has the keyboard focus: the box alone (titled as
# whatever the text box with the focus got), and Return answers it
wl_weston_wait "$main_title"
wl_type Weston
wl_key alt t
error_alone() {
    alive "after Alt+T"
    local rows
    rows=$(wl_weston_windows | e2e_pick 'id title')
    [ -n "$rows" ] && [ "$(wc -l <<<"$rows")" -eq 1 ] || return 1
    box=${rows#*$'\t'}
    [ "$box" != "$main_title" ]
}
e2e_until "no fake error alone after Alt+T" error_alone 30 e2e_seen
weston_wait_focus "$box"
wl_key Return
wl_weston_wait "$main_title"
e2e_say "a fake error on weston: Return answered it"

# --- About, over the main window: its title bar, then its close box
wl_key alt b
wl_weston_wait "$main_title" About
read -r aw ah <<<"$(weston_size About)"
weston_wait_focus About
# About's caption is the active one (check_title_bar: dark blue).
read -r ax ay _ <<<"$(wl_weston_box About)"
check_title_bar About 303 176 "$ax" "$ay" "$aw" "$ah" about
wl_click $((ax + aw - 13)) $((ay + 12)) # the close box
wl_weston_wait "$main_title"
alive "after About's close box"
e2e_say "About's close box closed About"

# --- weston's maximise and full screen on the main window, asked by weston on
# its own (Super+Shift+M, Super+Shift+F), made the active window by a click
# on a bare spot of it (weston places a window anew each time it is shown)
read -r x y _ <<<"$(wl_weston_box "$main_title")"
wl_click $((x + 3 + 230)) $((y + 22 + 112))
for request in "maximise:125 42 50" "full screen:125 42 33"; do
    what=${request%%:*}
    sized_before=$(weston_sized "$main_title")
    # shellcheck disable=SC2086 # the key codes are words
    wl_codes ${request#*:}
    weston_wait_sized "$main_title" "$sized_before" "$what"
    # The program answers the request by leaving the state again.
    weston_wait_left "$main_title" "on weston's $what"
    wait_size "$main_title" "$mw $mh" "on weston's $what"
    weston_geometry_is_buffer "$main_title" "after weston's $what"
    e2e_say "weston's $what: the main window is back at ${mw}x$mh (asked $(weston_asked "$main_title" | tr ' ' x))"
done
read -r x y w h <<<"$(wl_weston_box "$main_title")"
[ "${w}x$h" = "${mw}x$mh" ] || e2e_soft_fail "after maximise and full screen the main window shows ${w}x$h"
wl_shot "$E2E_TMP/main-after.png" "$x" "$y" "$w" "$h"
e2e_keep "$E2E_TMP/main-after.png" main-after.png
through=$(wl_see_through "$E2E_TMP/main-after.png")
[ "$through" -eq 0 ] || e2e_soft_fail "after maximise and full screen $through pixels of the main window show the desktop"

# --- the main window's close box ends the program
weston_wait_focus "$main_title"
read -r x y w h <<<"$(wl_weston_box "$main_title")"
wl_click $((x + w - 13)) $((y + 12))
wl_expect_clean_exit "$pid"
e2e_finish weston
