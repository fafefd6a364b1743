#!/usr/bin/python3
"""Stands in for GNOME Shell on a session bus of the test's own: owns the name
org.gnome.Shell and answers its ShellVersion property with the version given.
Prints "ready" once the name is owned, then serves until it is killed.

Usage: shellversion.py VERSION
"""
import sys

from gi.repository import Gio, GLib

INTERFACE = """
<node>
  <interface name="org.gnome.Shell">
    <property name="ShellVersion" type="s" access="read"/>
  </interface>
</node>
"""


def main():
    version = sys.argv[1]
    node = Gio.DBusNodeInfo.new_for_xml(INTERFACE)
    loop = GLib.MainLoop()

    def get_property(connection, sender, path, interface, name):
        return GLib.Variant("s", version) if name == "ShellVersion" else None

    def bus_acquired(connection, name):
        connection.register_object("/org/gnome/Shell", node.interfaces[0], None, get_property, None)

    def name_acquired(connection, name):
        print("ready", flush=True)

    def name_lost(connection, name):
        print(f"shellversion.py: could not own {name}", file=sys.stderr, flush=True)
        loop.quit()

    Gio.bus_own_name(Gio.BusType.SESSION, "org.gnome.Shell", Gio.BusNameOwnerFlags.NONE,
                     bus_acquired, name_acquired, name_lost)
    loop.run()
    return 1


if __name__ == "__main__":
    sys.exit(main())
