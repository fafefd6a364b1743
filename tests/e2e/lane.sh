# The harness of every end-to-end lane: the lane's temporary folder and
# processes (torn down when the lane exits), the one way a lane fails (from
# any depth), the one wait, and the waits and fields over the windows a
# compositor shows. Sourced by session.sh (X11) and wlsession.sh (Wayland);
# a lane sources one of those, and they set LANE_WINDOWS and LANE_SHOT.
#
# A compositor's windows query (the function named by LANE_WINDOWS) prints a
# table: a header of column names, then a window a line, tab-separated. Every
# table has the columns id, focused (1/0) and title (last, as it may be
# empty); most have x, y, width and height (the client area in the layout).
# The shell picks columns by name (e2e_pick), never by number.
set -euo pipefail

E2E_HERE=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The lane's own shell: a failure anywhere below it ends it.
E2E_LANE_PID=$$
E2E_TMP=$(mktemp -d)
E2E_PIDS=()
# Debian's python3 where there is one: it starts far sooner than a shim.
E2E_PYTHON=python3
[ -x /usr/bin/python3 ] && E2E_PYTHON=/usr/bin/python3

e2e_cleanup() {
    local pid
    for pid in "${E2E_PIDS[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    rm -rf --one-file-system "$E2E_TMP"
}
trap e2e_cleanup EXIT
trap 'exit 1' USR1

# Fails the lane: says why and ends the lane's shell with status 1, from the
# lane's shell itself or from any subshell below it (a command substitution,
# a pipeline, a function run in the background). The subshells between the
# failing one and the lane's shell end at once, so that nothing after the
# failed step runs; the lane's shell ends on USR1 as soon as the command it
# is in returns.
e2e_fail() {
    echo "FAIL: $*" >&2
    if [ "$BASHPID" != "$E2E_LANE_PID" ]; then
        local pid=$BASHPID stat parent between=()
        while :; do
            stat=$(cat "/proc/$pid/stat" 2>/dev/null) || { between=(); break; }
            stat=${stat##*) }
            read -r _ parent _ <<<"$stat"
            [ "$parent" = "$E2E_LANE_PID" ] && break
            [ "$parent" -gt 1 ] || { between=(); break; }
            between+=("$parent")
            pid=$parent
        done
        # The lane's shell hears of it before any shell between ends: once
        # they have, it goes on with its next step at once.
        kill -USR1 "$E2E_LANE_PID" 2>/dev/null || true
        [ ${#between[@]} -eq 0 ] || kill -KILL "${between[@]}" 2>/dev/null || true
    fi
    exit 1
}

# Says how far the lane has come, with the seconds since it started.
e2e_say() { echo "[${SECONDS}s] $*"; }

# The one wait: until `$2` (a command) is true; fails after $3 seconds (30)
# saying "$1" and what `$4` (a command, optional) prints then.
# (Its own variables have names that no check uses.)
e2e_until() {
    local e2e_what=$1 e2e_check=$2 e2e_deadline=$((SECONDS + ${3:-30})) e2e_seen_by=${4:-}
    until $e2e_check; do
        if [ $SECONDS -ge $e2e_deadline ]; then
            [ -z "$e2e_seen_by" ] || e2e_fail "$e2e_what; $($e2e_seen_by)"
            e2e_fail "$e2e_what"
        fi
        sleep 0.1
    done
}

# True once `$2` (a command) is, within `$1` seconds.
e2e_within() {
    local e2e_deadline=$((SECONDS + $1))
    until $2; do
        [ $SECONDS -lt $e2e_deadline ] || return 1
        sleep 0.1
    done
}

# Waits until the file exists and is not empty; fails with $2 after $3 s (30).
e2e_wait_file() {
    local file=$1
    file_there() { [ -s "$file" ]; }
    e2e_until "$2" file_there "${3:-30}"
}

# ---------------------------------------------------------------- windows

# Picks columns by name from a table on standard input: e2e_pick 'id x y'
# [NAME=VALUE | NAME!=VALUE | NAME>NUMBER | NAME!~WORDS]... prints those
# columns (tab-separated) of each row that meets every condition (!~: the
# value is none of the space-separated words). 'all' picks every column, the
# header too.
e2e_pick() {
    local status=0 out
    out=$(awk -F'\t' -v OFS='\t' -v want="$1" '
        BEGIN { for (i = 1; i < ARGC; i++) { conds[i] = ARGV[i]; delete ARGV[i] }; n = ARGC - 1; ARGC = 1 }
        NR == 1 {
            for (i = 1; i <= NF; i++) col[$i] = i
            if (want == "all") { print; pick = 0 } else { pick = split(want, names, " ") }
            for (i = 1; i <= pick; i++) if (!(names[i] in col)) { print "no column " names[i] " in: " $0; exit 2 }
            for (i = 1; i <= n; i++) {
                if (!match(conds[i], /(!=|!~|=|>)/)) { print "no condition in " conds[i]; exit 2 }
                name[i] = substr(conds[i], 1, RSTART - 1); op[i] = substr(conds[i], RSTART, RLENGTH)
                value[i] = substr(conds[i], RSTART + RLENGTH)
                if (!(name[i] in col)) { print "no column " name[i] " in: " $0; exit 2 }
            }
            next
        }
        {
            for (i = 1; i <= n; i++) {
                v = $(col[name[i]])
                if (op[i] == "=" && v != value[i]) next
                if (op[i] == "!=" && v == value[i]) next
                if (op[i] == ">" && !(v + 0 > value[i] + 0)) next
                if (op[i] == "!~" && index(" " value[i] " ", " " v " ") > 0) next
            }
            if (want == "all") { print; next }
            line = $(col[names[1]])
            for (i = 2; i <= pick; i++) line = line OFS $(col[names[i]])
            print line
        }' "${@:2}") || status=$?
    [ "$status" -eq 0 ] || e2e_fail "e2e_pick '$1' ${*:2}: $out"
    [ -z "$out" ] || printf '%s\n' "$out"
}

# The compositor's windows, as its query prints them (header first).
e2e_windows() { "$LANE_WINDOWS"; }

# What the compositor shows, for failure messages: each window's title and id.
e2e_seen() { echo "there are: $(e2e_windows | e2e_pick 'title id' | awk -F'\t' '{ printf "\"%s\" (%s); ", $1, $2 }')"; }

# Columns of the window with this id (e2e_field ID 'x y width height');
# nothing if there is no such window.
e2e_field() { e2e_windows | e2e_pick "$2" id="$1"; }

# True when a window has exactly this title.
e2e_visible() { [ -n "$(e2e_windows | e2e_pick id title="$1")" ]; }

# Waits for a window that meets the conditions (as e2e_pick takes them);
# prints the columns $2 of the first. $1 says what is waited for.
# E2E_TIMEOUT (30) is the deadline.
e2e_wait_row() {
    local what=$1 columns=$2 found conditions=("${@:3}")
    there() { found=$(e2e_windows | e2e_pick "$columns" "${conditions[@]}") && found=${found%%$'\n'*} && [ -n "$found" ]; }
    e2e_until "no $what within ${E2E_TIMEOUT:-30} s" there "${E2E_TIMEOUT:-30}" e2e_seen
    echo "$found"
}

# Waits for a window with exactly this title, other than the ones given (by
# id); prints its id, and x y width height where the table has them.
e2e_wait_window() {
    local title=$1 columns=id header
    header=$(e2e_windows)
    [[ $'\t'${header%%$'\n'*}$'\t' == *$'\tx\t'* ]] && columns='id x y width height'
    e2e_wait_row "window '$title'" "$columns" title="$title" id!~"${*:2}"
}

# Waits until the window with this id is gone ($2 says which; $3 seconds).
e2e_wait_gone() {
    local id=$1 what=$2
    gone() { [ -z "$(e2e_field "$id" id)" ]; }
    e2e_until "$what is still up after ${3:-${E2E_TIMEOUT:-30}} s" gone "${3:-${E2E_TIMEOUT:-30}}" e2e_seen
}

# Waits until no window has this title ($2 seconds, $3 says what it is).
e2e_wait_title_gone() {
    local title=$1
    title_gone() { ! e2e_visible "$title"; }
    e2e_until "${3:-the window '$title'} is still up after ${2:-30} s" title_gone "${2:-30}" e2e_seen
}

# Waits until the window with this id has the keyboard focus.
e2e_wait_focused() {
    local id=$1 what=$2
    focused() { [ "$(e2e_field "$id" focused)" = 1 ]; }
    focused_seen() { echo "focused: $(e2e_windows | e2e_pick title focused=1 | tr '\n' ' ')$(e2e_seen)"; }
    e2e_until "$what does not have the keyboard focus" focused "${E2E_TIMEOUT:-30}" focused_seen
}

# ---------------------------------------------------------------- pictures

# A picture of a rectangle of the layout, by the compositor's own means (the
# function named by LANE_SHOT): e2e_shot FILE X Y WIDTH HEIGHT.
e2e_shot() { "$LANE_SHOT" "$@"; }

# A picture of a window (by id): by the compositor's own means where it has
# them (LANE_WINDOW_SHOT), else of the rectangle its table gives (x y width
# height: the client area): e2e_window_shot FILE ID.
e2e_window_shot() {
    if [ -n "${LANE_WINDOW_SHOT:-}" ]; then
        "$LANE_WINDOW_SHOT" "$@"
        return
    fi
    local area
    area=$(e2e_field "$2" 'x y width height')
    [ -n "$area" ] || e2e_fail "no window $2 to take a picture of; $(e2e_seen)"
    # shellcheck disable=SC2086 # x y width height
    e2e_shot "$1" $area
}

# A picture once two in a row agree (what it shows has painted): e2e_settle
# FILE SHOT ARGS..., where `SHOT FILE ARGS...` takes one. For a window that
# has settled by the compositor's own state: a moving part (a caret, a
# clock) never settles, and the wait fails saying how many pixels kept
# changing, and where.
e2e_settle() {
    local file=$1 shot=("${@:2}") differ='' shots=1
    "${shot[0]}" "$file.prev.png" "${shot[@]:1}"
    settled() {
        # A fifth of a second apart: a window that has been given a new state
        # paints it at its next frame, which a busy machine may delay.
        sleep 0.2
        "${shot[0]}" "$file" "${shot[@]:1}"
        shots=$((shots + 1))
        differ=$(compare -metric AE -highlight-color red -lowlight-color white "$file" "$file.prev.png" \
            "$file.diff.png" 2>&1 || true)
        [ "$differ" = 0 ] && return 0
        mv "$file" "$file.prev.png"
        return 1
    }
    changing() {
        e2e_keep "$file.diff.png" unsettled-diff.png
        echo "$differ pixels changed between the last two pictures, within (x y width height) $(e2e_box_of "$file.diff.png" white)"
    }
    e2e_until "the picture (${shot[*]:1}) does not settle" settled 15 changing
    rm -f "$file.prev.png" "$file.diff.png"
    # Two pictures are the least; more say it was still painting.
    [ "$shots" -eq 2 ] || e2e_say "${shot[*]:1}: $shots pictures until two agreed"
}
e2e_settled_shot() { e2e_settle "$1" e2e_shot "${@:2}"; }
e2e_settled_window_shot() { e2e_settle "$1" e2e_window_shot "$2"; }

# The bounding box of a picture's pixels that are not of a colour (or, with
# "only", that are): "x y width height", or nothing if there are none.
e2e_box_of() {
    local file=$1 colour=$2 others=black itself=white
    [ "${3:-}" = only ] && others=white itself=black
    convert "$file" -alpha off -fill "$others" +opaque "$colour" -fill "$itself" -opaque "$colour" \
        -bordercolor white -border 1 -fuzz 0 -trim -format '%X %Y %w %h %[fx:mean]' info: 2>/dev/null \
        | awk '{ if ($5 == 1) exit; x = $1; y = $2; sub(/^\+/, "", x); sub(/^\+/, "", y); print x - 1, y - 1, $3, $4 }'
}

# A number worked out of a picture: e2e_image_number EXPRESSION FILE
# [OPERATORS...] prints %[fx:EXPRESSION] of the picture after the operators,
# and fails the lane unless that is a number. The value is read from its own
# tagged line: ImageMagick 7's -fx writes a line of its own ("list") on
# standard output, and the two lines read as one value compared as text, so
# that any figure passed.
e2e_image_number() {
    local expression=$1 file=$2 said value
    shift 2
    said=$(convert "$file" "$@" -format "image-number=%[fx:$expression]\n" info:) \
        || e2e_fail "convert failed on $file: '$said'"
    value=$(sed -n 's/^.*image-number=//p' <<<"$said")
    [[ $value =~ ^-?[0-9]+(\.[0-9]*)?([eE][-+]?[0-9]+)?$ ]] \
        || e2e_fail "convert gave no number for $expression of $file: '$said'"
    echo "$value"
}

# Keeps a picture in E2E_SHOTS, where that is set: e2e_keep FILE NAME.
e2e_keep() {
    [ -n "${E2E_SHOTS:-}" ] || return 0
    mkdir -p "$E2E_SHOTS"
    cp "$1" "$E2E_SHOTS/${E2E_SHOTS_PREFIX:-}$2"
}

# ---------------------------------------------------------------- processes

# A private D-Bus daemon of this type (system, session) that allows
# everything, run as the lane's user (E2E_AS): sets E2E_BUS to its address.
# A desktop's compositor asks the system bus for logind and goes on without
# it; the session bus carries the desktop's own services and the lane's.
e2e_bus() {
    local type=$1 config=$E2E_TMP/$1-bus.conf
    cat >"$config" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>$type</type>
  <listen>unix:path=${E2E_BUS_DIR:-$E2E_TMP}/${type}_bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow user="*"/>
    <allow own="*"/>
    <allow send_destination="*" eavesdrop="true"/>
    <allow receive_sender="*"/>
  </policy>
</busconfig>
CONF
    chmod 644 "$config"
    ${E2E_AS[@]+"${E2E_AS[@]}"} dbus-daemon --config-file="$config" --nofork --print-address=3 \
        3>"$E2E_TMP/$type-bus.address" >"$E2E_TMP/$type-bus.log" 2>&1 &
    E2E_PIDS+=($!)
    e2e_wait_file "$E2E_TMP/$type-bus.address" "the $type bus did not start: $(cat "$E2E_TMP/$type-bus.log")" 15
    E2E_BUS=$(head -n1 "$E2E_TMP/$type-bus.address")
}

# Starts the program: "$@" is the program and its arguments (variables for it
# go before the call, `QT_SCALE_FACTOR=2 e2e_launch ...`). Its pid lands in
# E2E_PID, its output in $E2E_LOG; the lane ends it if it is still running.
e2e_launch() {
    E2E_LOG=$E2E_TMP/program.log
    "$@" >"$E2E_LOG" 2>&1 &
    E2E_PID=$!
    E2E_PIDS+=($E2E_PID)
}

# Fails, with its exit status and output, if the program (pid $1) has ended;
# $2 says when.
e2e_alive() {
    kill -0 "$1" 2>/dev/null && return 0
    local status=0
    wait "$1" || status=$?
    e2e_fail "the program ended $2, with status $status: $(cat "$E2E_LOG")"
}

# Fails if the program said anything on its output (a warning, a sanitizer's
# report, Qt's complaints about the compositor).
e2e_check_quiet() {
    local said
    said=$(cat "${1:-$E2E_LOG}")
    [ -z "$said" ] || e2e_fail "the program said (${1:-$E2E_LOG}): $said"
}

# Waits for the program (pid $1, output in $E2E_LOG) to end by itself, and
# checks that it ended with status 0.
e2e_expect_clean_exit() {
    local pid=$1 status=0
    ended() { ! kill -0 "$pid" 2>/dev/null; }
    e2e_until "the program did not end by itself within 15 s" ended 15
    wait "$pid" || status=$?
    [ "$status" -eq 0 ] || { cat "$E2E_LOG" >&2; e2e_fail "exit status $status"; }
}

# ---------------------------------------------------------------- verdicts

# A failure that leaves the rest of the lane worth running: said at once,
# counted, and the lane fails at e2e_finish.
E2E_FAILURES=0
e2e_soft_fail() {
    echo "FAIL: $*" >&2
    E2E_FAILURES=$((E2E_FAILURES + 1))
}

# Ends the lane: status 1 if anything failed on the way.
e2e_finish() {
    [ "$E2E_FAILURES" -eq 0 ] || e2e_fail "$E2E_FAILURES check(s) failed"
    e2e_say "$1: passed"
}

E2E_MAIN_TITLE="Zorblat-The Ultimate Error Generator!"
