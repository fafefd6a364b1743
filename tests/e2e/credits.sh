#!/usr/bin/env bash
# The credits road through the real program under X: splash, teaser, "A&bout",
# the hidden entry on its icon, the two boxes, then "Better &About" (Alt+A).
# The credits window must close itself once the shipped credits have passed,
# within a generous multiple of the time its 5 ms ticks take, and leave the
# program running. With E2E_SHOT set, a screenshot of the credits window is
# taken halfway through.
source "$(dirname "$0")/session.sh"
program=$1

e2e_credits_timing "$program"
lines=$E2E_CREDITS_LINES ticks=$E2E_CREDITS_TICKS expected_ms=$E2E_CREDITS_EXPECTED_MS
earliest_ms=$E2E_CREDITS_EARLIEST_MS latest_ms=$E2E_CREDITS_LATEST_MS

e2e_start_display
e2e_launch "$program"
pid=$E2E_PID

# Presses Return on the next box titled "Zorblat" (not the splash window,
# which has that title too) and waits for the box to go.
dismiss_box() {
    local what=$1 box
    box=$(e2e_wait_window "Zorblat" "$E2E_SPLASH")
    e2e_answer_box "$box" "box $what"
}

e2e_to_main_window
main=$E2E_MAIN
e2e_focus "$main"
xdotool key alt+b

about=$(e2e_wait_window "About")
e2e_focus "$about"
xdotool mousemove --window "$about" 36 44 click 1   # its icon, the hidden entry
dismiss_box "hidden options found"
dismiss_box "extra mode"

extra=$(e2e_wait_window "Zorblat-The Ultimate Error Generator Extra Mode!")
e2e_focus "$extra"
start=$(date +%s%N)
xdotool key alt+a

credits_window=$(e2e_wait_window "Zorblat-Better About")
e2e_expect_close_box_only "$credits_window" "the credits window"
if [ -n "${E2E_SHOT:-}" ]; then
    sleep "$(awk -v ms="$expected_ms" 'BEGIN { printf "%.2f", ms / 2000 }')"
    import -frame -window "$credits_window" "$E2E_SHOT"
fi

deadline_s=$((latest_ms / 1000 + 1))
e2e_wait_title_gone "Zorblat-Better About" "$deadline_s" \
    "the credits window, after ${latest_ms} ms ($lines lines, $ticks ticks expected),"
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$elapsed_ms" -ge "$earliest_ms" ] \
    || e2e_fail "credits window closed after ${elapsed_ms} ms, before ${earliest_ms} ms"

kill -0 "$pid" 2>/dev/null || e2e_fail "program ended with the credits window"
E2E_TIMEOUT=5 e2e_wait_window "Zorblat-The Ultimate Error Generator Extra Mode!" >/dev/null
echo "credits of $lines lines closed after ${elapsed_ms} ms (expected about ${expected_ms} ms)"
