#!/usr/bin/env bash
# The real program on a headless sway, which draws the windows' title bars (as
# KDE does):
# - the road: the splash (no title bar), a click on its title, the teaser box
#   before the main window, the main window;
# - a fake error by Alt+T and one by a click on "Return To Menu": the box's
#   title as sway shows it, its text and icon against the same box shown by
#   zorblat_showbox (the program's message box alone) on the same compositor,
#   and its icon against the program's picture;
# - the keyboard focus: each box is sway's focused window when it appears and
#   Return answers it;
# - what the compositor may ask of the main window: its own title bar and back
#   (sway's `border csd`), full screen, another size, a tile: the program
#   lives on, the window keeps its design size, and no pixel of it shows the
#   desktop through;
# - the credits, from the extra-mode window: they close themselves, not
#   before a generous fraction of their expected time, and the program lives on;
# - closing by the compositor (sway's `kill`), as the close box would: a fake
#   error goes and the main window comes back, About goes and the main window
#   stays, the extra-mode window, the last one up, ends the program with
#   status 0;
# - and the program says nothing on its output all the while.
# With E2E_SHOTS set to a directory, the pictures checked are kept there.
source "$(dirname "$0")/wlsession.sh"
program=$1
wl_prepare "$program" "$2"
showbox=${WL_COPIES[1]}
main_title=$E2E_MAIN_TITLE
wl_start_sway

keep() { e2e_keep "$@"; }

# A window's client area (x y width height), from its id.
client_area() { e2e_field "$1" 'x y width height'; }

# Checks the size of a window's client area and of the surface the program gave it.
check_size() {
    local id=$1 width=$2 height=$3 what=$4 got
    got=$(e2e_field "$id" 'width height surface_width surface_height')
    [ "$got" = "$width"$'\t'"$height"$'\t'"$width"$'\t'"$height" ] \
        || e2e_fail "$what is (client area, surface) ${got//$'\t'/ }, not ${width}x$height"
}

# Takes the settled picture of a box's client area into $2.
shoot_box() { e2e_settled_window_shot "$2" "$1"; }

# A box that has just appeared (id $1, $2 says which): it has the keyboard
# focus and Return answers it; its picture is left in $3 first.
answer_box() {
    local id=$1 what=$2 out=$3
    e2e_wait_focused "$id" "$what"
    shoot_box "$id" "$out"
    box_gone() { [ -z "$(e2e_field "$id" id)" ]; }
    wl_answer box_gone "$what"
}

# The same box shown by zorblat_showbox: prompt, style, title; its picture
# must be $4's, pixel for pixel.
same_as_showbox() {
    local prompt=$1 style=$2 title=$3 ours=$4 what=$5 pid id ae answer
    "${E2E_AS[@]}" env WAYLAND_DISPLAY="$WL_SWAY_DISPLAY" "$showbox" "$prompt" "$style" "$title" \
        >"$E2E_TMP/showbox.out" 2>"$E2E_TMP/showbox.log" &
    pid=$!
    E2E_PIDS+=($pid)
    read -r id _ <<<"$(e2e_wait_window "$title")"
    e2e_wait_focused "$id" "showbox's box"
    shoot_box "$id" "$E2E_TMP/showbox.png"
    showbox_gone() { ! kill -0 "$pid" 2>/dev/null; }
    wl_answer showbox_gone "showbox's box"
    wait "$pid" || e2e_fail "zorblat_showbox failed: $(cat "$E2E_TMP/showbox.log")"
    e2e_check_quiet "$E2E_TMP/showbox.log"
    answer=$(cat "$E2E_TMP/showbox.out")
    [ "$answer" = 1 ] || e2e_fail "Return on showbox's box answered $answer, not OK (1)"
    ae=$(compare -metric AE "$ours" "$E2E_TMP/showbox.png" "$E2E_TMP/diff.png" 2>&1 || true)
    if [ "$ae" != 0 ]; then
        keep "$ours" "$what.png"
        keep "$E2E_TMP/showbox.png" "$what-showbox.png"
        keep "$E2E_TMP/diff.png" "$what-diff.png"
        e2e_fail "$what: $ae pixels differ from the same box shown by zorblat_showbox" \
            "($(identify -format '%wx%h' "$ours") against $(identify -format '%wx%h' "$E2E_TMP/showbox.png"))"
    fi
    keep "$ours" "$what.png"
}

# The box's icon is the program's picture of this kind, pixel for pixel.
check_icon() {
    local picture=$1 kind=$2 what=$3 bg ae
    bg=$(e2e_box_icon "$picture" 1 "$E2E_TMP/icon.png")
    e2e_own_box_icon "dialog-$kind" 1 "$bg" "$E2E_TMP/want.png" "$showbox"
    ae=$(compare -metric AE -fuzz 1% "$E2E_TMP/icon.png" "$E2E_TMP/want.png" null: 2>&1 || true)
    [ "$ae" = 0 ] || e2e_fail "$what: the box's icon ($(identify -format '%wx%h' "$E2E_TMP/icon.png")) is not" \
        "the program's $kind picture: $ae pixels differ"
}

# The program is still running.
alive() { e2e_alive "$pid" "$1"; }

wl_launch "$WL_PROGRAM"
pid=$E2E_PID

# --- the road
read -r splash x y w h <<<"$(e2e_wait_window Zorblat)"
[ "${w}x$h" = 337x86 ] || e2e_fail "the splash is ${w}x$h, not 337x86"
[ "$(e2e_field "$splash" app_id)" = org.zorblat.Zorblat ] \
    || e2e_fail "the splash's app id is '$(e2e_field "$splash" app_id)', not the desktop entry's"
# A window without a title bar is drawn by the client in full: sway adds none.
[ "$(e2e_field "$splash" border)" = csd ] || e2e_fail "sway draws a $(e2e_field "$splash" border) border on the splash"
splash_gone() { [ -z "$(e2e_field "$splash" id)" ]; }
# The title runs across the top: its middle, 15 pixels down.
splash_title() { read -r x y w _ <<<"$(client_area "$splash")"; echo $((x + w / 2)) $((y + 15)); }
wl_click_heard splash_gone "the splash" splash_title
read -r box _ <<<"$(e2e_wait_window Zorblat "$splash")"
e2e_visible "$main_title" && e2e_fail "the main window appeared before the teaser box was answered"
[ -z "$(e2e_field "$splash" id)" ] || e2e_fail "the splash stayed up with the teaser box"
teaser='Somewhere inside this program is a hidden "extra" options mode!'
answer_box "$box" "the teaser box" "$E2E_TMP/teaser.png"
check_icon "$E2E_TMP/teaser.png" warning "the teaser box"
same_as_showbox "$teaser" 48 Zorblat "$E2E_TMP/teaser.png" teaser
read -r main _ <<<"$(e2e_wait_window "$main_title")"
check_size "$main" 481 129 "the main window"
e2e_say "road: splash, teaser box, main window"

# --- a fake error by Alt+T, with the critical icon the window starts with
message='Disk <b>full</b> & gone'
title='E2E Title [1]'
e2e_wait_focused "$main" "the main window"
wl_type "$message" # into the message box, where the focus starts
wl_key shift Tab
wl_type "$title"
wl_key alt t
read -r box _ <<<"$(e2e_wait_window "$title")"
e2e_visible "$main_title" && e2e_fail "the main window is still up with the fake error"
answer_box "$box" "the fake error of Alt+T" "$E2E_TMP/error-key.png"
check_icon "$E2E_TMP/error-key.png" error "the fake error of Alt+T"
read -r main _ <<<"$(e2e_wait_window "$main_title")"
same_as_showbox "$message" 16 "$title" "$E2E_TMP/error-key.png" error-key
e2e_say "fake error by Alt+T: title, text, icon, focus"

# --- one by a click on "Return To Menu" (0, 96, 57 x 33), with the
# information icon (option 2, under the pictures at 400, 72)
read -r x y _ <<<"$(client_area "$main")"
wl_click $((x + 408)) $((y + 80))
wl_click $((x + 28)) $((y + 112))
read -r box _ <<<"$(e2e_wait_window "$title")"
answer_box "$box" "the fake error of the click" "$E2E_TMP/error-click.png"
check_icon "$E2E_TMP/error-click.png" information "the fake error of the click"
read -r main _ <<<"$(e2e_wait_window "$main_title")"
same_as_showbox "$message" 64 "$title" "$E2E_TMP/error-click.png" error-click
e2e_say "fake error by a click: title, text, icon, focus"

# --- closed by the compositor, a fake error goes as its close box would take
# it: the main window comes back
e2e_wait_focused "$main" "the main window"
wl_key alt t
read -r box _ <<<"$(e2e_wait_window "$title")"
swaymsg -q "[con_id=$box] kill"
read -r main _ <<<"$(e2e_wait_window "$main_title")"
alive "when sway closed a fake error"
e2e_say "fake error closed by sway: the main window is back"

# --- what the compositor asks of the main window
# No pixel of the window, whatever draws its title bar, shows the desktop.
check_opaque() {
    local what=$1 x y w h through
    read -r x y w h <<<"$(client_area "$main")"
    e2e_settled_window_shot "$E2E_TMP/opaque.png" "$main"
    through=$(wl_see_through "$E2E_TMP/opaque.png")
    keep "$E2E_TMP/opaque.png" "main-$what.png"
    [ "$through" -eq 0 ] || { keep "$E2E_TMP/opaque.png" "main-$what.png"; e2e_fail \
        "$what: $through pixels of the main window (${w}x$h) show the desktop through"; }
    e2e_say "$what: the main window (${w}x$h) is opaque"
}
# Waits until the main window is back at its design size, floating, not full
# screen (after a request the program may take the size asked for a moment).
wait_design_size() {
    local what=$1
    design_size() {
        alive "$what"
        [ "$(e2e_field "$main" 'fullscreen width height surface_width surface_height' | tr '\t' ' ')" = "0 481 129 481 129" ]
    }
    seen_size() { echo "full screen, client area, surface: $(e2e_field "$main" 'fullscreen width height surface_width surface_height')"; }
    e2e_until "$what: the main window is not back at 481x129" design_size 30 seen_size
}
# Waits until sway's own record of the main window says `$2` (a field, as
# e2e_field names them) is `$3`: sway has carried the request out.
wait_field() {
    local what=$1 field=$2 want=$3
    field_is() { alive "$what"; [ "$(e2e_field "$main" "$field")" = "$want" ]; }
    field_seen() { echo "sway's $field of the main window is '$(e2e_field "$main" "$field")', not '$want'"; }
    e2e_until "$what" field_is 30 field_seen
}
check_opaque "sway's title bar"
swaymsg -q "[con_id=$main] border csd"
wait_field "handed its title bar" border csd
check_opaque "its own title bar"
swaymsg -q "[con_id=$main] border normal"
wait_field "given sway's title bar again" border normal
wait_design_size "sway's title bar again"
check_opaque "sway's title bar again"

# sway gives a window asked to go full screen, take another size or a tile
# the room asked for and shows the window's surface in it; the program's
# surface keeps its size there, and it is back to the design size once the
# window floats again. Each check waits until sway has carried the request
# out and what it shows of the window has settled (the program has answered).
surface_kept() {
    local what=$1 x y w h got
    alive "$what"
    read -r x y w h <<<"$(client_area "$main")"
    e2e_settled_window_shot "$E2E_TMP/kept.png" "$main"
    alive "$what"
    got="$(e2e_field "$main" surface_width)x$(e2e_field "$main" surface_height)"
    [ "$got" = 481x129 ] || e2e_fail "$what: the main window's surface is $got, not 481x129"
    e2e_say "$what: sway gives the main window ${w}x$h; its surface stays 481x129"
}
# A window of a fixed size asked to go full screen asks to leave it again:
# sway says the window went full screen and came back.
wl_listen "$main"
swaymsg -q "[con_id=$main] fullscreen enable"
full_screen_and_back() {
    wl_events | e2e_pick fullscreen change=fullscreen_mode id="$main" | tr -d '\n' | grep -q 10
}
e2e_within 30 full_screen_and_back || e2e_fail "full screen: sway's window events of the main window say" \
    "$(wl_events | e2e_pick 'change fullscreen' id="$main" | tr '\t\n' '= ')"
wait_design_size "full screen and back"
surface_kept "full screen and back"
# Asked for another size, sway gives the room asked for (less its borders).
swaymsg -q "[con_id=$main] resize set 700 500"
wait_field "asked for 700x500" width 696
surface_kept "asked for 700x500"
swaymsg -q "[con_id=$main] floating disable"
# Alone on the output, the tile spans its width (1280, less sway's borders).
spans_output() { [ "$(e2e_field "$main" width)" -gt 1200 ]; }
e2e_within 30 spans_output || e2e_fail "tiled: sway gives the main window $(e2e_field "$main" width) pixels across"
surface_kept "tiled"
swaymsg -q "[con_id=$main] floating enable"
wait_design_size "tiled and floating again"
check_opaque "after full screen, another size and a tile"

# --- About closed by the compositor: the main window stays
e2e_wait_focused "$main" "the main window"
wl_key alt b
read -r about _ <<<"$(e2e_wait_window About)"
swaymsg -q "[con_id=$about] kill"
e2e_wait_gone "$about" "About, closed by sway,"
alive "when sway closed About"
[ -n "$(e2e_field "$main" id)" ] || e2e_fail "the main window went with About"
e2e_say "About closed by sway: the main window stays"

# --- the credits: "A&bout", the hidden entry on its icon, two boxes, then
# "Better &About" in the extra-mode window
e2e_wait_focused "$main" "the main window"
wl_key alt b
read -r about x y _ <<<"$(e2e_wait_window About)"
e2e_wait_focused "$about" "the About window"
about_hidden_entry_heard() { e2e_visible Zorblat; }
about_icon() { read -r x y _ <<<"$(client_area "$about")"; echo $((x + 36)) $((y + 44)); }
wl_click_heard about_hidden_entry_heard "About's icon, the hidden entry" about_icon
read -r box _ <<<"$(e2e_wait_window Zorblat)"
answer_box "$box" "the box of the hidden options found" "$E2E_TMP/found.png"
read -r box _ <<<"$(e2e_wait_window Zorblat "$box")"
answer_box "$box" "the box of the extra mode" "$E2E_TMP/extra-box.png"
read -r extra _ <<<"$(e2e_wait_window "Zorblat-The Ultimate Error Generator Extra Mode!")"
check_size "$extra" 482 183 "the extra-mode window"
e2e_wait_focused "$extra" "the extra-mode window"
e2e_credits_timing "$program"
start=$(date +%s%N)
wl_key alt a
e2e_wait_window "Zorblat-Better About" >/dev/null
e2e_wait_title_gone "Zorblat-Better About" $((E2E_CREDITS_LATEST_MS / 1000 + 1)) \
    "the credits window, after ${E2E_CREDITS_LATEST_MS} ms ($E2E_CREDITS_LINES lines, $E2E_CREDITS_TICKS ticks expected),"
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
[ "$elapsed_ms" -ge "$E2E_CREDITS_EARLIEST_MS" ] \
    || e2e_fail "the credits window closed after ${elapsed_ms} ms, before ${E2E_CREDITS_EARLIEST_MS} ms"
alive "with the credits window"
[ -n "$(e2e_field "$extra" id)" ] || e2e_fail "the extra-mode window went with the credits"
e2e_say "credits of $E2E_CREDITS_LINES lines closed after ${elapsed_ms} ms (expected about ${E2E_CREDITS_EXPECTED_MS} ms)"

# --- closed by the compositor, the last window ends the program
swaymsg -q "[con_id=$extra] kill"
wl_expect_clean_exit "$pid"
e2e_say "sway: passed"
