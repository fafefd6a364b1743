#!/usr/bin/env bash
# Where no icon theme has the dialog icons, Zorblat's message boxes show the
# program's own pictures of them, not Qt's built-in bitmaps, in the square
# that Qt's box gives its own icon (32 pixels at 100 % on Qt 6.4, 48 on Qt
# 6.8; boxlook.sh checks that it stands where Qt's does). Where that square
# is the size of a committed picture (32 or 64 device pixels) the box's icon
# is that picture, pixel for pixel; at any other size it is the vector
# drawing drawn for that size, as another renderer (rsvg-convert) draws it,
# not a committed picture resized. Checked at 100 %, 150 % and 200 %. No icon
# theme at all: XDG_DATA_DIRS and XDG_DATA_HOME name empty folders.
source "$(dirname "$0")/session.sh"
program=$1
showbox=$2
here=$(cd "$(dirname "$0")" && pwd)
icons=$(cd "$here/../../assets/boxicons" && pwd)
e2e_start_display 1600x1000x24
mkdir -p "$E2E_TMP/empty"
export XDG_DATA_DIRS=$E2E_TMP/empty XDG_DATA_HOME=$E2E_TMP/empty XDG_CONFIG_HOME=$E2E_TMP/empty
unset XDG_CURRENT_DESKTOP KDE_SESSION_VERSION DESKTOP_SESSION QT_QPA_PLATFORMTHEME

# The square the running Qt gives a box's icon here, at 100 %.
side=$("$showbox" --icon-side)
[[ $side =~ ^[0-9]+$ ]] || e2e_fail "zorblat_showbox --icon-side said '$side'"
echo "the boxes' icons stand in squares of $side pixels at 100 %"

# The measure of scales.py: a drawing's edges against the grab; two renderers
# differ by 10 at most, a resized picture by 20 and more.
tolerance=15
# The measure of a trimmed icon ($1) against the trimmed drawing ($2), on the
# background $3: the icon bordered so that the measure can look for it two
# pixels either way. Prints mean, dx, dy and the count of edge pixels.
measure_icon() {
    convert "$1" -bordercolor "$3" -border 2 "$1.bordered.png"
    python3 "$here/scales.py" picture "$1.bordered.png" 2 2 "$2"
}

check_scale() {
    local scale=$1 pid box main option kind bg
    QT_SCALE_FACTOR=$scale e2e_launch "$program"
    pid=$E2E_PID
    e2e_to_main_window
    main=$E2E_MAIN
    e2e_type_error "$main" 'No such disk' 'Icons'

    option=0
    for kind in error warning information question; do
        e2e_pick_icon "$main" "$option" "$scale"
        option=$((option + 1))
        xdotool key alt+t
        box=$(e2e_wait_window "Icons")
        sleep 0.5
        import -window "$box" "$E2E_TMP/box.png"
        bg=$(e2e_box_icon "$E2E_TMP/box.png" "$scale" "$E2E_TMP/got.png")
        e2e_trim_icon "$icons/dialog-$kind.png" "$bg" "$E2E_TMP/single.png"
        e2e_trim_icon "$icons/dialog-$kind@2x.png" "$bg" "$E2E_TMP/double.png"
        local square ae
        square=$(awk -v s="$scale" -v side="$side" 'BEGIN { printf "%d", side * s + 0.5 }')
        case $square in
            32 | 64)
                local want=$E2E_TMP/single.png
                [ "$square" = 64 ] && want=$E2E_TMP/double.png
                ae=$(compare -metric AE -fuzz 1% "$E2E_TMP/got.png" "$want" null: 2>&1 || true)
                [ "$ae" = 0 ] || e2e_fail "$kind at $scale: the box's icon ($(identify -format '%wx%h' "$E2E_TMP/got.png"))" \
                    "is not the program's picture ($(identify -format '%wx%h' "$want")): $ae pixels differ"
                ;;
            *)
                # The drawing at this square by rsvg-convert, trimmed as the
                # box's icon is.
                local mean dx dy count
                rsvg-convert --width="$square" --height="$square" --output="$E2E_TMP/drawn.png" "$icons/dialog-$kind.svg"
                e2e_trim_icon "$E2E_TMP/drawn.png" "$bg" "$E2E_TMP/reference.png"
                read -r mean dx dy count <<<"$(measure_icon "$E2E_TMP/got.png" "$E2E_TMP/reference.png" "$bg")"
                awk -v m="$mean" -v t="$tolerance" 'BEGIN { exit !(m < t) }' \
                    || e2e_fail "$kind at $scale: the box's icon ($(identify -format '%wx%h' "$E2E_TMP/got.png")) differs" \
                        "from the drawing in a square of $square by $mean over its $count edge pixels"
                echo "$kind at $scale: the drawing in a square of $square, within $mean over $count edge pixels"
                # And the measure tells a committed picture resized to this
                # square from the drawing (once a kind: it takes a while).
                local resized
                if [ ! -e "$E2E_TMP/measured-$kind" ]; then
                    touch "$E2E_TMP/measured-$kind"
                    for resized in "$icons/dialog-$kind.png" "$icons/dialog-$kind@2x.png"; do
                        convert "$resized" -filter point -resize "${square}x${square}!" "$E2E_TMP/resized.png"
                        e2e_trim_icon "$E2E_TMP/resized.png" "$bg" "$E2E_TMP/resized-trimmed.png"
                        read -r mean dx dy count <<<"$(measure_icon "$E2E_TMP/resized-trimmed.png" \
                            "$E2E_TMP/reference.png" "$bg")"
                        awk -v m="$mean" -v t="$tolerance" 'BEGIN { exit !(m >= t) }' \
                            || e2e_fail "$kind at $scale: the measure passes $(basename "$resized") resized to $square ($mean)"
                    done
                fi
                ;;
        esac
        e2e_focus "$box"
        xdotool key Return
        main=$(e2e_wait_window "Zorblat-The Ultimate Error Generator!")
        e2e_focus "$main"
    done
    xdotool key alt+n
    box=$(e2e_wait_window "Icons")
    e2e_focus "$box"
    xdotool key Return
    e2e_expect_clean_exit "$pid"
    echo "$scale: the program's own icons"
}

for scale in 1 1.5 2; do check_scale "$scale"; done
echo "box icons passed"
