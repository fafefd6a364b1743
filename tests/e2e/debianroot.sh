#!/usr/bin/env bash
# scripts/in-debian-root, on a tiny root of this machine's own programs (no
# archive needed): the command runs inside the root in a clone of the
# checkout and its status is the script's; whether the command ends, fails or
# the script is interrupted (Ctrl+C, a CI job's end, a closed terminal), no
# mount and no process is left under the root. Needs root; skipped (77)
# otherwise.
source "$(dirname "$0")/lane.sh"
runner=$E2E_HERE/../../scripts/in-debian-root

[ "$(id -u)" -eq 0 ] || { echo "SKIP: mounting and chroot need root"; exit 77; }

# The root: env, sh, sleep and git's absence are all a command here needs.
root=$E2E_TMP/root
copy_with_libraries() {
    local program=$1 library
    mkdir -p "$root$(dirname "$program")"
    cp -L "$program" "$root$program"
    for library in $(ldd "$program" | grep -oE '/[^ ]+'); do
        mkdir -p "$root$(dirname "$library")"
        cp -Ln "$library" "$root$library"
    done
}
mkdir -p "$root/bin" "$root/usr/bin"
for program in /usr/bin/env /usr/bin/sleep /usr/bin/cat /bin/sh; do
    copy_with_libraries "$(readlink -f "$program")"
done
[ -e "$root/bin/sh" ] || ln -s "$(readlink -f /bin/sh)" "$root/bin/sh"
[ -e "$root/usr/bin/env" ] || ln -s "$(readlink -f /usr/bin/env)" "$root/usr/bin/env"
[ -e "$root/usr/bin/sleep" ] || ln -s "$(readlink -f /usr/bin/sleep)" "$root/usr/bin/sleep"

left_under_root() {
    local where
    where=$(realpath "$root")
    awk -v root="$where" '$5 == root || index($5, root "/") == 1 { print "mount " $5 }' /proc/self/mountinfo
    # (find says no to the processes that end while it reads /proc)
    { find /proc -mindepth 2 -maxdepth 2 -name root \( -lname "$where" -o -lname "$where/*" \) 2>/dev/null || true; } \
        | cut -d/ -f3 | sed 's/^/process /'
}

# Whatever the runner left mounted is undone before the lane's folder is
# removed: a bound /dev or /proc is never emptied.
unmount_left() {
    local mount
    for mount in $(left_under_root | sed -n 's/^mount //p' | sort -r); do umount --lazy "$mount"; done
    e2e_cleanup
}
trap unmount_left EXIT

expect_clean() {
    local left
    left=$(left_under_root)
    [ -z "$left" ] || e2e_fail "$1: left under the root: $left"
}

# Runs to the end: the status is the command's, the command ran in the
# clone, and the clone is of this checkout.
status=0
"$runner" --root "$root" -- sh -c 'cat README.md >/dev/null && exit 3' >"$E2E_TMP/out" 2>&1 || status=$?
[ "$status" -eq 3 ] || e2e_fail "a command that ended with 3: the script ended with $status: $(cat "$E2E_TMP/out")"
expect_clean "a command that ended with 3"
"$runner" --root "$root" -- sleep 0 >"$E2E_TMP/out" 2>&1 || e2e_fail "sleep 0 in the root failed: $(cat "$E2E_TMP/out")"
expect_clean "a command that succeeded"

# Interrupted while the command runs: each signal as it comes (Ctrl+C, the
# end of a CI job, a closed terminal, a closed pipe). env --default-signal gives the script
# SIGINT as a terminal would; a shell's background job has it ignored.
sleeping_in_root() {
    local pid
    for pid in $(left_under_root | sed -n 's/^process //p'); do
        [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = sleep ] && return 0
    done
    return 1
}
for row in INT:130 TERM:143 HUP:129 PIPE:141; do
    signal=${row%:*} want=${row#*:}
    env --default-signal=INT "$runner" --root "$root" -- sleep 300 >"$E2E_TMP/out" 2>&1 &
    runner_pid=$!
    # The runner clones the checkout and mounts before the command starts:
    # one wait for the command itself, failing with what the runner said.
    e2e_until "SIG$signal: the command did not start in the root: $(cat "$E2E_TMP/out")" sleeping_in_root 60
    [ -n "$(left_under_root | grep '^mount')" ] || e2e_fail "SIG$signal: nothing was mounted while the command ran"
    kill -s "$signal" "$runner_pid"
    status=0
    wait "$runner_pid" || status=$?
    [ "$status" -eq "$want" ] || e2e_fail "SIG$signal: the script ended with $status, not $want: $(cat "$E2E_TMP/out")"
    expect_clean "SIG$signal"
done
# A second TERM while the runner cleans up, as a CI job's end may send it:
# the cleanup goes on to its end. The command outlives the TERM that the
# cleanup sends into the root (its shell notes it in the root's /tmp and goes
# on), so the cleanup waits for it before it kills it; the second TERM comes
# in that time.
mkdir -p "$root/tmp"
rm -f "$root/tmp/cleanup-began"
cleanup_began() { [ -e "$root/tmp/cleanup-began" ]; }
# (At most 300 rounds: left behind by a failing runner, with its root gone,
# it must not spin.)
"$runner" --root "$root" -- sh -c 'trap ": >/tmp/cleanup-began" TERM; i=0
    while [ $i -lt 300 ]; do sleep 1; i=$((i + 1)); done' >"$E2E_TMP/out" 2>&1 &
runner_pid=$!
e2e_until "TERM twice: the command did not start in the root: $(cat "$E2E_TMP/out")" sleeping_in_root 60
kill -s TERM "$runner_pid"
e2e_until "TERM twice: the runner did not signal the command" cleanup_began 30
kill -s TERM "$runner_pid" 2>/dev/null || true
status=0
wait "$runner_pid" || status=$?
[ "$status" -eq 143 ] || e2e_fail "TERM twice: the script ended with $status, not 143: $(cat "$E2E_TMP/out")"
expect_clean "TERM twice"

echo "PASS: the root runner leaves no mount and no process, ended or interrupted"
