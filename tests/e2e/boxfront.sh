#!/usr/bin/env bash
# Title bar and focus of the fake errors, under a window manager with another
# program's window filling the screen behind Zorblat's:
# - an empty title leaves the title bar empty: the window's WM_NAME and
#   _NET_WM_NAME carry nothing (no program name, no invisible stand-in);
# - a box whose text is short still shows its whole 30-character title: the
#   title's ink in its title bar is as wide as in a wide box's;
# - a double click on "Return To Menu", whose second click lands on the window
#   behind once the main window has gone, leaves the box in front with the
#   keyboard focus: Enter, sent to whatever has the focus, dismisses it.
source "$(dirname "$0")/session.sh"
program=$1
refbox=$2
e2e_start_display

xmessage -geometry 1024x768+0+0 -name desk "another program" >/dev/null 2>&1 &
E2E_PIDS+=($!)
E2E_TIMEOUT=60 e2e_wait_window desk >/dev/null


# The visible Zorblat window with an empty title, if there is one.
untitled() {
    local id
    for id in $(xdotool search --onlyvisible --classname zorblat 2>/dev/null); do
        [ -z "$(xdotool getwindowname "$id" 2>/dev/null)" ] && { echo "$id"; return 0; }
    done
    return 1
}
wait_untitled() {
    local deadline=$((SECONDS + 15)) id
    until id=$(untitled); do
        [ $SECONDS -lt $deadline ] || e2e_fail "no box with an empty title"
        sleep 0.1
    done
    echo "$id"
}

# The width of the title's ink: the columns of the title bar's label (between
# the window icon and the buttons) with near-white text pixels in them.
title_ink() {
    local id=$1 X Y top width
    read -r X Y <<<"$(e2e_origin "$id")"
    top=$(xprop -id "$(xwininfo -id "$id" -tree | sed -n 's/^ *Parent window id: \(0x[0-9a-f]*\).*/\1/p')" \
        _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), .*/\3/p')
    [ -n "$top" ] || top=$(xprop -id "$id" _NET_FRAME_EXTENTS | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), .*/\3/p')
    width=$(xwininfo -id "$id" | sed -n 's/^ *Width: *//p')
    import -window root -crop "$((width - 82))x$((top - 4))+$((X + 22))+$((Y - top + 2))" +repage "$E2E_TMP/bar.png"
    convert "$E2E_TMP/bar.png" txt:- | awk -F'[,:() ]+' '
        !/^#/ && $3 >= 230 && $4 >= 230 && $5 >= 230 { if (min == "" || $1 < min) min = $1; if ($1 > max) max = $1 }
        END { print (min == "" ? 0 : max - min + 1) }'
}

e2e_launch "$program"
pid=$E2E_PID
e2e_to_main_window
main=$E2E_MAIN

# --- an empty title
e2e_focus "$main"
xdotool key alt+t
box=$(wait_untitled)
for property in WM_NAME _NET_WM_NAME; do
    value=$(xprop -id "$box" "$property")
    case $value in
        *'= ""' | *'= ' | *'not found.') ;;
        *) e2e_fail "the untitled box's $property: $value" ;;
    esac
done
e2e_focus "$box"
xdotool key Return
main=$(e2e_wait_window "Zorblat-The Ultimate Error Generator!")

# --- a double click on "Return To Menu" (0, 96, 57 x 33) over the other window
e2e_focus "$main"
read -r X Y <<<"$(e2e_origin "$main")"
xdotool mousemove $((X + 28)) $((Y + 112)) click --repeat 2 --delay 120 1
box=$(wait_untitled)
sleep 1.5 # past the double click and what the window manager makes of it
[ "$(xdotool getactivewindow)" = "$box" ] \
    || e2e_fail "the box does not have the focus: $(xdotool getactivewindow getwindowname)"
top=$(xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*, //; s/.*# //')
[ "$((top))" = "$box" ] || e2e_fail "the box is not in front: $(xprop -root _NET_CLIENT_LIST_STACKING)"
xdotool key Return
main=$(e2e_wait_window "Zorblat-The Ultimate Error Generator!")
untitled >/dev/null && e2e_fail "Enter did not dismiss the box"

# --- a whole 30-character title over a short text
title='Thirty characters long, yes!!!'
e2e_focus "$main"
read -r X Y <<<"$(e2e_origin "$main")"
xdotool mousemove $((X + 200)) $((Y + 81)) click 1 # the message box, Text1 (96, 72, 209 x 19)
xdotool type --delay 10 'x'
xdotool mousemove $((X + 200)) $((Y + 49)) click 1 # the title box, Text2 (96, 40, 209 x 19)
xdotool type --delay 10 "$title"
xdotool key alt+t
box=$(e2e_wait_window "$title")
e2e_focus "$box"
sleep 0.3
ours=$(title_ink "$box")
xdotool key Return
main=$(e2e_wait_window "Zorblat-The Ultimate Error Generator!")
"$refbox" information "$title" "$(printf 'A text long enough for a box far wider than its title. %.0s' 1 2 3)" \
    >/dev/null 2>&1 &
ref=$!
E2E_PIDS+=($ref)
wide=$(e2e_wait_window "$title")
e2e_focus "$wide"
sleep 0.3
whole=$(title_ink "$wide")
xdotool key Return
wait "$ref" || true
echo "title ink: $ours pixels in Zorblat's box, $whole in a wide box"
[ "$whole" -gt 100 ] || e2e_fail "no title found in the wide box's title bar ($whole pixels)"
[ "$ours" -ge $((whole - 1)) ] && [ "$ours" -le $((whole + 1)) ] || e2e_fail "the box cuts its title"

e2e_focus "$main"
xdotool key alt+n
box=$(e2e_wait_window "$title")
e2e_focus "$box"
xdotool key Return
e2e_expect_clean_exit "$pid"
echo "box title bars and focus passed"
