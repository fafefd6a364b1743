#!/usr/bin/env bash
# The core road through the real program under X: splash click, the teaser box,
# typing a message and a title, "Return To Menu" (Alt+T), the fake error box
# titled as typed, the window's return, "Do Not Return" (Alt+N) and exit 0.
source "$(dirname "$0")/session.sh"
program=$1
e2e_start_display

"$program" >"$E2E_TMP/program.log" 2>&1 &
pid=$!
E2E_PIDS+=($pid)

splash=$(e2e_wait_window "Zorblat")
eval "$(xdotool getwindowgeometry --shell "$splash")"
[ "$WIDTH" -eq 337 ] && [ "$HEIGHT" -eq 86 ] || e2e_fail "splash is ${WIDTH}x${HEIGHT}, not 337x86"
xdotool mousemove $((X + WIDTH / 2)) $((Y + 15)) click 1   # the title

# The teaser box (also titled "Zorblat") comes before the main window.
box=$(e2e_wait_new_window "Zorblat" "$splash")
xdotool search --onlyvisible --name '^Zorblat-The Ultimate Error Generator!$' >/dev/null 2>&1 \
    && e2e_fail "main window appeared before its load message was dismissed"
xdotool windowactivate --sync "$box" key Return

main=$(e2e_wait_window "Zorblat-The Ultimate Error Generator!")
xdotool windowactivate --sync "$main"
sleep 0.3
xdotool type --delay 20 'Disk <b>full</b> & gone'
xdotool key shift+Tab
xdotool type --delay 20 'E2E Title [1]'
xdotool key alt+t

error=$(e2e_wait_window "E2E Title [1]")
xdotool search --onlyvisible --name '^Zorblat-The Ultimate Error Generator!$' >/dev/null 2>&1 \
    && e2e_fail "main window still visible while the fake error is up"
[ -n "${E2E_SHOT:-}" ] && import -window root "$E2E_SHOT"
xdotool windowactivate --sync "$error" key Return

main=$(e2e_wait_window "Zorblat-The Ultimate Error Generator!")
xdotool windowactivate --sync "$main"
sleep 0.3
xdotool key alt+n
error=$(e2e_wait_window "E2E Title [1]")
xdotool windowactivate --sync "$error" key Return

e2e_expect_clean_exit "$pid"
echo "core road passed"
