#!/usr/bin/env bash
# The real program with a credits.txt that no credits file should be: a link
# to /dev/zero, a FIFO that nobody writes to, 300 MB in 3000 lines of 100,000
# letters, and a 3 GB sparse file without a line end. For each, a copy of the
# program beside that file goes the road to "Better &About": the credits
# window appears; with lines it closes itself, without them it stays until
# its close box; the program goes on. Prints the program's peak resident
# memory (VmHWM) for each, against the shipped credits file. With E2E_SHOTS
# set to a directory, each credits window is saved there half a second in.
#   badcredits.sh <program> [kind...]
source "$(dirname "$0")/session.sh"
program=$1
shift
kinds=("$@")
[ ${#kinds[@]} -gt 0 ] || kinds=(shipped zero fifo long sparse)

peak_kb() { awk '/^VmHWM:/ { print $2 }' "/proc/$1/status"; }

# Presses Return on the next box titled "Zorblat" (not the splash window).
dismiss_box() {
    local box
    box=$(e2e_wait_window "Zorblat" "$E2E_SPLASH")
    e2e_answer_box "$box" "box $1"
}

e2e_start_display

for kind in "${kinds[@]}"; do
    dir="$E2E_TMP/$kind"
    mkdir -p "$dir"
    cp "$program" "$dir/zorblat"
    case $kind in
        shipped) cp "$(dirname "$program")/credits.txt" "$dir/credits.txt" ;;
        zero) ln -s /dev/zero "$dir/credits.txt" ;;
        fifo) mkfifo "$dir/credits.txt" ;;
        long) head -c 100000 /dev/zero | tr '\0' 'W' | awk '{ for (i = 0; i < 3000; i++) print }' >"$dir/credits.txt" ;;
        sparse) truncate -s 3G "$dir/credits.txt" ;;
        *) e2e_fail "unknown kind $kind" ;;
    esac

    e2e_launch "$dir/zorblat"
    pid=$E2E_PID
    e2e_to_main_window
    e2e_focus "$E2E_MAIN"
    xdotool key alt+b
    about=$(e2e_wait_window "About")
    e2e_focus "$about"
    xdotool mousemove --window "$about" 36 44 click 1
    dismiss_box "hidden options found"
    dismiss_box "extra mode"
    extra=$(e2e_wait_window "Zorblat-The Ultimate Error Generator Extra Mode!")
    e2e_focus "$extra"
    xdotool key alt+a

    credits=$(E2E_TIMEOUT=60 e2e_wait_window "Zorblat-Better About")
    if [ -n "${E2E_SHOTS:-}" ]; then
        mkdir -p "$E2E_SHOTS"
        sleep 0.5
        import -window "$credits" "$E2E_SHOTS/credits-$kind.png" || true
    fi
    case $kind in
        zero | fifo)
            # No lines: the gradient stays until the close box.
            sleep 1
            e2e_visible "Zorblat-Better About" || e2e_fail "$kind: the credits window went by itself"
            e2e_focus "$credits"
            xdotool key alt+F4 # the window manager's close
            e2e_wait_title_gone "Zorblat-Better About" 30 "$kind: the credits window"
            ;;
        *)
            e2e_wait_title_gone "Zorblat-Better About" 120 "$kind: the credits window (closing itself)"
            ;;
    esac
    kill -0 "$pid" 2>/dev/null || e2e_fail "$kind: the program ended"
    E2E_TIMEOUT=5 e2e_wait_window "Zorblat-The Ultimate Error Generator Extra Mode!" >/dev/null
    echo "$kind: credits window opened and closed; peak resident memory $(peak_kb "$pid") kB"
    kill "$pid"
    wait "$pid" 2>/dev/null || true
    rm -f "$dir/credits.txt"
done
