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
# Weston's windows are known by its protocol log (titles, sizes) and found on
# its desktop by screenshot. With E2E_SHOTS set to a directory, the pictures
# checked are kept there.
source "$(dirname "$0")/wlsession.sh"
program=$1
wl_prepare "$program"
shots=${E2E_SHOTS:-}
[ -n "$shots" ] && mkdir -p "$shots"
main_title=$E2E_MAIN_TITLE
wl_start_sway
wl_start_weston 1024 700
WL_ON=weston wl_launch "$WL_PROGRAM"
pid=$E2E_PID

keep() { [ -z "$shots" ] || cp "$1" "$shots/$2"; }
alive() { wl_alive "$pid" "$1"; }

# The size of the program's window with this title, as it gave it to weston
# (its window geometry): "width height".
weston_size() { wl_weston_windows | awk -F'\t' -v t="$1" '$13 == t { print $1, $2; exit }'; }
# The largest size weston asked of it, and the largest the program took up.
weston_asked() { wl_weston_windows | awk -F'\t' -v t="$1" '$13 == t { print $3, $4; exit }'; }
weston_taken() { wl_weston_windows | awk -F'\t' -v t="$1" '$13 == t { print $5, $6; exit }'; }
# How many requests of a size (maximise, full screen) it has taken up.
weston_sized() { wl_weston_windows | awk -F'\t' -v t="$1" '$13 == t { print $7; exit }'; }
# The size asked by the latest request it took up: "0 0" once it is back in
# a state of its own size.
weston_last() { wl_weston_windows | awk -F'\t' -v t="$1" '$13 == t { print $8, $9; exit }'; }
# The window geometry the window gave weston last is the whole buffer it
# shows (its title bar and border are in the buffer, and there are no
# shadows): weston places, and GNOME's mutter sizes, a window by that geometry.
weston_geometry_is_buffer() {
    local title=$1 what=$2 row
    row=$(wl_weston_windows | awk -F'\t' -v t="$title" '$13 == t { print $1 "x" $2, $11 "x" $12; exit }')
    [ "${row% *}" = "${row#* }" ] \
        || wl_soft_fail "$what: '$title' gave weston the geometry ${row% *}, but its buffer is ${row#* }"
}
# Waits until the window with this title has weston's keyboard focus.
weston_wait_focus() {
    local title=$1 deadline=$((SECONDS + 30))
    until [ "$(wl_weston_windows | awk -F'\t' -v t="$title" '$13 == t { print $10; exit }')" = 1 ]; do
        alive "waiting for the focus of '$title'"
        [ $SECONDS -lt $deadline ] || e2e_fail "'$title' does not get weston's keyboard focus"
        sleep 0.1
    done
}
# Waits until the window took up a request of weston's that leaves it in a
# state of its own size again ($2 says after what).
weston_wait_left() {
    local title=$1 what=$2 deadline=$((SECONDS + 30))
    until [ "$(weston_last "$title")" = "0 0" ]; do
        alive "$what"
        [ $SECONDS -lt $deadline ] || e2e_fail "$what: '$title' did not leave the state weston asked" \
            "(its latest request asked $(weston_last "$title" | tr ' ' x))"
        sleep 0.1
    done
}

# Waits until the window is back at its size (width height) after a request
# of weston's ($3 says which; the program may take the size asked for a moment).
wait_size() {
    local title=$1 want=$2 what=$3 deadline=$((SECONDS + 30)) got
    while :; do
        alive "$what"
        got=$(weston_size "$title")
        [ "$got" = "$want" ] && return 0
        [ $SECONDS -lt $deadline ] \
            || { wl_soft_fail "$what: '$title' stays ${got/ /x}, not ${want/ /x}"; return 1; }
        sleep 0.1
    done
}

# --- the road
wl_weston_wait Zorblat >/dev/null
read -r x y w h <<<"$(wl_weston_box)"
[ "${w}x$h" = 337x86 ] || e2e_fail "the splash shows ${w}x$h on weston, not 337x86"
[ "$(weston_size Zorblat)" = "337 86" ] || e2e_fail "the splash is $(weston_size Zorblat), not 337 86"
# The splash is heard once a window called Zorblat is larger than it: the box.
box_up() { read -r bw _ <<<"$(weston_size Zorblat)"; [ "${bw:-0}" -gt 337 ]; }
splash_title() { echo $((x + w / 2)) $((y + 15)); }
wl_click_heard box_up "the splash" splash_title
# The teaser box, alone: the splash has gone and the main window waits.
wl_weston_wait Zorblat >/dev/null
read -r bw bh <<<"$(weston_size Zorblat)"
[ "$bw" -gt 337 ] || e2e_fail "no teaser box after the splash (Zorblat is ${bw}x$bh)"
read -r x y w h <<<"$(wl_weston_box)"
[ "${w}x$h" = "${bw}x$bh" ] || e2e_fail "the teaser box shows ${w}x$h, but is ${bw}x$bh"
keep "$E2E_TMP/desk.png" weston-teaser.png


# --- the program's title bar: checks the window at x y w h in sway's layout
# (design client size cw x ch) in a screenshot of it, which shows no desktop
# through it either.
check_title_bar() {
    local title=$1 cw=$2 ch=$3 x=$4 y=$5 w=$6 h=$7 name=$8
    local want_w=$((cw + 6)) want_h=$((ch + 25))
    if [ "${w}x$h" != "${want_w}x$want_h" ]; then
        wl_soft_fail "$title: the window is ${w}x$h on weston, not ${want_w}x$want_h" \
            "(${cw}x$ch with a 3-pixel border and an 18-pixel caption)"
    fi
    wl_shot "$E2E_TMP/$name.png" "$x" "$y" "$w" "$h"
    keep "$E2E_TMP/$name.png" "weston-$name.png"
    local through
    through=$(wl_see_through "$E2E_TMP/$name.png")
    [ "$through" -eq 0 ] || wl_soft_fail "$title: $through pixels show the desktop through"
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
        || wl_soft_fail "$title: no active caption (dark blue) across the top: $navies of $strip pixels"
    # The close box: a grey face with a dark cross, where the design puts it.
    [ "$closeface" -gt 100 ] && [ "$closedark" -gt 8 ] \
        || wl_soft_fail "$title: no close box at ($((w - 21)), 5): $closeface face and $closedark dark pixels"
    # No other box on the caption.
    [ "$strayface" -eq 0 ] \
        || wl_soft_fail "$title: $strayface pixels of button face on the caption beside the close box"
    # The title, in white, as wide as the title set in the caption's font.
    local want_ink font
    font=$(fc-match -f '%{file}' 'Liberation Sans:bold')
    want_ink=$(convert -font "$font" -pointsize 8.25 -density 96 label:"$title" -trim -format '%w' info:)
    local ink=$((inkto - inkfrom + 1))
    [ "$inkfrom" -ge 0 ] && [ $((ink - want_ink)) -le 6 ] && [ $((want_ink - ink)) -le 6 ] \
        || wl_soft_fail "$title: the caption's text is $ink pixels wide (from x = $inkfrom), the title $want_ink"
    # The client area at (3, 22): the main window's critical picture (320, 24)
    # shows its red disc 5, 4 inside its box, 28 x 29.
    if [ "$name" = main ]; then
        local disc
        disc=$(convert "$E2E_TMP/$name.png" -crop 41x41+323+46 +repage \
            -fx 'r > 0.78 && g < 0.16 && b < 0.16 ? 0 : 1' -bordercolor white -border 1 -trim \
            -format '%X %Y %w %h' info: | awk '{ sub(/^\+/, "", $1); sub(/^\+/, "", $2); print $1 - 1, $2 - 1, $3, $4 }')
        [ "$disc" = "5 4 28 29" ] \
            || wl_soft_fail "$title: the client area is not at (3, 22): the critical picture's disc is at ($disc)"
    fi
    wl_say "$title: ${w}x$h; caption text ${ink} pixels (title ${want_ink}); close box $closeface/$closedark;" \
        "stray face $strayface"
}

# --- the teaser box draws the program's title bar (Qt's own would offer a
# minimise and a maximise box and cut the title short): the whole title and
# one close box. weston's own maximise (Super+Shift+M) neither ends the
# program nor leaves the box larger than its own size; Return answers it.
check_title_bar Zorblat $((bw - 6)) $((bh - 25)) "$x" "$y" "$w" "$h" teaser
sized_before=$(weston_sized Zorblat)
wl_codes 125 42 50
deadline=$((SECONDS + 15))
until [ "$(weston_sized Zorblat)" -gt "$sized_before" ]; do
    alive "on weston's maximise of the box"
    [ $SECONDS -lt $deadline ] || e2e_fail "weston did not ask the box to maximise, or the program did not take" \
        "the request up (asked $(weston_asked Zorblat))"
    sleep 0.1
done
weston_wait_left Zorblat "on weston's maximise of the box"
wl_say "weston asked the box to take $(weston_asked Zorblat | tr ' ' x)"
wait_size Zorblat "$bw $bh" "on weston's maximise of the box" || true
read -r x y w h <<<"$(wl_weston_box)"
[ "${w}x$h" = "${bw}x$bh" ] || wl_soft_fail "after weston's maximise the teaser box shows ${w}x$h, not ${bw}x$bh"
weston_geometry_is_buffer Zorblat "after weston's maximise"
keep "$E2E_TMP/desk.png" weston-teaser-maximised.png
# It still has the keyboard focus: Return answers it.
weston_wait_focus Zorblat
wl_key Return
wl_weston_wait "$main_title" >/dev/null
wl_say "road: splash, teaser box (its title bar; maximised and back), main window"

read -r mw mh <<<"$(weston_size "$main_title")"
read -r x y w h <<<"$(wl_weston_box)"
[ "${w}x$h" = "${mw}x$mh" ] || wl_soft_fail "the main window shows ${w}x$h, but is ${mw}x$mh"
check_title_bar "$main_title" 481 129 "$x" "$y" "$w" "$h" main

# --- a fake error by Alt+T has the keyboard focus: the box alone (titled as
# whatever the text box with the focus got), and Return answers it
wl_weston_wait "$main_title" >/dev/null
wl_type Weston
wl_key alt t
deadline=$((SECONDS + 30))
until boxes=$(wl_weston_windows) && [ "$(wc -l <<<"$boxes")" -eq 1 ] && [ "$(cut -f13 <<<"$boxes")" != "$main_title" ] \
    && [ -n "$boxes" ]; do
    alive "after Alt+T"
    [ $SECONDS -lt $deadline ] || e2e_fail "no fake error alone after Alt+T; windows: $(tr '\t\n' ' ;' <<<"$boxes")"
    sleep 0.1
done
weston_wait_focus "$(cut -f13 <<<"$boxes")"
wl_key Return
wl_weston_wait "$main_title" >/dev/null
wl_say "a fake error on weston: Return answered it"

# --- About, over the main window: its title bar, then its close box
wl_key alt b
wl_weston_wait "$main_title" About >/dev/null
read -r aw ah <<<"$(weston_size About)"
weston_wait_focus About
# About's caption is the active one: the first row of the desktop with a run
# of 100 dark blue pixels is its top, 3 pixels inside the window.
wl_settled_shot "$E2E_TMP/both.png" "$WL_WESTON_X" "$WL_WESTON_Y" ${WL_DESK#0 0 }
keep "$E2E_TMP/both.png" weston-about-over-main.png
read -r bx by <<<"$(convert "$E2E_TMP/both.png" -depth 8 txt:- | awk -F'[,:() ]+' '
    /^#/ { next }
    $3 == 0 && $4 == 0 && $5 == 128 { if (run[$2] == 0 || $1 != last[$2] + 1) start[$2] = $1; last[$2] = $1
        run[$2] = ($1 == start[$2]) ? 1 : run[$2] + 1; if (run[$2] >= 100 && !($2 in found)) found[$2] = start[$2] }
    $3 != 0 || $4 != 0 || $5 != 128 { run[$2] = 0 }
    END { best = ""; for (y in found) if (best == "" || y + 0 < best + 0) best = y; if (best != "") print found[best], best }')"
if [ -n "$bx" ]; then
    ax=$((WL_WESTON_X + bx - 3)) ay=$((WL_WESTON_Y + by - 3))
    check_title_bar About 303 176 "$ax" "$ay" "$aw" "$ah" about
    wl_click $((ax + aw - 13)) $((ay + 12)) # the close box
    wl_weston_wait "$main_title" >/dev/null
    alive "after About's close box"
    wl_say "About's close box closed About"
else
    e2e_fail "About: no active caption (dark blue) on weston's desktop, and so no close box to close it with"
fi

# --- weston's maximise and full screen on the main window, asked by weston on
# its own (Super+Shift+M, Super+Shift+F), made the active window by a click
# on a bare spot of it (weston places a window anew each time it is shown)
read -r x y _ <<<"$(wl_weston_box)"
wl_click $((x + 3 + 230)) $((y + 22 + 112))
for request in "maximise:125 42 50" "full screen:125 42 33"; do
    what=${request%%:*}
    sized_before=$(weston_sized "$main_title")
    # shellcheck disable=SC2086 # the key codes are words
    wl_codes ${request#*:}
    deadline=$((SECONDS + 15))
    until [ "$(weston_sized "$main_title")" -gt "$sized_before" ]; do
        alive "on weston's $what"
        [ $SECONDS -lt $deadline ] || e2e_fail "weston did not ask the main window to $what, or the program" \
            "did not take the request up (asked $(weston_asked "$main_title"))"
        sleep 0.1
    done
    # The program answers the request by leaving the state again.
    weston_wait_left "$main_title" "on weston's $what"
    wait_size "$main_title" "$mw $mh" "on weston's $what" || true
    weston_geometry_is_buffer "$main_title" "after weston's $what"
    wl_say "weston's $what: the main window is back at ${mw}x$mh (asked $(weston_asked "$main_title" | tr ' ' x))"
done
read -r x y w h <<<"$(wl_weston_box)"
[ "${w}x$h" = "${mw}x$mh" ] || wl_soft_fail "after maximise and full screen the main window shows ${w}x$h"
convert "$E2E_TMP/desk.png" -crop "${w}x$h+$((x - WL_WESTON_X))+$((y - WL_WESTON_Y))" +repage "$E2E_TMP/main-after.png"
keep "$E2E_TMP/main-after.png" weston-main-after.png
through=$(wl_see_through "$E2E_TMP/main-after.png")
[ "$through" -eq 0 ] || wl_soft_fail "after maximise and full screen $through pixels of the main window show the desktop"

# --- the main window's close box ends the program
weston_wait_focus "$main_title"
read -r x y w h <<<"$(wl_weston_box)"
wl_click $((x + w - 13)) $((y + 12))
wl_expect_clean_exit "$pid"
wl_finish weston
