#!/usr/bin/env bash
# The program ends every time it is told to, on a headless sway: a message box
# alone (zorblat_showbox) answered by Return, again and again, and the real
# program ended by "Do Not Return" and by closing its last window. Each time
# the process must be gone, with status 0 and nothing said, within a bound
# that only a hang exceeds; the time each took is reported. Toolkit teardowns
# that hang now and then show here, where a single run would pass by luck.
# E2E_END_RUNS sets how many boxes (30).
source "$(dirname "$0")/wlsession.sh"
wl_prepare "$1" "$2"
program=$WL_PROGRAM
showbox=${WL_COPIES[1]}
runs=${E2E_END_RUNS:-30}
bound=10 # seconds: the sanitizer build on a busy machine ends in about one
wl_start_sway

# Waits until the process ($1) has ended after `$2`, within the bound; checks
# its status and its output ($3), and sets ms to how many milliseconds it took
# from $4 (date +%s%N).
ended_within() {
    local pid=$1 what=$2 log=$3 since=$4 status=0
    gone() { ! kill -0 "$pid" 2>/dev/null; }
    if ! e2e_within "$bound" gone; then
        E2E_PID=$pid wl_dump_program
        e2e_fail "$what: the process is still there ${bound} s later"
    fi
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || e2e_fail "$what: exit status $status: $(cat "$log")"
    e2e_check_quiet "$log"
    ms=$((($(date +%s%N) - since) / 1000000))
}

slowest=0
for run in $(seq "$runs"); do
    "${E2E_AS[@]}" env WAYLAND_DISPLAY="$WL_SWAY_DISPLAY" "$showbox" "Box $run" 48 "End $run" \
        >"$E2E_TMP/showbox.out" 2>"$E2E_TMP/showbox.log" &
    pid=$!
    E2E_PIDS+=($pid)
    read -r box _ <<<"$(e2e_wait_window "End $run")"
    e2e_wait_focused "$box" "showbox's box $run"
    start=$(date +%s%N)
    wl_key Return
    ended_within "$pid" "showbox's box $run, answered" "$E2E_TMP/showbox.log" "$start"
    [ "$(cat "$E2E_TMP/showbox.out")" = 1 ] || e2e_fail "showbox's box $run answered '$(cat "$E2E_TMP/showbox.out")', not 1"
    [ "$ms" -gt "$slowest" ] && slowest=$ms
done
e2e_say "$runs boxes answered: each process ended, the slowest ${slowest} ms after its answer"

# The real program: the splash, the teaser box, the main window.
to_main_window() {
    local splash x y w h box
    wl_launch "$program"
    read -r splash x y w h <<<"$(e2e_wait_window Zorblat)"
    splash_gone() { [ -z "$(e2e_field "$splash" id)" ]; }
    splash_title() { echo $((x + w / 2)) $((y + 15)); }
    wl_click_heard splash_gone "the splash" splash_title
    read -r box _ <<<"$(e2e_wait_window Zorblat "$splash")"
    e2e_wait_focused "$box" "the teaser box"
    box_gone() { [ -z "$(e2e_field "$box" id)" ]; }
    wl_answer box_gone "the teaser box"
    read -r main _ <<<"$(e2e_wait_window "$E2E_MAIN_TITLE")"
    e2e_wait_focused "$main" "the main window"
}

for run in 1 2 3; do
    to_main_window
    wl_key alt n
    read -r box _ <<<"$(e2e_wait_window "")"
    e2e_wait_focused "$box" "the fake error of Do Not Return"
    start=$(date +%s%N)
    wl_key Return
    ended_within "$E2E_PID" "Do Not Return, run $run" "$E2E_LOG" "$start"
    e2e_say "Do Not Return, run $run: the program ended ${ms} ms after the box was answered"
done

to_main_window
start=$(date +%s%N)
swaymsg -q "[con_id=$main] kill"
ended_within "$E2E_PID" "the last window closed" "$E2E_LOG" "$start"
e2e_say "the last window closed: the program ended ${ms} ms later"
e2e_say "wayland end: passed"
