#!/usr/bin/env bash
# GNOME 45 and later on Wayland, as far as the boxes go: a headless sway, a
# session bus with a stand-in for GNOME Shell saying 46.0, GNOME's GTK
# settings, XDG_CURRENT_DESKTOP=GNOME. The program's box (zorblat_showbox)
# is libadwaita's, carries the program's application id, and is the same in
# every pixel as GNOME 45's own box of that kind, text and title (zenity 4:
# the release's own where it is zenity 4, else the one
# ../shared/peers/build-zenity4 beside the checkout builds) on the same
# compositor; Return, Escape and a click answer it. Without either the lane
# says so and is skipped (77).
# With E2E_SHOTS set to a directory, the pictures are kept there.
# Arguments: the program, zorblat_showbox.
source "$(dirname "$0")/wlsession.sh"
source "$(dirname "$0")/gnome.sh"
# In the sanitizer build the Wayland lanes unwind every allocation's stack in
# full (wl_prepare), and GTK 4 drawing its first frame with Mesa's software
# OpenGL then takes longer than the lane's waits (the box said "boxes are
# libadwaita's" and had mapped nothing after 30 s). libadwaita's box runs
# under the sanitizers in the X11 lane, e2e_gnome45_x11.
if [ -n "${ASAN_OPTIONS:-}" ]; then
    echo "sanitizer build: libadwaita's box on Wayland is left to the normal build (see the comment above)"
    exit 77
fi
showbox=$2
modules=$(dirname "$showbox")
# GNOME 45's own box: the release's zenity where it is libadwaita's (zenity
# 4, Debian 13's), else zenity 4.0.2 as build-zenity4 beside the checkout
# builds it (Debian 12's zenity is zenity 3, GTK 3's boxes; it cannot even
# say its version without a display).
zenity=$(command -v zenity || true)
# (ldd's whole answer is read: grep -q would stop reading at the first match,
# and ldd, cut short, fail the pipeline now and then.)
if [ -z "$zenity" ] || [[ $(ldd "$zenity") != *libadwaita* ]]; then
    peer=$E2E_HERE/../../../shared/peers/build-zenity4
    if [ ! -x "$peer" ]; then
        echo "no zenity 4 here and no $peer beside the checkout: libadwaita's box is not compared with GNOME 45's own on Wayland"
        exit 77
    fi
    zenity=$("$peer" "$(cd "$modules" && pwd)/zenity-4.0.2") || e2e_fail "GNOME 45's zenity did not build: $zenity"
fi
[ -f "$modules/zorblat-adwbox.so" ] || e2e_fail "no libadwaita box module beside $showbox"

wl_prepare "$showbox" "$modules/zorblat-adwbox.so" "$modules/zorblat-gtkbox.so" "$E2E_HERE/shellversion.py"
showbox=${WL_COPIES[0]}
if [ "$zenity" != "$(command -v zenity)" ]; then
    # The lane's user may not read the build tree: zenity's goes beside the program.
    cp -r "$(dirname "$(dirname "$zenity")")" "$WL_LANE/zenity4"
    chmod -R a+rX "$WL_LANE"
    zenity=$WL_LANE/zenity4/bin/zenity
fi
e2e_say "GNOME 45's box: $zenity"

# GNOME's settings and icons for GTK: the lane's user has no desktop
# settings of its own (wl_prepare), and GTK finds the icon theme and the
# settings' schemas through XDG_DATA_DIRS.
gnome_gtk_settings "$XDG_CONFIG_HOME"
chown -R "$(stat -c %u:%g "$WL_RUNTIME")" "$XDG_CONFIG_HOME"
export XDG_DATA_DIRS=/usr/local/share:/usr/share GSETTINGS_BACKEND=memory XDG_CURRENT_DESKTOP=GNOME
E2E_BUS_DIR=$WL_RUNTIME
e2e_bus session
export DBUS_SESSION_BUS_ADDRESS=$E2E_BUS
"${E2E_AS[@]}" "$E2E_PYTHON" "$WL_LANE/shellversion.py" 46.0 >"$E2E_TMP/shell.out" 2>&1 &
E2E_PIDS+=($!)
e2e_wait_file "$E2E_TMP/shell.out" "the stand-in for GNOME Shell"
grep -q ready "$E2E_TMP/shell.out" || e2e_fail "the stand-in for GNOME Shell: $(cat "$E2E_TMP/shell.out")"
wl_start_sway

gnome_park() { wl_park; }
gnome_return() { wl_key Return; }

# A box: a command that shows it (the program's or zenity's), its title and
# kind, grabbed into $1 once it has the focus and has settled, then answered
# by $2 (Return, Escape, or a click in the first quarter of its bottom row:
# OK, or No of the Yes/No box). What the process said on its output is left
# in $E2E_TMP/box.out, its application id in BOX_APP_ID.
box() {
    local out=$1 answer=$2 title=$3 pid id x y width height
    shift 3
    "${E2E_AS[@]}" "$@" >"$E2E_TMP/box.out" 2>"$E2E_TMP/box.log" &
    pid=$!
    E2E_PIDS+=($pid)
    id=$(e2e_wait_row "a box titled '$title' of process $pid" id title="$title")
    e2e_wait_focused "$id" "the box '$title'"
    gnome_park
    e2e_settled_window_shot "$out" "$id"
    BOX_APP_ID=$(e2e_field "$id" app_id)
    case $answer in
        click)
            read -r x y width height <<<"$(e2e_field "$id" 'x y width height')"
            # libadwaita 1.2's buttons fill the box's bottom 46 pixels edge
            # to edge; 1.7's are 43 pixels tall and 24 above the edge: 30
            # pixels up is on the button in both.
            wl_click $((x + width / 4)) $((y + height - 30))
            ;;
        *) wl_key "$answer" ;;
    esac
    e2e_wait_gone "$id" "the box '$title', answered by $answer,"
    wait "$pid" || true
}

# One case: its name, zorblat_showbox's arguments (prompt, style, title), the
# answer, the code the program must print for it, and zenity's arguments.
case_of() {
    local name=$1 prompt=$2 style=$3 title=$4 answer=$5 expected=$6 got differ
    shift 6
    QT_LOGGING_RULES=zorblat.boxes.info=true box "$E2E_TMP/$name.png" "$answer" "$title" \
        "$showbox" "$prompt" "$style" "$title"
    got=$(cat "$E2E_TMP/box.out")
    grep -q "boxes are libadwaita's" "$E2E_TMP/box.log" \
        || e2e_fail "$name: the box is not libadwaita's: $(cat "$E2E_TMP/box.log")"
    [ "$BOX_APP_ID" = org.zorblat.Zorblat ] || e2e_fail "$name: the box's application id is '$BOX_APP_ID'"
    [ "$got" = "$expected" ] || e2e_fail "$name: answered by $answer, the box gave '$got', not $expected"
    box "$E2E_TMP/$name-gnome.png" Return "$title" "$zenity" "$@"
    differ=$(compare -metric AE "$E2E_TMP/$name.png" "$E2E_TMP/$name-gnome.png" "$E2E_TMP/$name-diff.png" 2>&1 || true)
    e2e_keep "$E2E_TMP/$name.png" "$name.png"
    e2e_keep "$E2E_TMP/$name-gnome.png" "$name-gnome.png"
    e2e_keep "$E2E_TMP/$name-diff.png" "$name-diff.png"
    e2e_say "$name: $(identify -format '%wx%h' "$E2E_TMP/$name.png") beside GNOME's" \
        "$(identify -format '%wx%h' "$E2E_TMP/$name-gnome.png"): $differ pixels differ; answered by $answer: $got"
    [ "$differ" = 0 ] || e2e_fail "$name: the program's box is not GNOME's ($differ pixels differ)"
}

case_of critical 'Disk <b>full</b> & gone' 16 'E2E Title [1]' Return 1 \
    --error --no-markup --title 'E2E Title [1]' --text 'Disk <b>full</b> & gone'
case_of information 'Disk full' 64 Error click 1 --info --no-markup --title Error --text 'Disk full'
case_of yesno 'Yaaaaaa, you like?' 52 'Hooray!' Escape 7 \
    --question --no-markup --icon-name dialog-warning --title 'Hooray!' --text 'Yaaaaaa, you like?'
e2e_say "GNOME 45 on Wayland: libadwaita's boxes are GNOME's own, pixel for pixel"
