# The X11 lanes: a private X server (Xvfb) with a window manager, torn down
# when the lane exits, and what every X11 lane does with the program's
# windows. Source it from a lane script; it sources the harness (lane.sh).
source "$(dirname "${BASH_SOURCE[0]}")/lane.sh"

# The windows X shows (visible and named), as the harness reads them: id
# (xdotool's), pid, focused (1/0: the window manager's active window) and
# title. (xdotool's search by name misses titles beyond Latin-1: the title is
# read of each window instead.)
x11_windows() {
    local active id pid name said
    active=$(xdotool getactivewindow 2>/dev/null || true)
    printf 'id\tpid\tfocused\ttitle\n'
    for id in $(xdotool search --onlyvisible --name . 2>/dev/null || true); do
        said=$(xdotool getwindowname "$id" getwindowpid "$id" 2>/dev/null || true)
        [ -n "$said" ] || continue # gone meanwhile
        name=${said%%$'\n'*} pid=-
        [[ $said == *$'\n'* ]] && pid=${said#*$'\n'}
        printf '%s\t%s\t%s\t%s\n' "$id" "$pid" "$([ "$id" = "$active" ] && echo 1 || echo 0)" "${name//$'\t'/ }"
    done
}
LANE_WINDOWS=x11_windows

# A picture of a rectangle of the screen: x11_shot FILE X Y WIDTH HEIGHT.
x11_shot() { import -window root -crop "$4x$5+$2+$3" +repage "$1"; }
LANE_SHOT=x11_shot
# A picture of a window (by id): its X window's own, without the window
# manager's frame: x11_window_shot FILE ID.
x11_window_shot() { import -window "$2" "$1"; }
LANE_WINDOW_SHOT=x11_window_shot

# Starts Xvfb on a free display (of this geometry, 1024x768x24) and a window
# manager on it (the command given, openbox unless given); exports DISPLAY.
e2e_start_display() {
    local geometry=${1:-1024x768x24} wm
    local manager=("${@:2}")
    [ ${#manager[@]} -gt 0 ] || manager=(openbox --sm-disable)
    Xvfb -displayfd 3 -screen 0 "$geometry" -nolisten tcp 3>"$E2E_TMP/display" 2>"$E2E_TMP/xvfb.log" &
    E2E_PIDS+=($!)
    e2e_wait_file "$E2E_TMP/display" "Xvfb did not start: $(cat "$E2E_TMP/xvfb.log")" 10
    export DISPLAY=":$(head -n1 "$E2E_TMP/display")"
    unset WAYLAND_DISPLAY
    # No desktop in particular, whatever the developer's is: the message boxes
    # are Qt's unless a test names a desktop (GTK desktops get GTK's).
    unset XDG_CURRENT_DESKTOP
    export QT_QPA_PLATFORM=xcb
    # Without a session bus Qt would start one of its own and leave it running.
    export DBUS_SESSION_BUS_ADDRESS=${DBUS_SESSION_BUS_ADDRESS:-disabled:}
    "${manager[@]}" >"$E2E_TMP/wm.log" 2>&1 &
    E2E_PIDS+=($!)
    wm=$!
    # The tests rely on the window manager (activation, frames, the active
    # window): without it they fail far from the cause, so the session waits
    # until it has announced itself, or fails with its log.
    wm_up() {
        kill -0 "$wm" 2>/dev/null || e2e_fail "${manager[0]} ended at start: $(tail -n 5 "$E2E_TMP/wm.log")"
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
    }
    wm_log() { tail -n 5 "$E2E_TMP/wm.log"; }
    e2e_until "${manager[0]} did not announce itself on $DISPLAY in 30 s" wm_up 30 wm_log
}

# Gives the window the input focus and waits until it has it. Asks the window
# manager (as a pager would); if that has not worked after ten seconds, gives
# the window the X input focus itself, and says so.
e2e_focus() {
    xdotool windowactivate --sync "$1" >/dev/null 2>&1 || true
    # Generous: a sanitizer build on a busy machine can take seconds to map.
    local deadline=$((SECONDS + 30)) direct=$((SECONDS + 10))
    until [ "$(xdotool getactivewindow 2>/dev/null || true)" = "$1" ]; do
        if [ $SECONDS -ge $direct ]; then
            xdotool windowfocus --sync "$1" >/dev/null 2>&1 || true
            if [ "$(xdotool getwindowfocus 2>/dev/null || true)" = "$1" ]; then
                echo "e2e_focus: the window manager did not activate window $1 ($(e2e_window_state "$1"));" \
                    "focused it directly" >&2
                return 0
            fi
        fi
        [ $SECONDS -lt $deadline ] \
            || e2e_fail "window $1 does not take the focus: $(e2e_window_state "$1");" \
                "active: $(xdotool getactivewindow getwindowname 2>/dev/null || echo none);" \
                "window manager: $(tail -n 3 "$E2E_TMP/wm.log" 2>/dev/null | tr '\n' ' ')"
        xdotool windowactivate "$1" >/dev/null 2>&1 || true
        sleep 0.1
    done
}

# What a window is, for failure messages: its title, map state, type and
# what it is transient for.
e2e_window_state() {
    printf '"%s", %s, %s, %s' "$(xdotool getwindowname "$1" 2>/dev/null || echo gone)" \
        "$(xwininfo -id "$1" 2>/dev/null | sed -n 's/^ *Map State: *//p')" \
        "$(xprop -id "$1" _NET_WM_WINDOW_TYPE 2>/dev/null | sed 's/.*= //')" \
        "$(xprop -id "$1" WM_TRANSIENT_FOR 2>/dev/null | sed 's/.*: //')"
}

# The client area's origin on the screen: "X Y" (xdotool's geometry counts the
# window manager's frame).
e2e_origin() {
    local info
    info=$(xwininfo -id "$1")
    echo "$(sed -n 's/^ *Absolute upper-left X: *//p' <<<"$info") $(sed -n 's/^ *Absolute upper-left Y: *//p' <<<"$info")"
}

# Types a fake error into the main window $1: the message $2 into the message
# box, where the focus starts, and the title $3 into the title box before it.
e2e_type_error() {
    e2e_focus "$1"
    xdotool type --delay 20 "$2"
    xdotool key shift+Tab
    xdotool type --delay 20 "$3"
}

# Clicks icon option $2 of the main window $1 shown at scale ${3:-1}: 0
# critical, 1 exclamation, 2 information, 3 question. The options sit under
# the pictures at (320 + 40 n, 72), 17 design pixels square.
e2e_pick_icon() {
    local main=$1 option=$2 scale=${3:-1}
    xdotool mousemove --window "$main" "$(awk -v s="$scale" -v o="$option" 'BEGIN { print int((328 + 40 * o) * s) }')" \
        "$(awk -v s="$scale" 'BEGIN { print int(80 * s) }')" click 1
}

# The slot machine, in a grab of its client area at 100 %: is there gold in
# the coin indicator's box (18, 84, 115 x 43), and a checksum of the knob.
e2e_coins_shown() {
    local gold
    gold=$(e2e_image_number mean "$1" -crop 115x43+18+84 +repage -fx 'r > 0.7 && g > 0.5 && b < 0.35 ? 1 : 0')
    awk -v g="$gold" 'BEGIN { exit !(g > 0.05) }'
}
e2e_knob() { convert "$1" -crop 34x50+150+15 +repage rgb:- | md5sum; }

# Answers a message box (by id) with a key, Return unless given, and waits
# for the box to go.
e2e_answer_box() {
    local box=$1 what=$2 key=${3:-Return}
    e2e_focus "$box"
    xdotool key "$key"
    e2e_wait_gone "$box" "$what"
}

# The road into the program: a click on the splash window's title, Return on
# the teaser box, which comes before the main window, and the main window.
# Leaves the splash's id in E2E_SPLASH and the main window's in E2E_MAIN.
# Boxes are known by their titles only.
e2e_to_main_window() {
    local WIDTH HEIGHT X Y SCREEN WINDOW box
    E2E_SPLASH=$(e2e_wait_window "Zorblat")
    eval "$(xdotool getwindowgeometry --shell "$E2E_SPLASH")"
    # The title runs across the top: its middle, 15 of the splash's 86 design
    # pixels down, at any scale.
    xdotool mousemove --window "$E2E_SPLASH" $((WIDTH / 2)) $((HEIGHT * 15 / 86)) click 1
    # The teaser box is titled "Zorblat" too.
    box=$(e2e_wait_window "Zorblat" "$E2E_SPLASH")
    e2e_visible "$E2E_MAIN_TITLE" && e2e_fail "main window appeared before its load message was dismissed"
    e2e_answer_box "$box" "the teaser box"
    E2E_MAIN=$(e2e_wait_window "$E2E_MAIN_TITLE")
}

# A titled window of the program (by id) asks the window manager for a title
# bar with a close box and nothing else, at one fixed size; the window manager
# then offers neither maximise nor resize.
e2e_expect_close_box_only() {
    local id=$1 what=$2 hints decorations functions normal allowed
    hints=$(xprop -id "$id" _MOTIF_WM_HINTS | sed 's/.*= //')
    IFS=', ' read -r _ functions decorations _ <<<"$hints"
    # Decorations: border 0x2, title 0x8, menu 0x10; minimise 0x20 and maximise
    # 0x40 must be off. Functions: move 0x4 and close 0x20; minimise 0x8 and
    # maximise 0x10 must be off.
    (( (decorations & 0x8) && !(decorations & 0x60) )) || e2e_fail "$what: title bar decorations $decorations"
    (( (functions & 0x24) == 0x24 && !(functions & 0x18) )) || e2e_fail "$what: window functions $functions"
    normal=$(xprop -id "$id" WM_NORMAL_HINTS)
    [ "$(sed -n 's/.*minimum size: //p' <<<"$normal")" = "$(sed -n 's/.*maximum size: //p' <<<"$normal")" ] \
        || e2e_fail "$what: not one fixed size: $normal"
    allowed=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
    [[ $allowed == *_NET_WM_ACTION_CLOSE* ]] || e2e_fail "$what: cannot be closed: $allowed"
    [[ $allowed != *MAXIMIZE* && $allowed != *_NET_WM_ACTION_RESIZE* ]] \
        || e2e_fail "$what: the window manager offers to maximise or resize it: $allowed"
}

# The credits file beside a program ($1) and when its window should close:
# sets E2E_CREDITS_LINES, E2E_CREDITS_TICKS and E2E_CREDITS_EXPECTED_MS, and
# the generous bounds E2E_CREDITS_EARLIEST_MS and E2E_CREDITS_LATEST_MS. The
# drawing area of the credits box is 279 pixels high at 96 dpi; the last line
# leaves the top during tick H + 18 n + 27, one tick per 5 ms.
e2e_credits_timing() {
    local credits
    credits="$(dirname "$1")/credits.txt"
    [ -f "$credits" ] || e2e_fail "no credits file beside the program: $credits"
    # Lines end at CR, CR LF or LF; a last line without terminator counts.
    E2E_CREDITS_LINES=$(sed 's/\r$//' "$credits" | tr '\r' '\n' | awk 'END { print NR }')
    E2E_CREDITS_TICKS=$((279 + 18 * E2E_CREDITS_LINES + 27))
    E2E_CREDITS_EXPECTED_MS=$((E2E_CREDITS_TICKS * 5))
    E2E_CREDITS_EARLIEST_MS=$((E2E_CREDITS_EXPECTED_MS / 2))
    E2E_CREDITS_LATEST_MS=$((E2E_CREDITS_EXPECTED_MS * 6 + 5000))
}

# The visible part of an icon: trimmed of the background ($2) around it.
e2e_trim_icon() { convert "$1" -background "$2" -flatten -fuzz 2% -trim +repage "$3"; }

# The program's own picture of a box icon ($1: dialog-error, ...) as its
# boxes draw it at a scale ($2) where no icon theme has it, in the square the
# running Qt gives a box's icon, trimmed on the box's background ($3), into
# $4; zorblat_showbox ($5) draws it.
e2e_own_box_icon() {
    local kind=$1 scale=$2 bg=$3 out=$4 showbox=$5 side square
    side=$(QT_QPA_PLATFORM=offscreen "$showbox" --icon-side)
    [[ $side =~ ^[0-9]+$ ]] || e2e_fail "zorblat_showbox --icon-side said '$side'"
    square=$(awk -v s="$scale" -v side="$side" 'BEGIN { printf "%d", side * s + 0.5 }')
    QT_QPA_PLATFORM=offscreen "$showbox" --icon-picture "$kind" "$square" "$out.drawn.png" \
        || e2e_fail "zorblat_showbox could not draw $kind in a square of $square"
    e2e_trim_icon "$out.drawn.png" "$bg" "$out"
}

# A message box's icon, out of a grab of its client area ($1) at a scale ($2):
# the icon stands alone in the box's top-left corner, 58 pixels square at
# 100 %. Leaves it, trimmed, in $3; prints the box's background colour.
e2e_box_icon() {
    local box=$1 scale=$2 out=$3 size bg
    size=$(awk -v s="$scale" 'BEGIN { print int(58 * s) }')
    bg=$(convert "$box" -crop 1x1+2+2 -format '%[pixel:p{0,0}]' info:)
    convert "$box" -crop "${size}x${size}+0+0" +repage "$out.corner.png"
    e2e_trim_icon "$out.corner.png" "$bg" "$out"
    echo "$bg"
}

# Checks the left edge of the red disc in a picture drawn at 200 % ($2, a
# crop of the picture's box; $1 names it), row by row through its middle third:
# between the background grey and the disc's red lie at most 2 pixels, and the
# steps are not doubled (a doubled picture has every step in a pair of equal
# pixels, the real drawing mostly a single blended pixel).
e2e_check_sharp_edge() {
    local name=$1 picture=$2 report
    report=$(convert "$picture" txt:- | awk -F'[,:() ]+' '
        /^#/ { next }
        {
            x = $1; y = $2; r = $3; g = $4; b = $5
            bg[x, y] = (r >= 176 && r <= 208 && g >= 176 && g <= 208 && b >= 176 && b <= 208)
            red[x, y] = (r >= 200 && g <= 40 && b <= 40)
            colour[x, y] = r "," g "," b
            if (red[x, y]) { if (top == "" || y < top) top = y; if (y > bottom) bottom = y }
            if (x > w) w = x
            if (y > h) h = y
        }
        END {
            from = top + int((bottom - top) / 3); to = bottom - int((bottom - top) / 3)
            widest = 0; rows = 0; undoubled = 0
            for (y = from; y <= to; y++) {
                for (a = 0; a <= w && bg[a, y]; a++) ;
                for (c = a; c <= w && !red[c, y]; c++) ;
                n = c - a; rows++
                if (n > widest) widest = n
                if (n % 2 == 1 || (n == 2 && colour[a, y] != colour[a + 1, y])) undoubled++
                line = sprintf("row %d: %d pixel(s) between grey and red from x=%d:", y, n, a)
                for (i = a; i < c; i++) line = line sprintf(" (%s)", colour[i, y])
                print line
            }
            # The whole disc lies inside the picture, clear of its edges.
            whole = (top > 0 && bottom < h)
            printf "RESULT %d %d %d %d\n", widest, rows, undoubled, whole
        }')
    local widest rows undoubled whole
    read -r widest rows undoubled whole <<<"$(sed -n 's/^RESULT //p' <<<"$report")"
    [ "$whole" -eq 1 ] || e2e_fail "$name: the red disc is cut off; the picture is not where the design puts it"
    if [ "$widest" -gt 2 ] || [ $((2 * undoubled)) -lt "$rows" ]; then
        grep -v '^RESULT' <<<"$report" >&2
        e2e_fail "$name: the picture's edge is not sharp at 200 % (widest step $widest px," \
            "$undoubled of $rows rows drawn at device resolution)"
    fi
    echo "$name: disc edge at most $widest px wide, $undoubled of $rows rows at device resolution"
}
