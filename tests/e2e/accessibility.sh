#!/usr/bin/env bash
# The generator through a screen reader's eyes: the real program under X with
# its accessibility bridge on, driven by an AT-SPI client (accessibility.py)
# on a private D-Bus session with its own accessibility bus.
if [ -z "${ZORBLAT_A11Y_SESSION:-}" ]; then
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session missing (dbus)" >&2; exit 1; }
    export ZORBLAT_A11Y_SESSION=1
    exec dbus-run-session -- bash "$0" "$@"
fi
source "$(dirname "$0")/session.sh"
program=$1

python=
for candidate in /usr/bin/python3 python3; do
    if "$candidate" -c 'import pyatspi' 2>/dev/null; then python=$candidate; break; fi
done
[ -n "$python" ] || e2e_fail "no python3 with pyatspi (python3-pyatspi)"
launcher=/usr/libexec/at-spi-bus-launcher
[ -x "$launcher" ] || e2e_fail "no $launcher (at-spi2-core)"

e2e_start_display

# The accessibility bus, started now rather than on the first request for it.
"$launcher" --launch-immediately >"$E2E_TMP/a11y-bus.log" 2>&1 &
E2E_PIDS+=($!)
deadline=$((SECONDS + 15))
until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'; do
    [ $SECONDS -lt $deadline ] || e2e_fail "the accessibility bus did not come up"
    sleep 0.1
done

QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 e2e_launch "$program"
pid=$E2E_PID

status=0
"$python" "$(dirname "$0")/accessibility.py" || status=$?
if [ "$status" -ne 0 ]; then
    cat "$E2E_LOG" >&2
    e2e_fail "the accessibility road failed"
fi

# The road ends with "Do Not Return": the program ends by itself.
e2e_expect_clean_exit "$pid"
echo "accessibility road passed"
