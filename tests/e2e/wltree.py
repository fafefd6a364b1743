#!/usr/bin/env python3
"""What the Wayland end-to-end tests read of the compositors' windows.

Each command prints a table: a header of column names, then a row a line,
tab-separated (the lanes pick columns by name, tests/e2e/lane.sh).

    wltree.py windows TREE.json
        sway's windows (`swaymsg -t get_tree`): id, focused (1/0), fullscreen
        (1/0), the client area's x, y, width and height in layout pixels, the
        size the program gave its surface (surface_width, surface_height),
        the border sway draws (normal, pixel, none, csd), app_id ("-" for
        none) and title (last, as it may be empty). Hidden windows (the
        scratchpad) are left out.

    wltree.py events FILE
        sway's window events (`swaymsg -r -m -t subscribe '["window"]'`):
        change (new, focus, fullscreen_mode, floating, close, ...), the
        window's id and its fullscreen mode (1/0).

    wltree.py weston LOG SCENE X Y
        The program's top-level windows that are up on weston, from weston's
        protocol log (--logger-scopes=proto): id (the client's and its
        xdg_toplevel's, and a count that keeps a reused object id apart), the
        window's size (geometry_width, geometry_height, from its latest
        window geometry), the largest size weston ever asked of it
        (asked_width, asked_height; 0 0 when it asked for none; a maximise
        asks for the whole desktop), the largest of those the program
        acknowledged (taken_width, taken_height: it has taken the request
        up), how many requests of a size it has acknowledged (sized), the
        size asked by the latest request it acknowledged (last_width,
        last_height; 0 0 for none: back to its own size; -1 -1 while the
        latest state the program itself asked for, by set_/unset_fullscreen
        or set_/unset_maximized, is one to be in, or is not answered yet, and
        until a frame after that answer has made it the window's state),
        whether it has the keyboard focus (focused, 1/0), the size of the
        buffer it shows (buffer_width, buffer_height, in buffer pixels),
        whether a frame is still to come for a state it has acknowledged
        (pending, 1/0), where weston shows it (x, y: its view's position in
        weston's scene graph, SCENE, from `weston-debug scene-graph`, moved
        by X, Y, where weston's output lies in the layout; width and height:
        the size of that view; all four - while weston shows no view of it), and
        its title. A window is up from its first buffer
        after its first configure until its role goes away (Qt hides a
        window by destroying its xdg_toplevel). The windows of every client
        that names its windows with Zorblat's app id are listed: each start
        of the program in one weston session. (weston logs no client's end:
        a client that starts at the address of one that has gone ends the
        gone one's windows.)
"""
import json
import re
import sys

APP_ID = "org.zorblat.Zorblat"


def sway_windows(path):
    with open(path, encoding="utf-8") as f:
        tree = json.load(f)

    def walk(node, hidden):
        hidden = hidden or node.get("name") == "__i3_scratch"
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            yield from walk(child, hidden)
        if node.get("pid") and not hidden:
            yield node

    print("\t".join(("id", "focused", "fullscreen", "x", "y", "width", "height", "surface_width", "surface_height",
                     "border", "app_id", "title")))
    for node in walk(tree, False):
        rect, inner, geometry = node["rect"], node["window_rect"], node["geometry"]
        print("\t".join(str(v) for v in (
            node["id"], int(bool(node.get("focused"))), int(bool(node.get("fullscreen_mode"))),
            rect["x"] + inner["x"], rect["y"] + inner["y"], inner["width"], inner["height"],
            geometry["width"], geometry["height"], node.get("border") or "-", node.get("app_id") or "-",
            node.get("name") or "")))


def sway_events(path):
    with open(path, encoding="utf-8") as f:
        text = f.read()
    print("change\tid\tfullscreen")
    decoder, at = json.JSONDecoder(), 0
    while True:
        rest = text[at:].lstrip()
        if not rest:
            break
        try:
            event, length = decoder.raw_decode(rest)
        except ValueError:
            break  # an event still being written
        at = len(text) - len(rest) + length
        container = event.get("container")
        if "change" in event and container:
            print("\t".join(str(v) for v in (event["change"], container["id"],
                                              int(bool(container.get("fullscreen_mode"))))))


# weston 14 writes the client's process after its address: "client 0x... (PID
# 1234) rq ...".
LINE = re.compile(r"\[proto\] client (\S+)(?: \(PID \d+\))? (rq|ev) (\w+)@(\d+)\.(\w+)\((.*)\)$")


VIEW = re.compile(r"View \d+ \(role xdg_toplevel, PID \d+, surface ID (\d+), top-level window '(.*)' of (\S+), ")
POSITION = re.compile(r"position: \((-?\d+), (-?\d+)\) -> \((-?\d+), (-?\d+)\)")


def weston_views(path):
    """Where weston's scene graph puts each top-level window: (surface id,
    title) -> (x, y, width, height)."""
    views, view = {}, None
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            if m := VIEW.search(line):
                view = (int(m.group(1)), m.group(2)) if m.group(3) == APP_ID else None
            elif view is not None and (m := POSITION.search(line)):
                x, y, right, bottom = (int(n) for n in m.groups())
                views.setdefault(view, (x, y, right - x, bottom - y))
                view = None
    return views


def weston_windows(path, scene, dx, dy):
    views = weston_views(scene)
    # Objects by client and id. A toplevel's record lives from get_toplevel to
    # its destroy; ids are reused afterwards.
    toplevels = {}      # (client, xdg_toplevel id) -> record
    surfaces = {}       # (client, xdg_surface id) -> wl_surface id
    by_xdg = {}         # (client, xdg_surface id) -> record
    by_wl = {}          # (client, wl_surface id) -> record
    focus = {}          # client -> wl_surface id with its keyboard focus
    buffers = {}        # (client, wl_buffer id) -> (width, height)
    order = []
    with open(path, encoding="utf-8", errors="replace") as f:
        for line in f:
            m = LINE.search(line.rstrip("\n"))
            if not m:
                continue
            client, kind, interface, oid, message, args = m.groups()
            key = (client, int(oid))
            if interface == "wl_display" and message == "get_registry" and args == "new id wl_registry@2":
                # A new connection: whatever had this address before has gone.
                for record in order:
                    if record["client"] == client:
                        record["gone"] = True
                for table in (toplevels, surfaces, by_xdg, by_wl, buffers):
                    for old in [k for k in table if k[0] == client]:
                        del table[old]
                focus.pop(client, None)
            elif interface == "xdg_wm_base" and message == "get_xdg_surface":
                new = re.search(r"new id xdg_surface@(\d+), wl_surface@(\d+)", args)
                if new:
                    surfaces[(client, int(new.group(1)))] = int(new.group(2))
            elif interface == "xdg_surface" and message == "get_toplevel":
                new = re.search(r"new id xdg_toplevel@(\d+)", args)
                if new:
                    record = {"id": f"{client}.{new.group(1)}.{len(order)}", "client": client, "title": "", "app_id": "", "size": (0, 0), "asked": (0, 0),
                              "taken": (0, 0), "sized": 0, "next": (0, 0), "serials": {}, "last": (0, 0), "buffer": (0, 0),
                              "asked_state": None, "answered": True, "committed": True,
                              "configured": False, "up": False, "gone": False}
                    toplevels[(client, int(new.group(1)))] = record
                    by_xdg[key] = record
                    if key in surfaces:
                        by_wl[(client, surfaces[key])] = record
                        record["surface"] = surfaces[key]
                    order.append(record)
            elif interface == "xdg_toplevel" and key in toplevels:
                record = toplevels[key]
                if message == "set_title":
                    record["title"] = decode(args)
                elif message == "set_app_id":
                    record["app_id"] = decode(args)
                elif message == "configure" and kind == "ev":
                    numbers = [int(n) for n in re.findall(r"-?\d+", args)[:2]]
                    if len(numbers) == 2:
                        record["next"] = tuple(numbers)
                        record["asked"] = larger(record["asked"], record["next"])
                elif message in ("set_fullscreen", "unset_fullscreen", "set_maximized", "unset_maximized"):
                    record["asked_state"] = message
                    record["answered"] = False
                elif message == "destroy":
                    record["gone"] = True
                    del toplevels[key]
            elif interface == "xdg_surface" and key in by_xdg:
                record = by_xdg[key]
                if message == "set_window_geometry":
                    numbers = [int(n) for n in re.findall(r"-?\d+", args)]
                    if len(numbers) == 4:
                        record["size"] = (numbers[2], numbers[3])
                elif message == "configure" and kind == "ev" and args.isdigit():
                    record["serials"][int(args)] = record["next"]
                elif message == "ack_configure":
                    record["configured"] = True
                    if args.isdigit():
                        size = record["serials"].pop(int(args), (0, 0))
                        record["taken"] = larger(record["taken"], size)
                        record["last"] = size
                        record["answered"] = True
                        record["committed"] = False
                        record["sized"] += size != (0, 0)
                elif message == "destroy":
                    del by_xdg[key]
            elif interface == "wl_shm_pool" and message == "create_buffer":
                new = re.search(r"new id wl_buffer@(\d+), -?\d+, (\d+), (\d+)", args)
                if new:
                    buffers[(client, int(new.group(1)))] = (int(new.group(2)), int(new.group(3)))
            elif interface == "wl_keyboard" and kind == "ev" and message in ("enter", "leave"):
                surface = re.search(r"wl_surface@(\d+)", args)
                if message == "enter" and surface:
                    focus[client] = int(surface.group(1))
                elif message == "leave":
                    focus.pop(client, None)
            elif interface == "wl_surface" and message == "commit" and key in by_wl:
                by_wl[key]["committed"] = True
            elif interface == "wl_surface" and message == "attach" and key in by_wl:
                record = by_wl[key]
                if record["configured"] and not record["gone"]:
                    record["up"] = not args.startswith("nil")
                buffer = re.match(r"wl_buffer@(\d+)", args)
                if buffer:
                    record["buffer"] = buffers.get((client, int(buffer.group(1))), (0, 0))
    print("\t".join(("id", "geometry_width", "geometry_height", "asked_width", "asked_height", "taken_width",
                     "taken_height", "sized", "last_width", "last_height", "focused", "buffer_width", "buffer_height",
                     "pending", "x", "y", "width", "height", "title")))
    for record in order:
        if record["up"] and not record["gone"] and record["app_id"] == APP_ID:
            focused = any(by_wl.get((record["client"], surface)) is record
                          for surface in [focus.get(record["client"])] if surface is not None)
            print("\t".join(str(v) for v in (record["id"], *record["size"], *record["asked"], *record["taken"],
                                                   record["sized"], *last(record), int(focused), *record["buffer"],
                                                   int(not record["committed"]), *place(record, views, dx, dy),
                                                   record["title"].replace("\t", " "))))


def place(record, views, dx, dy):
    """x y width height of the window in the layout, or - - - -."""
    view = views.get((record.get("surface"), record["title"]))
    if view is None:
        return ("-",) * 4
    return (view[0] + dx, view[1] + dy, view[2], view[3])


def last(record):
    """The size of the latest request acknowledged, or -1 -1 while the
    program's own latest request for a state is one to be in, is unanswered,
    or has no frame after its answer yet (a state is the window's once a
    frame commits it)."""
    asked = record["asked_state"]
    if asked is not None and (asked.startswith("set_") or not record["answered"] or not record["committed"]):
        return (-1, -1)
    return record["last"]


def larger(a, b):
    return b if b[0] * b[1] > a[0] * a[1] else a


def decode(args):
    """The string argument of a logged request: "text" with C escapes."""
    text = args.strip()
    if len(text) >= 2 and text[0] == '"' and text[-1] == '"':
        text = text[1:-1]
    return text.encode("latin-1", "backslashreplace").decode("unicode_escape").encode("latin-1").decode(
        "utf-8", "replace")


def main():
    if sys.argv[1:2] == ["weston"] and len(sys.argv) == 6:
        weston_windows(sys.argv[2], sys.argv[3], int(sys.argv[4]), int(sys.argv[5]))
        return
    if len(sys.argv) != 3 or sys.argv[1] not in ("windows", "events"):
        sys.exit(__doc__)
    if sys.argv[1] == "windows":
        sway_windows(sys.argv[2])
    else:
        sway_events(sys.argv[2])


if __name__ == "__main__":
    main()
