#!/usr/bin/env bash
# One row of the scale table: the real program under X at a scale set the way
# desktops set it, either QT_SCALE_FACTOR (`scales.sh PROGRAM 1.25`) or the
# Xft.dpi resource on the root window (`scales.sh PROGRAM xft144`, 150 %).
# Along the road splash, main window, About, extra mode, slot machine and
# credits window it checks, in the grabbed window images:
# - each picture matches its vector drawing rendered at that scale by another
#   renderer (rsvg-convert), over the drawing's edges; and the same measure
#   fails for the picture at 100 % or 200 % resized with nearest-neighbour,
#   so that it tells a sharp picture from a resampled one;
# - every shape of the slot machine has all four edges inside its rectangle,
#   an outline as wide as the scale rounded to whole pixels;
# - the credits' gradient fills the credits box.
# Set E2E_SHOTS to a directory to keep the windows' images there.
source "$(dirname "$0")/session.sh"
program=$1
row=$2
here=$(cd "$(dirname "$0")" && pwd)
pictures="$here/../../assets/pictures"
measure() { python3 "$here/scales.py" "$@"; }

e2e_start_display 1600x1000x24
if [ "$row" = xft144 ]; then
    echo "Xft.dpi: 144" | xrdb -merge
    scale=1.5
    e2e_launch "$program"
else
    scale=$row
    QT_SCALE_FACTOR=$scale e2e_launch "$program"
fi
shots=${E2E_SHOTS:-}
[ -n "$shots" ] && mkdir -p "$shots"

device() { awk -v v="$1" -v s="$scale" 'BEGIN { printf "%d", v * s + 0.5 }'; }

# A picture's measure, over the edges of its drawing, must stay under this;
# the two renderers differ by 10 at most, a resampled picture by 20 and more.
tolerance=15

# The vector drawing of a picture at this scale, on the grey face.
reference() {
    local name=$1
    [ -f "$E2E_TMP/$name-reference.png" ] \
        || rsvg-convert --background-color='#c0c0c0' --zoom="$scale" --output="$E2E_TMP/$name-reference.png" \
            "$pictures/$name.svg"
    echo "$E2E_TMP/$name-reference.png"
}

below_tolerance() { awk -v m="$1" -v t="$tolerance" 'BEGIN { exit !(m < t) }'; }

# Checks the picture `name` drawn in the grab at device pixel (x, y), as far
# as its box shows it (`shown` device pixels, or all of it).
check_picture() {
    local grab=$1 x=$2 y=$3 name=$4 what=$5 shown=${6:-} mean dx dy count
    read -r mean dx dy count <<<"$(measure picture "$grab" "$x" "$y" "$(reference "$name")" $shown)"
    below_tolerance "$mean" \
        || e2e_fail "$what: the $name picture differs from its drawing at $scale by $mean over its $count edge pixels"
    echo "$what: $name picture within $mean of its drawing over $count edge pixels (placed at $dx, $dy)"
}

# The measure must fail a picture at 100 % or 200 % resized to this scale
# with nearest-neighbour, the jagged picture a program without its own
# rendering shows.
check_measure_fails_resampled() {
    local name=$1 ref size source mean rest
    ref=$(reference "$name")
    size=$(identify -format '%wx%h' "$ref")
    for source in "$pictures/$name.png" "$pictures/$name@2x.png"; do
        # At 100 % and 200 % the committed picture is the right one.
        [ "$(identify -format '%wx%h' "$source")" = "$size" ] && continue
        convert "$source" -filter point -resize "$size!" -bordercolor '#c0c0c0' -border 4 "$E2E_TMP/resampled.png"
        read -r mean rest <<<"$(measure picture "$E2E_TMP/resampled.png" 4 4 "$ref")"
        below_tolerance "$mean" \
            && e2e_fail "the measure passes $(basename "$source") resized with nearest-neighbour ($mean)"
        echo "$(basename "$source") resized with nearest-neighbour to $size: $mean, over the tolerance"
    done
}

# Grabs a window once it has painted: when a grab repeats one of the two
# before it (a text cursor may blink in between); prints the file.
grab_window() {
    local id=$1 name=$2 earlier="" previous="" now deadline=$((SECONDS + 15))
    while :; do
        sleep 0.2
        import -window "$id" "$E2E_TMP/$name.png"
        now=$(convert "$E2E_TMP/$name.png" rgb:- | md5sum)
        [ "$now" = "$previous" ] || [ "$now" = "$earlier" ] && break
        [ $SECONDS -lt $deadline ] || e2e_fail "$name never stops changing"
        earlier=$previous previous=$now
    done
    [ -n "$shots" ] && cp "$E2E_TMP/$name.png" "$shots/$name.png"
    echo "$E2E_TMP/$name.png"
}

check_size() {
    local id=$1 width=$2 height=$3 what=$4 w h
    eval "$(xdotool getwindowgeometry --shell "$id")"
    w=$(device "$width") h=$(device "$height")
    [ $((WIDTH - w)) -ge -1 ] && [ $((WIDTH - w)) -le 1 ] && [ $((HEIGHT - h)) -ge -1 ] && [ $((HEIGHT - h)) -le 1 ] \
        || e2e_fail "$what is ${WIDTH}x${HEIGHT} at $scale, not ${w}x${h}"
}

check_measure_fails_resampled critical

# --- the splash: the critical picture at 40, 32
splash=$(e2e_wait_window "Zorblat")
check_size "$splash" 337 86 "the splash window"
grab=$(grab_window "$splash" splash)
check_picture "$grab" "$(device 40)" "$(device 32)" critical "splash"

# --- the main window: the four pictures at 320, 360, 400 and 440 (24 down),
# inside a one-pixel border that shows 39 of their pixels across and down
# (less a device pixel that the border may share)
e2e_to_main_window
check_size "$E2E_MAIN" 481 129 "the main window"
grab=$(grab_window "$E2E_MAIN" main)
left=320
for name in critical exclamation information question; do
    check_picture "$grab" "$(device $((left + 1)))" "$(device 25)" "$name" "main window" $(($(device 39) - 1))
    left=$((left + 40))
done

# --- the extra mode: About (Alt+B), a click on its icon, the two boxes
e2e_focus "$E2E_MAIN"
xdotool key alt+b
form2=$(e2e_wait_window "About")
grab_window "$form2" form2 >/dev/null
xdotool mousemove --window "$form2" "$(device 36)" "$(device 44)" click 1
found=$(e2e_wait_window "Zorblat")
e2e_answer_box "$found" "the discovery box"
knew=$(e2e_wait_window "Zorblat" "$found")
e2e_answer_box "$knew" "the extra mode's load box"
extra=$(e2e_wait_window "Zorblat-The Ultimate Error Generator Extra Mode!")
check_size "$extra" 482 183 "the extra-mode window"
grab=$(grab_window "$extra" formextra)

# --- the slot machine (Alt+L): its shapes, topmost first, and its picture
e2e_focus "$extra"
xdotool key alt+l
slot=$(e2e_wait_window "Lucky Seven")
check_size "$slot" 185 184 "the slot machine"
grab=$(grab_window "$slot" slot)
while read -r shape kind geometry; do
    # shellcheck disable=SC2086
    result=$(measure "$kind" "$grab" "$scale" $geometry) || e2e_fail "slot machine at $scale: $shape: $result"
    echo "slot machine: $shape: ${result//$'\n'/; }"
done <<'EOF'
shpspin circle 2250 225 510 420
Shape6 outline 225 1215 1815 735
Shape5 filled 2340 1575 150 195
Shape4 filled 2205 1395 150 510
Shape3 outline 45 45 2175 2085
shpbar filled 2430 585 150 1140
EOF
check_picture "$grab" "$(device 144)" "$(device 144)" critical "slot machine"

# --- the credits window (Alt+A): the gradient fills the credits box inside
# its border (9, 9 to 440, 288)
e2e_focus "$extra"
xdotool key alt+a
about=$(e2e_wait_window "Zorblat-Better About")
check_size "$about" 448 298 "the credits window"
sleep 0.5
import -window "$about" "$E2E_TMP/about.png"
[ -n "$shots" ] && cp "$E2E_TMP/about.png" "$shots/about.png"
result=$(measure fill "$E2E_TMP/about.png" "$scale" 135 135 6465 4185) \
    || e2e_fail "credits window at $scale: $result"
echo "credits window: ${result//$'\n'/; }"
echo "scale $row passed"
