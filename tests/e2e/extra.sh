#!/usr/bin/env bash
# The extra mode through the real program under X: splash, teaser box, "A&bout"
# (Alt+B), a click on the About icon, the two boxes in their order, the
# extra-mode window; then "S&lot Machine" (Alt+L), pulls of the knob with the
# three digits read off the screen each time, and "Do &Not Return" with the
# slot machine still open. With E2E_SHOTS set to a directory, the three windows
# are saved there as form2.png, formextra.png and slot.png.
source "$(dirname "$0")/session.sh"
program=$1
pulls=${E2E_PULLS:-8}
e2e_start_display

e2e_launch "$program"
pid=$E2E_PID

shots=${E2E_SHOTS:-}
[ -n "$shots" ] && mkdir -p "$shots"

check_size() {
    eval "$(xdotool getwindowgeometry --shell "$1")"
    [ "$WIDTH" -eq "$2" ] && [ "$HEIGHT" -eq "$3" ] || e2e_fail "$4 is ${WIDTH}x${HEIGHT}, not ${2}x${3}"
}

grab() { import -window "$1" "$2"; }

# --- to the About window
e2e_to_main_window
main=$E2E_MAIN
e2e_focus "$main"; xdotool key alt+b
form2=$(e2e_wait_window "About")
check_size "$form2" 303 176 "Form2"
e2e_expect_close_box_only "$form2" "the About window"
[ -n "$shots" ] && grab "$form2" "$shots/form2.png"

# --- the hidden entry: the icon sits at 16, 24 in the client area, 41 pixels square
xdotool mousemove --window "$form2" 36 44 click 1
found=$(e2e_wait_window "Zorblat")
e2e_visible "Zorblat-The Ultimate Error Generator!" && e2e_fail "main window still shown with the discovery box up"
e2e_visible "About" || e2e_fail "About window hidden before the discovery box was dismissed"
e2e_focus "$found"; xdotool key Return
knew=$(e2e_wait_window "Zorblat" "$found")
e2e_visible "About" && e2e_fail "About window still shown with the extra mode's load box up"
e2e_visible "Zorblat-The Ultimate Error Generator Extra Mode!" && e2e_fail "extra mode shown before its load box was dismissed"
e2e_focus "$knew"; xdotool key Return

extra=$(e2e_wait_window "Zorblat-The Ultimate Error Generator Extra Mode!")
check_size "$extra" 482 183 "FormExtra"
e2e_expect_close_box_only "$extra" "the extra-mode window"
e2e_wait_title_gone "Zorblat-The Ultimate Error Generator!" 2 "the main window (it came back)"
e2e_wait_title_gone "About" 2 "About (it came back)"
sleep 0.2 # let the window paint before the picture is taken
[ -n "$shots" ] && grab "$extra" "$shots/formextra.png"

# --- the slot machine
e2e_focus "$extra"; xdotool key alt+l
slot=$(e2e_wait_window "Lucky Seven")
check_size "$slot" 185 184 "Slot"
e2e_expect_close_box_only "$slot" "the slot machine"

# Digits are read by comparing each reel's ink with the digits of the reel
# font, rendered the same way; a reading must match one digit closely.
font=$(fc-match -f '%{file}' 'Liberation Sans:bold')
mkdir -p "$E2E_TMP/digits"
for d in 0 1 2 3 4 5 6 7 8 9; do
    convert -background white -fill black -font "$font" -pointsize 32 "label:$d" -colorspace Gray \
        -fuzz 30% -trim +repage -resize '20x28!' "$E2E_TMP/digits/$d.png"
done
read_reel() { # image, left edge of the reel's inside
    convert "$1" -crop "38x35+$2+10" +repage -colorspace Gray -normalize -fuzz 30% -trim +repage \
        -resize '20x28!' "$E2E_TMP/cell.png"
    local d best
    best=$(for d in 0 1 2 3 4 5 6 7 8 9; do
        echo "$(compare -metric RMSE "$E2E_TMP/cell.png" "$E2E_TMP/digits/$d.png" null: 2>&1 | sed 's/.*(\(.*\))/\1/') $d"
    done | sort -g | head -n2 | tr '\n' ' ')
    set -- $best
    awk -v a="$1" -v b="$3" 'BEGIN { exit !(a < 0.08 && b > 0.2) }' || e2e_fail "cannot read reel at $2: $best"
    printf '%s' "$2"
}
read_reels() {
    local one two three
    one=$(read_reel "$1" 10) && two=$(read_reel "$1" 55) && three=$(read_reel "$1" 100) || exit 1
    printf '%s%s%s' "$one" "$two" "$three"
}

grab "$slot" "$E2E_TMP/rest.png"
[ "$(read_reels "$E2E_TMP/rest.png")" = "000" ] || e2e_fail "reels do not start at 000"
e2e_coins_shown "$E2E_TMP/rest.png" && e2e_fail "coins shown before any pull"
rest_knob=$(e2e_knob "$E2E_TMP/rest.png")
previous=$E2E_TMP/rest.png
seen=""
for pull in $(seq "$pulls"); do
    grab "$slot" "$E2E_TMP/before.png"
    before_reels=$(convert "$E2E_TMP/before.png" -crop 130x37+9+9 +repage rgb:- | md5sum)
    xdotool mousemove --window "$slot" 167 27 click 1   # the knob
    # The pull shows as the knob going down or new digits, then the knob comes back.
    changed=""
    deadline=$((SECONDS + 5))
    while [ $SECONDS -lt $deadline ]; do
        if e2e_visible "Hooray!"; then changed=yes; break; fi
        grab "$slot" "$E2E_TMP/now.png"
        if [ "$(e2e_knob "$E2E_TMP/now.png")" != "$rest_knob" ] \
            || [ "$(convert "$E2E_TMP/now.png" -crop 130x37+9+9 +repage rgb:- | md5sum)" != "$before_reels" ]; then
            changed=yes; break
        fi
    done
    [ -n "$changed" ] || e2e_fail "pull $pull: nothing moved"
    if e2e_visible "Hooray!"; then
        hooray=$(e2e_wait_window "Hooray!")
        e2e_focus "$hooray"; xdotool key Return   # Yes
        good=$(e2e_wait_window "777")
        e2e_focus "$good"; xdotool key Return
    fi
    deadline=$((SECONDS + 5))
    until grab "$slot" "$E2E_TMP/after.png"; [ "$(e2e_knob "$E2E_TMP/after.png")" = "$rest_knob" ]; do
        [ $SECONDS -lt $deadline ] || e2e_fail "pull $pull: the knob did not spring back"
    done
    reels=$(read_reels "$E2E_TMP/after.png")
    echo "pull $pull: $reels"
    seen+=" $reels"
    if [[ $reels == *7* ]]; then
        e2e_coins_shown "$E2E_TMP/after.png" || e2e_fail "pull $pull: a 7 without the coins"
        [ -n "$shots" ] && cp "$E2E_TMP/after.png" "$shots/slot.png"
    else
        e2e_coins_shown "$E2E_TMP/after.png" && e2e_fail "pull $pull: coins without a 7"
    fi
    [ "$reels" = "777" ] || ! e2e_visible "Hooray!" || e2e_fail "pull $pull: jackpot box without 777"
    previous=$E2E_TMP/after.png
done
[ -n "$shots" ] && [ ! -e "$shots/slot.png" ] && cp "$previous" "$shots/slot.png"
[ "$(echo $seen | tr ' ' '\n' | sort -u | wc -l)" -gt 1 ] || e2e_fail "the reels never changed:$seen"
kill -0 "$pid" 2>/dev/null || e2e_fail "program died"

# --- "Do Not Return" ends the program with the slot machine still open
e2e_focus "$extra"
xdotool type --delay 20 'E2E Extra'   # the title box has the focus
xdotool key alt+n
error=$(e2e_wait_window "E2E Extra")
e2e_visible "Lucky Seven" || e2e_fail "slot machine closed before the end"
e2e_focus "$error"; xdotool key Return
e2e_expect_clean_exit "$pid"
echo "extra mode passed"
