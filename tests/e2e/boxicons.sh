#!/usr/bin/env bash
# Where no icon theme has the dialog icons, Zorblat's message boxes show the
# program's own pictures of them, not Qt's small built-in bitmaps: at 100 %
# and 200 % each box's icon is the picture drawn for that size, pixel for
# pixel; at 150 % it is the double-size picture scaled down, as large and with
# edges as steep, not the single-size one enlarged. Each is drawn in the
# 32-pixel square Qt's box gives its icon at 100 % (boxlook.sh checks that it
# stands where Qt's does). No icon theme at all:
# XDG_DATA_DIRS and XDG_DATA_HOME name empty folders.
source "$(dirname "$0")/session.sh"
program=$1
icons=$(cd "$(dirname "$0")/../../assets/boxicons" && pwd)
e2e_start_display 1600x1000x24
mkdir -p "$E2E_TMP/empty"
export XDG_DATA_DIRS=$E2E_TMP/empty XDG_DATA_HOME=$E2E_TMP/empty XDG_CONFIG_HOME=$E2E_TMP/empty
unset XDG_CURRENT_DESKTOP KDE_SESSION_VERSION DESKTOP_SESSION QT_QPA_PLATFORMTHEME


# The share of pixels on a steep edge: the brightness spans more than 60 % of
# the range within the pixel's 3x3 neighbourhood.
steep() { convert "$1" -colorspace gray -morphology Edge Square:1 -threshold 60% -format '%[fx:mean]' info:; }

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
        case $scale in
            1 | 2)
                local want=$E2E_TMP/single.png ae
                [ "$scale" = 2 ] && want=$E2E_TMP/double.png
                ae=$(compare -metric AE -fuzz 1% "$E2E_TMP/got.png" "$want" null: 2>&1 || true)
                [ "$ae" = 0 ] || e2e_fail "$kind at $scale: the box's icon ($(identify -format '%wx%h' "$E2E_TMP/got.png"))" \
                    "is not the program's picture ($(identify -format '%wx%h' "$want")): $ae pixels differ"
                ;;
            *)
                # Scaled down from the double-size picture its edges stay as
                # steep as that picture's scaled down; the single-size picture
                # enlarged has soft edges.
                local size down up
                size=$(identify -format '%wx%h!' "$E2E_TMP/got.png")
                convert "$E2E_TMP/double.png" -resize "$size" "$E2E_TMP/down.png"
                convert "$E2E_TMP/single.png" -resize "$size" "$E2E_TMP/up.png"
                # The picture's own size at 150 %, give or take a pixel of blending.
                local want got
                want=$(identify -format '%w %h' "$E2E_TMP/double.png")
                got=$(identify -format '%w %h' "$E2E_TMP/got.png")
                read -r got_steep down_steep up_steep <<<"$(steep "$E2E_TMP/got.png") $(steep "$E2E_TMP/down.png") $(steep "$E2E_TMP/up.png")"
                echo "$kind at $scale: ${got/ /x} pixels; steep edges $got_steep" \
                    "(double-size $down_steep, single-size enlarged $up_steep)"
                awk -v w="$want" -v s="$got" -v g="$got_steep" -v c="$down_steep" -v b="$up_steep" 'BEGIN {
                        split(w, a, " "); split(s, z, " ")
                        dw = z[1] - a[1] * 0.75; dh = z[2] - a[2] * 0.75
                        exit !(dw * dw <= 4 && dh * dh <= 4 && g > (c + b) / 2) }' \
                    || e2e_fail "$kind at $scale: the box's icon is not the double-size picture scaled down"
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
