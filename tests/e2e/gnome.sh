# What the GNOME lanes share, on X11 (mutter) and on Wayland (GNOME Shell):
# GNOME's settings for GTK, GNOME's own boxes (zenity) as the reference, and
# the program's boxes beside them, pixel for pixel. Source it after
# session.sh or wlsession.sh. The lane defines how the pointer is moved out
# of the way (gnome_park) and how Return is pressed (gnome_return); zenity
# runs as the lane's user (E2E_AS) on the lane's display.

# GNOME's settings for GTK 3 and GTK 4 (Adwaita, Adwaita icons, Cantarell 11) without
# animations, as settings.ini in the configuration folder given: GTK then
# changes a window's look (focused, backdrop) in one step.
gnome_gtk_settings() {
    local version
    for version in 3.0 4.0; do
        mkdir -p "$1/gtk-$version"
        cat >"$1/gtk-$version/settings.ini" <<'INI'
[Settings]
gtk-theme-name=Adwaita
gtk-icon-theme-name=Adwaita
gtk-font-name=Cantarell 11
gtk-enable-animations=false
INI
    done
}

# GNOME's own boxes: the zenity to run, and whether to compare with it (a lane
# without its zenity says so and shows the program's boxes alone).
GNOME_ZENITY=${GNOME_ZENITY:-zenity}
GNOME_COMPARE=${GNOME_COMPARE:-true}

# Waits until the window (by id) has drawn its first frame; a lane whose
# windows can be mapped before that defines its own.
declare -F gnome_drawn >/dev/null || gnome_drawn() { :; }

# Waits for a window of the process (pid $1) titled exactly $2; prints its id.
program_window() { e2e_wait_row "window '$2' of process $1" id pid="$1" title="$2"; }

# A picture of the window (by id) once it has the keyboard focus and has
# painted the look of a window with the focus (GTK draws that look at its
# next frame, which on a busy machine can come a while after the focus):
# grab_settled ID FILE [WHAT].
grab_settled() {
    e2e_wait_focused "$1" "${3:-window $1}"
    gnome_drawn "$1"
    e2e_settled_window_shot "$2" "$1"
}

# GNOME's own box, the reference: zenity with the given arguments, grabbed
# into $1 (and, where the lane says where windows stand, its place into
# $1.where) and answered by Return. Nothing where the lane does not compare.
gnome_box() {
    local out=$1 pid id what="zenity ${*:2}"
    shift
    $GNOME_COMPARE || return 0
    gnome_park
    ${E2E_AS[@]+"${E2E_AS[@]}"} "$GNOME_ZENITY" "$@" >"$E2E_TMP/zenity.log" 2>&1 &
    pid=$!
    E2E_PIDS+=("$pid")
    zenity_up() {
        kill -0 "$pid" 2>/dev/null || e2e_fail "$what ended: $(cat "$E2E_TMP/zenity.log")"
        id=$(e2e_windows | e2e_pick id pid="$pid")
        id=${id%%$'\n'*}
        [ -n "$id" ]
    }
    e2e_until "$what showed no box" zenity_up 30 e2e_seen
    grab_settled "$id" "$out" "zenity's box"
    ! declare -F gnome_where >/dev/null || gnome_where "$id" >"$out.where"
    gnome_return
    e2e_wait_gone "$id" "zenity's box, answered by Return,"
    wait "$pid" || e2e_fail "$what failed: $(cat "$E2E_TMP/zenity.log")"
}

# The program's box (by id) beside GNOME's ($3, made by gnome_box): every
# pixel of the window, GTK's title bar too, the same, and (where the lane
# says where windows stand: gnome_where ID) placed where the window manager
# placed GNOME's. The program's picture has a name of its own,
# never the reference's. With E2E_SHOTS set, both are kept there as $1.png and
# $1-gnome.png, and $1-diff.png.
compare_with_gnome() {
    local name=$1 id=$2 gnome=$3 differ shot=$E2E_TMP/$1-program.png
    [ "$gnome" != "$shot" ] || e2e_fail "$name: the program's picture would replace GNOME's ($gnome)"
    gnome_park
    grab_settled "$id" "$shot" "the $name box"
    if ! $GNOME_COMPARE; then
        e2e_keep "$shot" "$name.png"
        e2e_say "$name: $(identify -format '%wx%h' "$shot"), not compared"
        return 0
    fi
    differ=$(compare -metric AE "$shot" "$gnome" "$E2E_TMP/$name-diff.png" 2>&1 || true)
    e2e_keep "$shot" "$name.png"
    e2e_keep "$gnome" "$name-gnome.png"
    e2e_keep "$E2E_TMP/$name-diff.png" "$name-diff.png"
    e2e_say "$name: $(identify -format '%wx%h' "$shot") beside GNOME's" \
        "$(identify -format '%wx%h' "$gnome"): $differ pixels differ"
    [ "$differ" = 0 ] || e2e_fail "$name: the program's box is not GNOME's ($differ pixels differ; E2E_SHOTS keeps them)"
    declare -F gnome_where >/dev/null || return 0
    local where gnome_at
    where=$(gnome_where "$id")
    gnome_at=$(cat "$gnome.where") || e2e_fail "$name: where GNOME's box stood was not kept"
    e2e_say "$name: placed at $where (x y width height), GNOME's at $gnome_at"
    [ "$where" = "$gnome_at" ] || e2e_fail "$name: the program's box is placed at $where, GNOME's at $gnome_at"
}
