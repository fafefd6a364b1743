#!/usr/bin/env python3
"""What KWin and a window said to each other after a request of the test.

    kwinlog.py LOG TITLE MARKER

LOG is KWin's output with its protocol log (WAYLAND_DEBUG=server); the test
marks each request it makes of KWin with a line of its own, printed by the
KWin script that makes it ("js: MARKER"). Prints what KWin and the window
with this title (its xdg_toplevel at the time of the marker) exchanged
after the marker and before the next marker, one a line:

    configure WIDTH HEIGHT STATES   KWin asks for a size (0 0: the window's
                                    choice) with this many states (maximised,
                                    full screen, activated, tiled edges, ...)
    ack                             the window took up the latest of them
    set_fullscreen, unset_fullscreen, set_maximized, unset_maximized
                                    the window asks KWin for a state

The xdg_surface and xdg_toplevel objects are known by their ids, which are
the client's own: the test runs no other client with an xdg_surface then.
"""
import re
import sys

# An object is "interface@id" in libwayland's log up to 1.22, "interface#id"
# from 1.23 on.
TOPLEVEL = re.compile(r"xdg_surface[@#](\d+)\.get_toplevel\(new id xdg_toplevel[@#](\d+)\)")
TITLE = re.compile(r"xdg_toplevel[@#](\d+)\.set_title\(\"(.*)\"\)$")
CONFIGURE = re.compile(r" -> xdg_toplevel[@#](\d+)\.configure\((-?\d+), (-?\d+), array\[(\d+)\]\)")
SURFACE_CONFIGURE = re.compile(r" -> xdg_surface[@#](\d+)\.configure\((\d+)\)")
ACK = re.compile(r"\] xdg_surface[@#](\d+)\.ack_configure\((\d+)\)")
ASK = re.compile(r"\] xdg_toplevel[@#](\d+)\.((?:un)?set_(?:fullscreen|maximized))\(")


def exchange(lines, title, marker):
    surfaces = {}  # xdg_toplevel id -> xdg_surface id
    toplevel = surface = None
    after = False
    latest_serial = None
    said = []
    for line in lines:
        line = line.rstrip("\n")
        if line.startswith("js: "):
            if line == "js: " + marker:
                after = True
                continue
            if after and line.startswith("js: zorblat-request"):
                break
        if m := TOPLEVEL.search(line):
            surfaces[m.group(2)] = m.group(1)
            continue
        if not after:
            if (m := TITLE.search(line)) and m.group(2) == title:
                toplevel, surface = m.group(1), surfaces.get(m.group(1))
            continue
        if toplevel is None:
            break
        if (m := CONFIGURE.search(line)) and m.group(1) == toplevel:
            said.append(f"configure {m.group(2)} {m.group(3)} {int(m.group(4)) // 4}")
        elif (m := SURFACE_CONFIGURE.search(line)) and m.group(1) == surface:
            latest_serial = m.group(2)
        elif (m := ACK.search(line)) and m.group(1) == surface and m.group(2) == latest_serial:
            said.append("ack")
        elif (m := ASK.search(line)) and m.group(1) == toplevel:
            said.append(m.group(2))
    if toplevel is None:
        print(f"kwinlog.py: no window '{title}' before '{marker}'", file=sys.stderr)
        return None
    return said


def main():
    log, title, marker = sys.argv[1:4]
    with open(log, encoding="utf-8", errors="replace") as f:
        said = exchange(f, title, marker)
    if said is None:
        sys.exit(1)
    for line in said:
        print(line)


if __name__ == "__main__":
    main()
