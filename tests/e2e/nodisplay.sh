#!/usr/bin/env bash
# Without a graphical session the program says so in one line and exits 1.
set -uo pipefail
program=$1
output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$program" 2>&1)
status=$?
[ "$status" -eq 1 ] || { echo "FAIL: exit status $status, output: $output" >&2; exit 1; }
[ "$(printf '%s\n' "$output" | wc -l)" -eq 1 ] || { echo "FAIL: expected one line, got: $output" >&2; exit 1; }
printf '%s\n' "$output" | grep -q 'graphical session' || { echo "FAIL: unclear message: $output" >&2; exit 1; }
echo "no-display message: $output"
