#!/usr/bin/env python3
"""What the KWin end-to-end test asks of KWin over its session bus.

    kwinbus.py FOLDER

Runs as long as its standard input is open, on the session bus of KWin's
session (DBUS_SESSION_BUS_ADDRESS). Reads commands, one a line; each names a
reply file, which it writes once the command is done (in one piece: the file
appears only when it is complete). A reply that starts with "error:" says why
the command failed. FOLDER holds the scripts it gives KWin (KWin must be able
to read them).

    windows REPLY
        KWin's windows that show a buffer (but for those of the desktop, such
        as the background, swaybg), as a table: a header of column names,
        then a window a line, tab-separated: id (KWin's), pid, focused (1/0:
        KWin's active window), fullscreen, minimised (1/0), the boxes its
        title bar may show as KWin grants them: minimisable, maximisable,
        closable (1/0 each), whether KWin lets it be resized and made full
        screen (resizable, fullscreenable), its frame (frame_x, frame_y,
        frame_width, frame_height: title bar and border included), the buffer
        the program drew as KWin shows it (x, y, width, height: the client
        area, where KWin draws the title bar), its resource class and its
        title (last, as it may be empty).
    run REPLY JAVASCRIPT
        Runs a line of KWin script, where `win(id)` is the window with that id
        (or null), and replies with what it returns (as text).
    shot REPLY FILE X Y WIDTH HEIGHT
        A screenshot of that rectangle of KWin's layout, through KWin's
        org.kde.KWin.ScreenShot2 (which KWin allows to anyone with
        KWIN_SCREENSHOT_NO_PERMISSION_CHECKS=1), written to FILE as a binary
        PPM; replies "WIDTHxHEIGHT".

KWin runs a script once it is loaded and started; what the script says it
sends back with callDBus to this process, which waits for it. Waits on KWin
end after 20 seconds, with an error reply.
"""
import os
import sys

from gi.repository import Gio, GLib

WAIT_MS = 20000
LANE_INTERFACE = """
<node>
  <interface name="org.zorblat.Lane">
    <method name="Report"><arg type="s" name="text" direction="in"/></method>
  </interface>
</node>
"""

PRELUDE = """
// KWin 6 lists its windows by windowList() and calls the active one
// activeWindow; KWin 5 by clientList() and activeClient.
function windows() { return workspace.windowList ? workspace.windowList() : workspace.clientList(); }
function activate(w) {
    if ("activeWindow" in workspace) workspace.activeWindow = w;
    else workspace.activeClient = w;
}
function win(id) {
    var all = windows();
    for (var i = 0; i < all.length; ++i)
        if (String(all[i].internalId) === id) return all[i];
    return null;
}
function report(text) { callDBus("%s", "/lane", "org.zorblat.Lane", "Report", String(text)); }
"""

WINDOWS = r"""
var all = windows(), lines = [["id", "pid", "focused", "fullscreen", "minimised", "minimisable",
    "maximisable", "closable", "resizable", "fullscreenable", "frame_x", "frame_y", "frame_width", "frame_height",
    "x", "y", "width", "height", "class", "title"].join("\t")];
// KWin 5.27 hands a script a window's rectangles as opaque values, which
// read as "QRectF(x, y, width, height)", KWin 6 as objects with x, y, width
// and height; the frame's are also the window's own properties.
function rect(r) {
    if (r && r.width !== undefined) return [r.x, r.y, r.width, r.height].map(Math.round);
    var n = String(r).match(/-?\d+(\.\d+)?(e[-+]?\d+)?/g) || [];
    return [0, 1, 2, 3].map(function (i) { return Math.round(Number(n[i])); });
}
function flag(b) { return b ? 1 : 0; }
for (var i = 0; i < all.length; ++i) {
    var w = all[i];
    var buffer = rect(w.bufferGeometry);
    if (w.desktopWindow || w.resourceClass == "swaybg" || !(buffer[3] > 0)) continue;
    lines.push([String(w.internalId), w.pid, flag(w.active), flag(w.fullScreen), flag(w.minimized),
        flag(w.minimizable), flag(w.maximizable), flag(w.closeable), flag(w.resizeable), flag(w.fullScreenable),
        [w.x, w.y, w.width, w.height].map(Math.round).join("\t"), buffer.join("\t"), String(w.resourceClass), String(w.caption).replace(/[\t\n]/g, " ")].join("\t"));
}
report(lines.join("\n"));
"""


class Lane:
    def __init__(self, folder):
        self.folder = folder
        self.bus = Gio.bus_get_sync(Gio.BusType.SESSION, None)
        self.reports = []
        node = Gio.DBusNodeInfo.new_for_xml(LANE_INTERFACE)
        self.bus.register_object("/lane", node.interfaces[0], self.on_call, None, None)
        self.count = 0
        self.scripts_under = None
        self.prelude = PRELUDE % self.bus.get_unique_name()

    def on_call(self, _bus, _sender, _path, _interface, method, parameters, invocation):
        if method == "Report":
            self.reports.append(parameters.unpack()[0])
        invocation.return_value(None)

    def call(self, path, interface, method, signature, values, fds=None):
        result, _ = self.bus.call_with_unix_fd_list_sync(
            "org.kde.KWin", path, interface, method, GLib.Variant(signature, values) if signature else None,
            None, Gio.DBusCallFlags.NONE, WAIT_MS, fds, None)
        return result.unpack() if result is not None else ()

    def scripting(self, method, signature, values, start=False):
        (number,) = self.call("/Scripting", "org.kde.kwin.Scripting", method, signature, values)
        if start:
            if number < 0:
                raise RuntimeError(f"KWin did not load the script {values[0]}")
            self.call(self.script_path(number), "org.kde.kwin.Script", "run", None, None)
        return number

    def script_path(self, number):
        """Where KWin offers a loaded script: KWin 6 under /Scripting, KWin 5 at
        the root (/NUMBER)."""
        if self.scripts_under is None:
            (xml,) = self.call("/Scripting", "org.freedesktop.DBus.Introspectable", "Introspect", None, None)
            names = [node.path for node in Gio.DBusNodeInfo.new_for_xml(xml).nodes]
            self.scripts_under = "/Scripting/Script" if f"Script{number}" in names else "/"
        return f"{self.scripts_under}{number}"

    def script_file(self, name, text):
        path = os.path.join(self.folder, name + ".js")
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        os.chmod(path, 0o644)
        return path

    def script(self, body):
        """Runs a script that reports once; returns its report."""
        self.count += 1
        name = f"zorblat-lane-{self.count}"
        self.reports.clear()
        # A script that fails says so rather than leave the wait to expire.
        body = "try {\n" + body + "\n} catch (error) { report('error: ' + error); }\n"
        self.scripting("loadScript", "(ss)", (self.script_file(name, self.prelude + body), name), True)
        context = GLib.MainContext.default()
        expired = []
        timer = GLib.timeout_add(WAIT_MS, lambda: expired.append(True))
        while not self.reports and not expired:
            context.iteration(True)
        if not expired:
            GLib.source_remove(timer)
        self.scripting("unloadScript", "(s)", (name,))
        if not self.reports:
            raise RuntimeError(f"KWin's script did not report within {WAIT_MS // 1000} s")
        return self.reports[0]

    def windows(self):
        return self.script(WINDOWS)

    def run(self, javascript):
        return self.script("report((function () { return " + javascript + "; })());")

    def shot(self, file, x, y, width, height):
        read_end, write_end = os.pipe()
        fds = Gio.UnixFDList.new()
        handle = fds.append(write_end)
        os.close(write_end)
        (info,) = self.call("/org/kde/KWin/ScreenShot2", "org.kde.KWin.ScreenShot2", "CaptureArea", "(iiuua{sv}h)",
                            (x, y, width, height, {"native-resolution": GLib.Variant("b", True)}, handle), fds)
        # The list holds a copy of the pipe's write end: without it, the pipe
        # ends when KWin has written the picture.
        del fds
        with os.fdopen(read_end, "rb") as pipe:
            data = pipe.read()
        w, h, stride, fmt = info["width"], info["height"], info["stride"], info["format"]
        # QImage's 32-bit formats: RGB32, ARGB32 and its premultiplied form
        # (4, 5, 6: B, G, R, A in memory) and RGBX8888, RGBA8888 and its
        # premultiplied form (16, 17, 18: R, G, B, A).
        if fmt in (4, 5, 6):
            red, blue = 2, 0
        elif fmt in (16, 17, 18):
            red, blue = 0, 2
        else:
            raise RuntimeError(f"KWin's screenshot has an unknown format {fmt}")
        if len(data) < stride * h:
            raise RuntimeError(f"KWin's screenshot is {len(data)} bytes, not {stride * h}")
        pixels = bytearray(3 * w * h)
        for row in range(h):
            line = data[row * stride:row * stride + 4 * w]
            out = pixels[3 * w * row:3 * w * (row + 1)]
            out[0::3], out[1::3], out[2::3] = line[red::4], line[1::4], line[blue::4]
            pixels[3 * w * row:3 * w * (row + 1)] = out
        with open(file, "wb") as f:
            f.write(b"P6 %d %d 255\n" % (w, h))
            f.write(pixels)
        return f"{w}x{h}"


def reply(path, text):
    with open(path + ".part", "w", encoding="utf-8") as f:
        f.write(text)
        if text and not text.endswith("\n"):
            f.write("\n")
    os.rename(path + ".part", path)


def main():
    lane = Lane(sys.argv[1])
    print("ready", flush=True)
    for line in sys.stdin:
        words = line.split()
        command, path = (words + ["", ""])[:2]
        try:
            if command == "windows" and len(words) == 2:
                text = lane.windows()
            elif command == "run" and len(words) > 2:
                text = lane.run(line.strip().split(" ", 2)[2])
            elif command == "shot" and len(words) == 7:
                text = lane.shot(words[2], *(int(word) for word in words[3:]))
            else:
                text = f"error: not understood: {line.strip()}"
        except (GLib.Error, RuntimeError, OSError, ValueError) as error:
            text = f"error: {error}"
        if path:
            reply(path, text)
        else:
            print(text, file=sys.stderr, flush=True)


if __name__ == "__main__":
    main()
