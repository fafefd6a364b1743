#!/usr/bin/env bash
# The slot machine's beep is heard. With a sound server (a private PulseAudio
# whose only sink is a null sink, recorded from its monitor) a pull that shows
# a 7 plays the desktop's bell there, and a pull without a 7 plays nothing;
# the X server's bell stays silent. With no sound server the pulls go on as
# before and the X server's bell rings instead (XKB bell events, bellwatch.py);
# where no server is to be found, the sound libraries are not loaded at all.
# A sound server that never answers holds up no pull.
source "$(dirname "$0")/session.sh"
program=$1
for tool in pulseaudio pactl parec; do
    command -v "$tool" >/dev/null || e2e_fail "$tool missing (pulseaudio, pulseaudio-utils)"
done
e2e_start_display

export XDG_RUNTIME_DIR=$E2E_TMP/run HOME=$E2E_TMP/home
mkdir -p -m 700 "$XDG_RUNTIME_DIR" "$HOME"

python3 "$(dirname "$0")/bellwatch.py" >"$E2E_TMP/bells.txt" 2>&1 &
E2E_PIDS+=($!)
deadline=$((SECONDS + 10))
until grep -q ready "$E2E_TMP/bells.txt"; do
    [ $SECONDS -lt $deadline ] || e2e_fail "bellwatch: $(cat "$E2E_TMP/bells.txt")"
    sleep 0.1
done
x_bells() { grep -c '^bell' "$E2E_TMP/bells.txt" || true; }

# The loudest sample (16-bit, little-endian) of the recording from byte $1 on.
loudest() {
    tail -c +$(($1 + 1)) "$E2E_TMP/sound.raw" | od -An -v -td2 -w2 \
        | awk '{ v = $1 < 0 ? -$1 : $1; if (v > m) m = v } END { print m + 0 }'
}
recorded() { stat -c %s "$E2E_TMP/sound.raw"; }


reels() { convert "$1" -crop 130x37+9+9 +repage rgb:- | md5sum; }

# Starts the program (PROGRAM) and takes the road to the slot machine (SLOT).
open_slot() {
    local main form2 found knew extra
    e2e_launch "$program"
    PROGRAM=$E2E_PID
    e2e_to_main_window
    main=$E2E_MAIN
    e2e_focus "$main"; xdotool key alt+b
    form2=$(e2e_wait_window "About")
    xdotool mousemove --window "$form2" 36 44 click 1
    found=$(e2e_wait_window "Zorblat")
    e2e_focus "$found"; xdotool key Return
    knew=$(e2e_wait_window "Zorblat" "$found")
    e2e_focus "$knew"; xdotool key Return
    extra=$(e2e_wait_window "Zorblat-The Ultimate Error Generator Extra Mode!")
    e2e_focus "$extra"; xdotool key alt+l
    SLOT=$(e2e_wait_window "Lucky Seven")
}

# Pulls the lever once and waits until the knob is back up; sets SEVEN to yes
# when the pull showed the coins (a 7), and CHANGED to no when the reels still
# showed what they did before after five seconds (the same three digits drawn
# again, once in a thousand pulls; or a program that does not answer).
pull() {
    local slot=$1 rest before deadline
    CHANGED=yes
    import -silent -window "$slot" "$E2E_TMP/before.png"
    rest=$(e2e_knob "$E2E_TMP/before.png")
    before=$(reels "$E2E_TMP/before.png")
    xdotool mousemove --window "$slot" 167 27 click 1
    # Three 7s ask "Hooray!": answered Yes, then "Good!".
    deadline=$((SECONDS + 5))
    while :; do
        if e2e_visible "Hooray!"; then
            e2e_focus "$(e2e_wait_window "Hooray!")"; xdotool key Return
            e2e_focus "$(e2e_wait_window "777")"; xdotool key Return
        fi
        import -silent -window "$slot" "$E2E_TMP/after.png"
        [ "$(e2e_knob "$E2E_TMP/after.png")" = "$rest" ] && [ "$(reels "$E2E_TMP/after.png")" != "$before" ] && break
        # The same three digits twice in a row leave the reels as they were.
        [ $SECONDS -lt $deadline ] || { CHANGED=no; break; }
        sleep 0.1
    done
    [ "$(e2e_knob "$E2E_TMP/after.png")" = "$rest" ] || e2e_fail "the knob did not spring back"
    SEVEN=no
    e2e_coins_shown "$E2E_TMP/after.png" && SEVEN=yes
    return 0
}

# --- with a sound server
pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
    --load="module-null-sink sink_name=zorblat_e2e" --load=module-native-protocol-unix \
    >"$E2E_TMP/pulseaudio.log" 2>&1 &
E2E_PIDS+=($!)
deadline=$((SECONDS + 15))
until pactl info >/dev/null 2>&1; do
    [ $SECONDS -lt $deadline ] || { cat "$E2E_TMP/pulseaudio.log" >&2; e2e_fail "the sound server did not start"; }
    sleep 0.1
done
# A recording at low latency: the null sink then mixes in small steps too. At
# its default latency the sink mixes a new sound into audio it had rendered
# ahead already, and the monitor, which had that audio, misses the sound.
parec --latency-msec=10 -d zorblat_e2e.monitor --format=s16le --rate=44100 --channels=2 --raw >"$E2E_TMP/sound.raw" &
E2E_PIDS+=($!)

open_slot
quiet=0 heard=0
for i in $(seq 60); do
    start=$(recorded)
    pull "$SLOT"
    if [ "$SEVEN" = yes ]; then
        # The server plays the bell within moments (the first time it also
        # takes the sound into its cache).
        deadline=$((SECONDS + 10))
        until level=$(loudest "$start"); [ "$level" -gt 1000 ]; do
            [ $SECONDS -lt $deadline ] || e2e_fail "pull $i showed a 7 and nothing was heard (loudest sample $level)"
            sleep 0.2
        done
        heard=$((heard + 1))
        sleep 0.5 # the bell lasts a tenth of a second
    else
        sleep 1
        level=$(loudest "$start")
        [ "$level" -lt 100 ] || e2e_fail "pull $i showed no 7 and made a sound (loudest sample $level)"
        quiet=$((quiet + 1))
    fi
    echo "pull $i: seven $SEVEN, loudest sample $level"
    [ $heard -ge 2 ] && [ $quiet -ge 1 ] && break
done
[ $heard -ge 2 ] || e2e_fail "no two 7s in 60 pulls"
[ "$(x_bells)" -eq 0 ] || e2e_fail "the X bell rang with a sound server there"
kill "$PROGRAM"
e2e_wait_title_gone "Lucky Seven" 15 "the slot machine (it outlived its program)"

# --- with no sound server: none at all (no socket, nothing named: the sound
# libraries are not even loaded), and one named that is not there
for case in none named; do
    if [ $case = none ]; then
        export XDG_RUNTIME_DIR=$E2E_TMP/run-empty
        mkdir -p -m 700 "$XDG_RUNTIME_DIR"
        unset PULSE_SERVER
    else
        export PULSE_SERVER=unix:$E2E_TMP/no-server
    fi
    bells=$(x_bells)
    open_slot
    for i in $(seq 60); do
        pull "$SLOT"
        [ "$SEVEN" = yes ] && break
    done
    [ "$SEVEN" = yes ] || e2e_fail "no 7 in 60 pulls"
    deadline=$((SECONDS + 5))
    until [ "$(x_bells)" -gt "$bells" ]; do
        [ $SECONDS -lt $deadline ] || e2e_fail "no sound server ($case), and the X bell did not ring either"
        sleep 0.1
    done
    pull "$SLOT"
    kill -0 "$PROGRAM" || e2e_fail "the program died"
    if [ $case = none ] && grep -q libcanberra "/proc/$PROGRAM/maps"; then
        e2e_fail "no sound server anywhere, and the sound libraries were loaded all the same"
    fi
    kill "$PROGRAM"
    e2e_wait_title_gone "Lucky Seven" 15 "the slot machine (it outlived its program)"
done

# --- a sound server that takes the connection and never answers: the pull
# that shows a 7 and the pulls after it show their digits at once, as ever
# (a program that waited for the server would show nothing for half a minute)
python3 - "$E2E_TMP/hung" <<'PY' >"$E2E_TMP/hung.log" 2>&1 &
import socket, sys
server = socket.socket(socket.AF_UNIX)
server.bind(sys.argv[1])
server.listen(8)
held = []
while True:
    held.append(server.accept()[0])
PY
E2E_PIDS+=($!)
deadline=$((SECONDS + 10))
until [ -S "$E2E_TMP/hung" ]; do
    [ $SECONDS -lt $deadline ] || e2e_fail "the silent server did not start: $(cat "$E2E_TMP/hung.log")"
    sleep 0.1
done
export PULSE_SERVER=unix:$E2E_TMP/hung
open_slot
stuck=0
for i in $(seq 60); do
    pull "$SLOT"
    [ "$CHANGED" = yes ] || stuck=$((stuck + 1))
    [ "$SEVEN" = yes ] && break
done
[ "$SEVEN" = yes ] || e2e_fail "no 7 in 60 pulls"
for i in 1 2 3; do
    pull "$SLOT"
    [ "$CHANGED" = yes ] || stuck=$((stuck + 1))
done
# One unchanged pull may be chance (one in a thousand); two are not.
[ $stuck -le 1 ] || e2e_fail "$stuck pulls showed nothing new with a sound server that does not answer"
kill -0 "$PROGRAM" || e2e_fail "the program died"
echo "the beep is heard"
