"""Prints "ready", then "bell" for each ring of the X server's bell (XKB
BellNotify events on the core keyboard), until it is killed."""
import ctypes
import sys

xlib = ctypes.CDLL("libX11.so.6")
xlib.XOpenDisplay.restype = ctypes.c_void_p
display = ctypes.c_void_p(xlib.XOpenDisplay(None))
if not display.value:
    sys.exit("bellwatch: cannot open the display")

opcode, event_base, error_base = ctypes.c_int(), ctypes.c_int(), ctypes.c_int()
major, minor = ctypes.c_int(1), ctypes.c_int(0)
if not xlib.XkbQueryExtension(display, ctypes.byref(opcode), ctypes.byref(event_base), ctypes.byref(error_base),
                              ctypes.byref(major), ctypes.byref(minor)):
    sys.exit("bellwatch: no XKB")
USE_CORE_KEYBOARD, BELL_NOTIFY, BELL_NOTIFY_MASK = 0x100, 8, 1 << 8
xlib.XkbSelectEvents(display, ctypes.c_uint(USE_CORE_KEYBOARD), ctypes.c_ulong(BELL_NOTIFY_MASK),
                     ctypes.c_ulong(BELL_NOTIFY_MASK))
xlib.XFlush(display)
print("ready", flush=True)

event = (ctypes.c_char * 192)()  # an XEvent
while True:
    xlib.XNextEvent(display, event)
    # XkbAnyEvent: type, serial, send_event, display, time, then xkb_type.
    if ctypes.c_int.from_buffer(event, 0).value == event_base.value \
            and ctypes.c_int.from_buffer(event, 40).value == BELL_NOTIFY:
        print("bell", flush=True)
