#!/usr/bin/env python3
"""What the GNOME Wayland end-to-end test asks of GNOME Shell over its
session bus (DBUS_SESSION_BUS_ADDRESS).

    gnomebus.py ready
        Status 0 once the shell owns its name and answers Eval (the lane's
        extension has turned on its unsafe mode), 1 before.
    gnomebus.py serve
        Runs as long as its standard input is open. Reads commands, one a
        line, tab-separated; each names a reply file, which it writes once
        the command is done (in one piece: the file appears only when it is
        complete). A reply's first line is "ok", or "error: " and why the
        command failed; what the command gives back follows.

    REPLY eval JAVASCRIPT
        Runs JAVASCRIPT (one line) in the shell through org.gnome.Shell.Eval,
        which the shell answers only in its unsafe mode, and gives back what
        it returns: a string as it is, anything else as JSON.
    REPLY shot FILE X Y WIDTH HEIGHT
        A screenshot of that rectangle of the shell's layout, as PNG, through
        org.gnome.Shell.Screenshot.ScreenshotArea (open to anyone in unsafe
        mode).
"""
import json
import os
import sys

from gi.repository import Gio, GLib

TIMEOUT_MS = 20000


def call(bus, name, path, interface, method, args, reply):
    return bus.call_sync(name, path, interface, method, args, GLib.VariantType(reply),
                         Gio.DBusCallFlags.NO_AUTO_START, TIMEOUT_MS, None).unpack()


def shell_eval(bus, code):
    ok, result = call(bus, "org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                      GLib.Variant("(s)", (code,)), "(bs)")
    return ok, result


def run(bus, command, args):
    """One command: what it gives back, or raises RuntimeError saying why."""
    if command == "eval":
        ok, result = shell_eval(bus, args[0])
        if not ok:
            raise RuntimeError(f"the shell refused or the code threw: {result!r}")
        value = json.loads(result) if result else None
        return value if isinstance(value, str) else json.dumps(value)
    if command == "shot":
        path, x, y, width, height = args[0], *map(int, args[1:5])
        ok, _ = call(bus, "org.gnome.Shell.Screenshot", "/org/gnome/Shell/Screenshot", "org.gnome.Shell.Screenshot",
                     "ScreenshotArea", GLib.Variant("(iiiibs)", (x, y, width, height, False, path)), "(bs)")
        if not ok:
            raise RuntimeError(f"the shell took no screenshot of {width}x{height} at {x},{y}")
        return ""
    raise RuntimeError(f"no command {command!r}")


def main():
    bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
    if sys.argv[1] == "ready":
        try:
            ok, result = shell_eval(bus, "1")
        except GLib.Error:
            return 1
        return 0 if ok and result == "1" else 1
    print("ready", flush=True)
    for line in sys.stdin:
        reply, command, *args = line.rstrip("\n").split("\t")
        try:
            text = "ok\n" + run(bus, command, args)
        except (RuntimeError, GLib.Error, ValueError, IndexError) as error:
            text = f"error: {error}"
        with open(reply + ".part", "w", encoding="utf-8") as out:
            out.write(text)
        os.rename(reply + ".part", reply)
    return 0


if __name__ == "__main__":
    sys.exit(main())
