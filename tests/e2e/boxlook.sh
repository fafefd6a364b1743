#!/usr/bin/env bash
# Zorblat's message boxes are the desktop's own. On desktops made distinctive
# (KDE, whose kdeglobals Qt reads for style, colours, font and icon theme, here
# Qt's Windows style, dark colours, a serif face and an icon theme of the
# test's own drawing that has no OK icon, with icons on push buttons, so that
# OK's comes from Breeze, the fallback theme Qt gives KDE; KDE again with an icon theme that has no dialog
# icons at all, which then come from Breeze; GNOME, with Debian's Adwaita
# icons, here with Qt off GLib's loop, where the program shows Qt's box there
# too; Adwaita of GNOME 48 has symbolic dialog icons only, and there the box
# is compared as on the desktop that sets nothing), each box Zorblat shows (the teaser, and a fake error with each of the
# four icons) is the same, pixel for pixel, as the box of a Qt program that
# changes nothing about its look (refbox), showing the same icon, text, title
# and buttons. On a desktop that sets nothing and has no theme with dialog
# icons, Zorblat's boxes show its own pictures (boxicons.sh) where Qt's show
# Qt's bitmaps, and are otherwise the same: icon and text stand where Qt's
# do. Zorblat's main window keeps its classic look everywhere: the same, pixel
# for pixel, as on the desktop that sets nothing. Set E2E_SHOTS to a directory
# to keep the pictures (Zorblat's boxes as <desktop>-<icon>.png, the
# reference's as ...-ref.png).
source "$(dirname "$0")/session.sh"
program=$1
refbox=$2
e2e_start_display
[ -e /usr/share/icons/breeze/index.theme ] \
    || e2e_fail "the KDE desktops need Breeze, the icon theme Qt falls back on there (breeze-icon-theme)"

shots=${E2E_SHOTS:-}
[ -n "$shots" ] && mkdir -p "$shots"

# --- the KDE desktop: kdeglobals and an icon theme of four shapes
kde=$E2E_TMP/kde
mkdir -p "$kde/config" "$kde/data/icons/zorblat-test/48x48/status"
cat >"$kde/config/kdeglobals" <<'INI'
[General]
font=DejaVu Serif,11,-1,5,50,0,0,0,0,0
widgetStyle=Windows

[Colors:Window]
BackgroundNormal=36,52,96
ForegroundNormal=250,236,190

[Colors:Button]
BackgroundNormal=110,36,60
ForegroundNormal=255,255,120

[Colors:View]
BackgroundNormal=24,72,24
ForegroundNormal=230,230,230

[Colors:Selection]
BackgroundNormal=200,100,0
ForegroundNormal=0,0,0

[Icons]
Theme=zorblat-test

[KDE]
ShowIconsOnPushButtons=true
INI
cat >"$kde/data/icons/zorblat-test/index.theme" <<'INI'
[Icon Theme]
Name=Zorblat test
Directories=48x48/status

[48x48/status]
Size=48
Context=Status
Type=Fixed
INI
icons=$kde/data/icons/zorblat-test/48x48/status
convert -size 48x48 xc:none -fill '#e000e0' -draw 'circle 24,24 24,2' -fill white -draw 'rectangle 12,20 36,28' \
    "PNG32:$icons/dialog-error.png"
convert -size 48x48 xc:none -fill '#ff8000' -draw 'polygon 24,2 46,24 24,46 2,24' -fill black \
    -draw 'rectangle 22,12 26,30' "PNG32:$icons/dialog-warning.png"
convert -size 48x48 xc:none -fill '#00c0c0' -draw 'rectangle 4,4 44,44' -fill white -draw 'circle 24,24 24,12' \
    "PNG32:$icons/dialog-information.png"
convert -size 48x48 xc:none -fill '#40c040' -draw 'polygon 24,2 46,44 2,44' -fill white -draw 'circle 24,30 24,24' \
    "PNG32:$icons/dialog-question.png"

# KDE again, in the style Qt gives it (Fusion), with an icon theme that has no
# dialog icons and no OK icon: all come from Breeze.
kde_breeze=$E2E_TMP/kde-breeze
mkdir -p "$kde_breeze/config" "$kde_breeze/data/icons/zorblat-bare/48x48/apps"
sed -e 's/^Theme=zorblat-test$/Theme=zorblat-bare/' -e '/^widgetStyle=/d' "$kde/config/kdeglobals" \
    >"$kde_breeze/config/kdeglobals"
cat >"$kde_breeze/data/icons/zorblat-bare/index.theme" <<'INI'
[Icon Theme]
Name=Zorblat bare
Directories=48x48/apps

[48x48/apps]
Size=48
Context=Applications
Type=Fixed
INI

# Grabs a window's client area once two grabs in a row agree (it is painted).
grab() {
    local id=$1 out=$2 deadline=$((SECONDS + 10))
    sleep 0.2
    import -window "$id" "$out.prev.png"
    while :; do
        sleep 0.2
        import -window "$id" "$out"
        [ "$(compare -metric AE "$out" "$out.prev.png" null: 2>&1)" = "0" ] && break
        [ $SECONDS -lt $deadline ] || e2e_fail "window $id does not settle"
        mv "$out" "$out.prev.png"
    done
    rm -f "$out.prev.png"
}

# Same pixels? Prints the count of differing pixels on failure.
same() {
    local a=$1 b=$2 what=$3 ae
    ae=$(compare -metric AE "$a" "$b" "$E2E_TMP/diff.png" 2>&1 || true)
    if [ "$ae" != "0" ]; then
        if [ -n "$shots" ]; then cp "$a" "$b" "$E2E_TMP/diff.png" "$shots/"; fi
        e2e_fail "$what: $ae pixels differ ($(identify -format '%wx%h' "$a") against $(identify -format '%wx%h' "$b"))"
    fi
}

# The same pixels but for the reference box's icon (where refbox said it
# stands), and an icon drawn there: the box is laid out as Qt's, whatever
# picture its icon shows.
same_around_icon() {
    local a=$1 b=$2 what=$3 word x y w h
    read -r word x y w h < <(grep '^icon ' "$E2E_TMP/refbox.log") || true
    [ "$word" = icon ] && [ -n "$h" ] || e2e_fail "$what: refbox did not say where its icon is: $(cat "$E2E_TMP/refbox.log")"
    local box=(-fill '#ff00ff' +antialias -draw "rectangle $x,$y,$((x + w - 1)),$((y + h - 1))")
    convert "$a" "${box[@]}" "$a.around.png"
    convert "$b" "${box[@]}" "$b.around.png"
    same "$a.around.png" "$b.around.png" "$what, around the icon (${w}x${h} at $x,$y)"
    [ "$(convert "$a" -crop "${w}x${h}+$x+$y" +repage -format '%k' info:)" -gt 8 ] \
        || e2e_fail "$what: no icon where Qt's box has its icon"
}

# Compares a box of the desktop with the reference's: the same in every
# pixel where an icon theme has the reference's icon (refbox names it), and
# but for the icon's picture where none has and Qt's style draws its own (on
# the plain desktop, and on GNOME where Adwaita has symbolic dialog icons
# only, as from GNOME 48): the program's picture stands in there. A box
# with no icon at all (none) is compared in every pixel.
same_box() {
    local named
    named=$(sed -n 's/^icon-name //p' "$E2E_TMP/refbox.log")
    [ -n "$named" ] || e2e_fail "$3: refbox did not name its icon: $(cat "$E2E_TMP/refbox.log")"
    if [ "$named" = - ]; then same_around_icon "$@"; else same "$@"; fi
    case $named in
        -) echo "$3: the same but for the icon (no theme has it)" ;;
        none) echo "$3: the same, neither showing an icon" ;;
        *) echo "$3: the same, with the theme's $named" ;;
    esac
}

# Shows refbox's box and grabs it: kind, title, text.
reference() {
    local kind=$1 title=$2 text=$3 out=$4 pid id
    "$refbox" "$kind" "$title" "$text" >"$E2E_TMP/refbox.log" 2>&1 &
    pid=$!
    E2E_PIDS+=($pid)
    id=$(e2e_wait_window "$title")
    grab "$id" "$out"
    [ -n "$shots" ] && cp "$out" "$shots/"
    e2e_focus "$id"
    xdotool key Return
    wait "$pid" || e2e_fail "refbox failed"
}


teaser='Somewhere inside this program is a hidden "extra" options mode!'
message='The document could not be saved because the disk is full.'
title='Disk error'

run_desktop() {
    local desktop=$1 pid splash box main option kind
    e2e_launch "$program"
    pid=$E2E_PID

    splash=$(e2e_wait_window "Zorblat")
    xdotool mousemove --window "$splash" 168 15 click 1 # its title
    box=$(e2e_wait_window "Zorblat" "$splash")
    grab "$box" "$E2E_TMP/$desktop-teaser.png"
    [ -n "$shots" ] && cp "$E2E_TMP/$desktop-teaser.png" "$shots/"
    e2e_focus "$box"
    xdotool key Return
    reference warning "Zorblat" "$teaser" "$E2E_TMP/$desktop-teaser-ref.png"
    same_box "$E2E_TMP/$desktop-teaser.png" "$E2E_TMP/$desktop-teaser-ref.png" "$desktop: the teaser box"

    main=$(e2e_wait_window "Zorblat-The Ultimate Error Generator!")
    e2e_type_error "$main" "$message" "$title"
    e2e_pick_icon "$main" 0
    grab "$main" "$E2E_TMP/$desktop-main.png"
    [ -n "$shots" ] && cp "$E2E_TMP/$desktop-main.png" "$shots/"
    if [ "$desktop" != plain ]; then
        same "$E2E_TMP/$desktop-main.png" "$E2E_TMP/plain-main.png" "$desktop: the main window's classic look"
    fi

    option=0
    for kind in critical warning information question; do
        e2e_pick_icon "$main" "$option"
        option=$((option + 1))
        xdotool key alt+t
        box=$(e2e_wait_window "$title")
        grab "$box" "$E2E_TMP/$desktop-$kind.png"
        [ -n "$shots" ] && cp "$E2E_TMP/$desktop-$kind.png" "$shots/"
        e2e_focus "$box"
        xdotool key Return
        main=$(e2e_wait_window "Zorblat-The Ultimate Error Generator!")
        reference "$kind" "$title" "$message" "$E2E_TMP/$desktop-$kind-ref.png"
        same_box "$E2E_TMP/$desktop-$kind.png" "$E2E_TMP/$desktop-$kind-ref.png" "$desktop: the $kind box"
        e2e_focus "$main"
    done

    xdotool key alt+n
    box=$(e2e_wait_window "$title")
    e2e_focus "$box"
    xdotool key Return
    e2e_expect_clean_exit "$pid"
    echo "$desktop: boxes as the desktop's own"
}

(
    unset XDG_CURRENT_DESKTOP KDE_SESSION_VERSION DESKTOP_SESSION GNOME_DESKTOP_SESSION_ID QT_QPA_PLATFORMTHEME
    export XDG_CONFIG_HOME=$E2E_TMP/plain/config XDG_DATA_HOME=$E2E_TMP/plain/data
    run_desktop plain
    (
        export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME=$kde/config XDG_DATA_HOME=$kde/data
        run_desktop kde
    )
    (
        export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=5 XDG_CONFIG_HOME=$kde_breeze/config \
            XDG_DATA_HOME=$kde_breeze/data
        run_desktop kde-breeze
    )
    # GNOME's own boxes are GTK's (gnome_x11.sh compares them with GNOME's);
    # where Qt does not run on GLib's loop, GTK cannot share it, and the boxes
    # there are Qt's, as any Qt program's on GNOME.
    (
        export XDG_CURRENT_DESKTOP=GNOME QT_NO_GLIB=1
        run_desktop gnome
    )
)
# The KDE desktop really was distinctive: its box is dark, unlike the plain one.
face() { convert "$1" -crop 1x1+2+2 -format '%[fx:int(255*r)],%[fx:int(255*g)],%[fx:int(255*b)]' info:; }
[ "$(face "$E2E_TMP/kde-critical.png")" = "36,52,96" ] || e2e_fail "the KDE box is not dark: $(face "$E2E_TMP/kde-critical.png")"
[ "$(face "$E2E_TMP/kde-main.png")" = "192,192,192" ] || e2e_fail "the main window is not grey: $(face "$E2E_TMP/kde-main.png")"
echo "message boxes look as the desktop's own"
