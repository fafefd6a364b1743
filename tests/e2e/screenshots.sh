#!/usr/bin/env bash
# Screenshots of every window and every kind of message box, at 100 % and at
# 200 % (QT_SCALE_FACTOR=2), to show that a change leaves the look alone.
#
#   tests/e2e/screenshots.sh PROGRAM SHOWBOX OUT-DIR
#       PROGRAM is the zorblat binary (build/zorblat), SHOWBOX the box helper
#       built beside it (build/zorblat_showbox, from tests/e2e/showbox.cpp).
#       Writes OUT-DIR/{100,200}/<name>.png and OUT-DIR/windows.txt (each
#       shot's size and window title).
#   tests/e2e/screenshots.sh compare BEFORE-DIR AFTER-DIR [DIFF-DIR]
#       Prints the differing pixels (compare -metric AE) of every shot and
#       exits 1 if any shot differs, is missing on one side or changed size,
#       or a window title changed. DIFF-DIR, if given, receives a picture of
#       each difference.
#
# Every run is the same picture for picture: a private X server (Xvfb) with
# openbox, a fixed font set (only the Liberation and DejaVu faces, through a
# private fontconfig file), a fixed locale, no desktop settings, and each
# window grabbed by its id (its client area, without the window manager's
# frame) with the pointer out of the way. The credits window runs with an
# empty credits.txt beside a copy of the program, so that it shows the
# gradient alone and stands still. A text box's caret blinks: windows with one
# are sampled for a second and the frame with the caret shown is kept.
set -euo pipefail

usage() {
    sed -n '4,14s/^# \{0,1\}//p' "$0" >&2
    exit 2
}

# ---------------------------------------------------------------- compare mode
compare_dirs() {
    local before=$1 after=$2 diffs=${3:-} status=0 name a b size_a size_b ae picture
    [ -d "$before" ] || { echo "no folder $before" >&2; exit 2; }
    [ -d "$after" ] || { echo "no folder $after" >&2; exit 2; }
    [ -z "$diffs" ] || mkdir -p "$diffs"
    local names
    names=$( (cd "$before" && find . -name '*.png'; cd "$after" && find . -name '*.png') | sed 's|^\./||' | sort -u)
    [ -n "$names" ] || { echo "no shots in $before or $after" >&2; exit 1; }
    for name in $names; do
        a=$before/$name b=$after/$name
        if [ ! -f "$a" ]; then echo "$name: only in $after"; status=1; continue; fi
        if [ ! -f "$b" ]; then echo "$name: missing in $after"; status=1; continue; fi
        size_a=$(identify -format '%wx%h' "$a") size_b=$(identify -format '%wx%h' "$b")
        if [ "$size_a" != "$size_b" ]; then
            echo "$name: size $size_a -> $size_b"
            status=1
            continue
        fi
        picture=null:
        [ -z "$diffs" ] || picture=$diffs/${name//\//-}
        ae=$(compare -metric AE "$a" "$b" "$picture" 2>&1 >/dev/null || true)
        [ "$ae" != 0 ] || [ "$picture" = null: ] || rm -f "$picture"
        echo "$name: $ae"
        [ "$ae" = 0 ] || status=1
    done
    if [ -f "$before/windows.txt" ] || [ -f "$after/windows.txt" ]; then
        if ! diff -u "$before/windows.txt" "$after/windows.txt"; then
            echo "windows.txt: window sizes or titles differ"
            status=1
        fi
    fi
    if [ $status -eq 0 ]; then echo "all shots identical"; else echo "SHOTS DIFFER"; fi
    exit $status
}

if [ "${1:-}" = compare ]; then
    [ $# -ge 3 ] && [ $# -le 4 ] || usage
    shift
    compare_dirs "$@"
fi
[ $# -eq 3 ] || usage
program=$(readlink -f "$1")
showbox=$(readlink -f "$2")
out=$3
[ -x "$program" ] || { echo "not a program: $1" >&2; exit 2; }
[ -x "$showbox" ] || { echo "not a program: $2" >&2; exit 2; }

source "$(dirname "$0")/session.sh"

# ------------------------------------------------------- a fixed environment
# Nothing of the user's desktop: no Qt overrides, no desktop's platform
# theme, no settings or caches from the home folder, one locale.
for variable in $(compgen -e); do
    case $variable in QT_* | QML_* | XDG_* | DESKTOP_SESSION | KDE_* | GNOME_* | GTK_* | LANGUAGE | LC_* | DBUS_SESSION_BUS_ADDRESS) unset "$variable" ;; esac
done
export HOME=$E2E_TMP/home LANG=C.UTF-8 LC_ALL=C.UTF-8
export XDG_CONFIG_HOME=$HOME/.config XDG_CACHE_HOME=$HOME/.cache XDG_DATA_HOME=$HOME/.local/share
export XDG_RUNTIME_DIR=$E2E_TMP/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_DATA_HOME"
mkdir -m 0700 "$XDG_RUNTIME_DIR"

# The font set: the Liberation and DejaVu folders and nothing else, with
# rendering settings spelled out rather than taken from /etc/fonts.
font_folder() {
    local family=$1 file
    file=$(fc-match -f '%{file}' "$family")
    [ "$(fc-match -f '%{family[0]}' "$family")" = "$family" ] || e2e_fail "font $family is not installed"
    dirname "$file"
}
liberation=$(font_folder "Liberation Sans")
dejavu=$(font_folder "DejaVu Sans")
export FONTCONFIG_FILE=$E2E_TMP/fonts.conf
cat >"$FONTCONFIG_FILE" <<EOF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <dir>$liberation</dir>
  <dir>$dejavu</dir>
  <cachedir>$E2E_TMP/fontcache</cachedir>
  <alias><family>sans-serif</family><prefer><family>DejaVu Sans</family></prefer></alias>
  <alias><family>serif</family><prefer><family>DejaVu Serif</family></prefer></alias>
  <alias><family>monospace</family><prefer><family>DejaVu Sans Mono</family></prefer></alias>
  <match target="font">
    <edit name="antialias" mode="assign"><bool>true</bool></edit>
    <edit name="hinting" mode="assign"><bool>true</bool></edit>
    <edit name="hintstyle" mode="assign"><const>hintslight</const></edit>
    <edit name="rgba" mode="assign"><const>none</const></edit>
    <edit name="embeddedbitmap" mode="assign"><bool>false</bool></edit>
  </match>
</fontconfig>
EOF

# A copy of the program with an empty credits file beside it.
mkdir -p "$E2E_TMP/program"
cp "$program" "$E2E_TMP/program/zorblat"
: >"$E2E_TMP/program/credits.txt"
program=$E2E_TMP/program/zorblat

mkdir -p "$out"
out=$(readlink -f "$out")
rm -f "$out"/100/*.png "$out"/200/*.png "$out/windows.txt"

screen_width=1600 screen_height=1200
e2e_start_display "${screen_width}x${screen_height}x24"

# ------------------------------------------------------------------ shooting
# Grabs window $1 into $dir/$2.png once it stands still. With "caret" as $3
# the window may change between exactly two frames (a blinking caret), and the
# darker frame, with the caret shown, is kept.
shoot() {
    local id=$1 name=$2 caret=${3:-} grabs=$E2E_TMP/grabs previous="" signature i
    rm -rf "$grabs"
    mkdir -p "$grabs"
    e2e_focus "$id"
    xdotool mousemove $((screen_width - 1)) $((screen_height - 1))
    # grab FILE: the window's pixels as a PPM, which carries no time stamp,
    # so that equal pictures are equal files.
    grab() { import -window "$id" "ppm:$1"; }
    # Painted: two grabs in a row alike.
    local deadline=$((SECONDS + 15))
    while :; do
        grab "$grabs/settle.ppm"
        signature=$(md5sum <"$grabs/settle.ppm")
        [ "$signature" = "$previous" ] && break
        [ $SECONDS -lt $deadline ] || e2e_fail "$name does not stand still"
        previous=$signature
        sleep 0.2
    done
    # Still the same a little later; a caret shows for half of each second,
    # so a window with one is watched for more than a second.
    local -A frames=([$signature]=$grabs/settle.ppm)
    local samples=1
    [ "$caret" = caret ] && samples=14
    for i in $(seq "$samples"); do
        sleep 0.2
        grab "$grabs/frame$i.ppm"
        frames[$(md5sum <"$grabs/frame$i.ppm")]=$grabs/frame$i.ppm
        # Both of the caret's frames seen after a full blink.
        [ $i -ge 7 ] && [ ${#frames[@]} -ge 2 ] && break
    done
    local count=${#frames[@]} keep=""
    if [ "$count" -eq 1 ]; then
        keep=${frames[*]}
    elif [ "$count" -eq 2 ] && [ "$caret" = caret ]; then
        keep=$(for file in "${frames[@]}"; do
            echo "$(convert "$file" -precision 15 -format '%[fx:mean]' info:) $file"
        done | sort -g | head -n1 | cut -d' ' -f2)
    else
        e2e_fail "$name changes between $count frames"
    fi
    convert "$keep" -strip -define png:exclude-chunks=date,time "$dir/$name.png"
    printf '%s/%s.png %s "%s"\n' "$(basename "$dir")" "$name" "$(identify -format '%wx%h' "$dir/$name.png")" \
        "$(xdotool getwindowname "$id")" >>"$out/windows.txt"
    echo "  $(basename "$dir")/$name.png${caret:+ ($count frames)}"
}

# Presses Return in box $1 and waits until it has gone.
dismiss() {
    local id=$1 deadline=$((SECONDS + 15))
    e2e_focus "$id"
    xdotool key Return
    while xdotool search --onlyvisible --name '.*' 2>/dev/null | grep -qx "$id"; do
        [ $SECONDS -lt $deadline ] || e2e_fail "box $id stayed up"
        sleep 0.1
    done
}

# Clicks at (x, y) of window $1 in design pixels, scaled to the device.
click_at() { xdotool mousemove --window "$1" $(($2 * scale)) $(($3 * scale)) click 1; }

main_title="Zorblat-The Ultimate Error Generator!"
extra_title="Zorblat-The Ultimate Error Generator Extra Mode!"
error_text='Drive <b>A:</b> is not ready & the disk is full.'
error_title='Fake Error (test)'

for scale in 1 2; do
    dir=$out/$((scale * 100))
    mkdir -p "$dir"
    echo "at $((scale * 100)) %:"
    xdotool mousemove $((screen_width - 1)) $((screen_height - 1))

    QT_SCALE_FACTOR=$scale "$program" >"$E2E_TMP/program-$scale.log" 2>&1 &
    pid=$!
    E2E_PIDS+=($pid)

    splash=$(e2e_wait_window "Zorblat")
    shoot "$splash" form1
    click_at "$splash" 168 15 # its title
    box=$(e2e_wait_window "Zorblat" "$splash")
    shoot "$box" box-teaser
    dismiss "$box"

    main=$(e2e_wait_window "$main_title")
    shoot "$main" formmain caret

    # The fake errors: the message and title typed once, then each icon
    # option (under its picture, 40 pixels apart) and "Return To Menu".
    e2e_type_error "$main" "$error_text" "$error_title"
    option=0
    for icon in critical exclamation information question; do
        e2e_focus "$main"
        e2e_pick_icon "$main" "$option" "$scale"
        xdotool key alt+t
        box=$(e2e_wait_window "$error_title")
        shoot "$box" "box-$icon"
        dismiss "$box"
        main=$(e2e_wait_window "$main_title")
        option=$((option + 1))
    done

    e2e_focus "$main"
    xdotool key alt+b
    form2=$(e2e_wait_window "About")
    shoot "$form2" form2
    click_at "$form2" 36 44 # the icon, the hidden entry
    box=$(e2e_wait_window "Zorblat" "$splash")
    shoot "$box" box-hidden
    dismiss "$box"
    box=$(e2e_wait_window "Zorblat" "$splash")
    shoot "$box" box-knew
    dismiss "$box"

    extra=$(e2e_wait_window "$extra_title")
    shoot "$extra" formextra caret

    e2e_focus "$extra"
    xdotool key alt+l
    slot=$(e2e_wait_window "Lucky Seven")
    shoot "$slot" slot

    e2e_focus "$extra"
    xdotool key alt+a
    credits=$(e2e_wait_window "Zorblat-Better About")
    shoot "$credits" about

    kill "$pid"
    wait "$pid" 2>/dev/null || true

    # The jackpot's Yes/No box, which the program shows only on a random 7-7-7.
    QT_SCALE_FACTOR=$scale "$showbox" "Yaaaaaa, you like?" 52 "Hooray!" >"$E2E_TMP/showbox-$scale.out" 2>&1 &
    pid=$!
    E2E_PIDS+=($pid)
    box=$(e2e_wait_window "Hooray!")
    shoot "$box" box-yesno
    dismiss "$box"
    wait "$pid" || e2e_fail "the box helper failed: $(cat "$E2E_TMP/showbox-$scale.out")"
    [ "$(cat "$E2E_TMP/showbox-$scale.out")" = 6 ] \
        || e2e_fail "Return in the Yes/No box did not answer Yes: $(cat "$E2E_TMP/showbox-$scale.out")"
done
echo "$(find "$out" -name '*.png' | wc -l) shots in $out"
