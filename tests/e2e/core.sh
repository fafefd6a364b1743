#!/usr/bin/env bash
# The core road through the real program under X: splash click, the teaser box,
# typing a message and a title, "Return To Menu" (Alt+T), the fake error box
# titled as typed, the window's return, "Do Not Return" (Alt+N) and exit 0.
source "$(dirname "$0")/session.sh"
program=$1
e2e_start_display

e2e_launch "$program"
pid=$E2E_PID

splash=$(e2e_wait_window "Zorblat")
eval "$(xdotool getwindowgeometry --shell "$splash")"
[ "$WIDTH" -eq 337 ] && [ "$HEIGHT" -eq 86 ] || e2e_fail "splash is ${WIDTH}x${HEIGHT}, not 337x86"

# The teaser box comes before the main window.
e2e_to_main_window
main=$E2E_MAIN
e2e_expect_close_box_only "$main" "the main window"
e2e_type_error "$main" 'Disk <b>full</b> & gone' 'E2E Title [1]'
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
