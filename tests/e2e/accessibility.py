"""Drives the running program as a screen reader would, over AT-SPI.

Lists each window's controls by role and name, checks what a screen-reader
user hears, fills in a message through the editable-text interface, presses
the buttons through their accessibility actions and follows the windows that
come and go. Mouse clicks go only where the program offers no other way (the
splash window and the About window's hidden entry), at the places AT-SPI
reports for those controls.
"""

import os
import subprocess
import sys
import time

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402
import pyatspi  # noqa: E402

TIMEOUT = float(os.environ.get("A11Y_TIMEOUT", "20"))

MAIN = "Zorblat-The Ultimate Error Generator!"
EXTRA = "Zorblat-The Ultimate Error Generator Extra Mode!"
ICONS = ["Critical", "Exclamation", "Information", "Question"]
# Descriptions that would tell a user where the About window's secret is.
GIVEAWAYS = ["hidden", "secret", "extra", "click", "press", "entry", "option", "mode"]

PRESSABLE = (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_LINK)

failures = []


class Failed(Exception):
    pass


def fail(message):
    raise Failed(message)


def check(condition, message):
    if not condition:
        failures.append(message)
        print("  FAIL:", message, flush=True)


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, probe, timeout=TIMEOUT):
    """Polls `probe` until it returns something true; AT-SPI objects of windows
    that are going away may raise while they do, which counts as not yet."""
    deadline = time.monotonic() + timeout
    while True:
        pump()
        try:
            result = probe()
        except (GLib.Error, RuntimeError, LookupError):
            result = None
        if result:
            return result
        if time.monotonic() > deadline:
            fail("timed out after %gs waiting for %s" % (timeout, what))
        time.sleep(0.05)


def children(accessible):
    result = []
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            result.append(child)
    return result


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def showing(accessible):
    return accessible.getState().contains(pyatspi.STATE_SHOWING)


def actions(accessible):
    try:
        action = accessible.queryAction()
    except NotImplementedError:
        return []
    return [action.getName(i) for i in range(action.nActions)]


def do_action(accessible, name):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    if name not in names:
        fail("%s %r offers no %r action (it offers %s)" % (accessible.getRoleName(), accessible.name, name, names))
    if not action.doAction(names.index(name)):
        fail("%s %r refused its %r action" % (accessible.getRoleName(), accessible.name, name))


def find_application():
    def probe():
        desktop = pyatspi.Registry.getDesktop(0)
        for app in children(desktop):
            if app.name == "Zorblat":
                return app
        return None

    app = wait_for("the Zorblat application on the accessibility bus", probe)
    # Ask the program itself every time: windows come and go under our feet.
    app.setCacheMask(Atspi.Cache.NONE)
    return app


def window(app, title, roles=(pyatspi.ROLE_FRAME,)):
    """Waits for a showing top-level window with this exact name."""

    def probe():
        for child in children(app):
            if child.name == title and child.getRole() in roles and showing(child):
                return child
        return None

    return wait_for("window %r" % title, probe)


def wait_hidden(app, title):
    def probe():
        return not any(child.name == title and showing(child) for child in children(app))

    wait_for("window %r to go", probe)


def message_box(app, title, text):
    """Waits for the message box with this title and this text."""

    def probe():
        for child in children(app):
            if child.name == title and child.getRole() == pyatspi.ROLE_ALERT and showing(child):
                if any(d.name == text for d in descendants(child)):
                    return child
        return None

    return wait_for("message box %r saying %r" % (title, text), probe)


def controls(win):
    """The window's controls that a user meets, with role, name, description
    and actions."""
    rows = []
    for control in descendants(win):
        rows.append(
            {
                "object": control,
                "role": control.getRole(),
                "role_name": control.getRoleName(),
                "name": control.name,
                "description": control.description,
                "actions": actions(control),
                "focusable": control.getState().contains(pyatspi.STATE_FOCUSABLE),
            }
        )
    return rows


def print_table(win, rows):
    print("\n== %s %r" % (win.getRoleName(), win.name))
    print("   %-13s %-34s %-45s %s" % ("role", "name", "description", "actions"))
    for row in rows:
        print(
            "   %-13s %-34s %-45s %s"
            % (row["role_name"], repr(row["name"]), repr(row["description"]), ",".join(row["actions"]))
        )
    sys.stdout.flush()


def survey(win):
    """Prints the window's table and checks what holds in every window: each
    control a user can reach has a name, read as plain words, and each picture
    says what it shows."""
    rows = controls(win)
    print_table(win, rows)
    for row in rows:
        where = "%r in %r" % (row["role_name"], win.name)
        if row["focusable"] or row["role"] in (pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_RADIO_BUTTON):
            check(row["name"].strip() != "", "a focusable %s has no name" % where)
        if row["role"] == pyatspi.ROLE_IMAGE:
            check(row["name"].strip() != "", "a picture (%s) does not say what it shows" % where)
        if row["role"] == pyatspi.ROLE_PUSH_BUTTON:
            check(
                "&" not in row["name"] and "\n" not in row["name"],
                "button name %r in %r keeps access-key marks or line breaks" % (row["name"], win.name),
            )
    return rows


def named(rows, role, name):
    found = [row for row in rows if row["role"] == role and row["name"] == name]
    if not found:
        fail("no %s named %r" % (Atspi.role_get_name(role), name))
    return found[0]["object"]


def names_of(rows, role):
    return [row["name"] for row in rows if row["role"] == role]


def click(accessible):
    """A mouse click in the middle of the control, where AT-SPI says it is."""
    extents = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    check(extents.width > 0 and extents.height > 0, "%r has no size on screen" % accessible.name)
    x = extents.x + extents.width // 2
    y = extents.y + extents.height // 2
    subprocess.run(["xdotool", "mousemove", str(x), str(y), "click", "1"], check=True)


def check_generator(rows, title, buttons):
    """The controls both generator windows carry."""
    check(
        sorted(names_of(rows, pyatspi.ROLE_RADIO_BUTTON)) == sorted(ICONS),
        "options of %r are %r, not the four icons" % (title, names_of(rows, pyatspi.ROLE_RADIO_BUTTON)),
    )
    for icon in ICONS:
        option = named(rows, pyatspi.ROLE_RADIO_BUTTON, icon)
        check("Toggle" in actions(option), "option %r cannot be chosen through AT-SPI" % icon)
    check(
        sorted(names_of(rows, pyatspi.ROLE_TEXT)) == ["Error message", "Message title"],
        "text boxes of %r are %r" % (title, names_of(rows, pyatspi.ROLE_TEXT)),
    )
    for text in ("Error message", "Message title"):
        box = named(rows, pyatspi.ROLE_TEXT, text)
        check(
            box.getState().contains(pyatspi.STATE_EDITABLE),
            "text box %r is not editable through AT-SPI" % text,
        )
    check(
        sorted(names_of(rows, pyatspi.ROLE_PUSH_BUTTON)) == sorted(buttons),
        "buttons of %r are %r, not %r" % (title, names_of(rows, pyatspi.ROLE_PUSH_BUTTON), buttons),
    )
    for button in buttons:
        check("Press" in actions(named(rows, pyatspi.ROLE_PUSH_BUTTON, button)), "%r cannot be pressed" % button)
    images = names_of(rows, pyatspi.ROLE_IMAGE)
    check(
        sorted(images) == sorted(icon + " icon" for icon in ICONS),
        "pictures of %r are %r, not the four icons" % (title, images),
    )


def press_ok(app, title, text):
    box = message_box(app, title, text)
    rows = survey(box)
    ok = named(rows, pyatspi.ROLE_PUSH_BUTTON, "OK")
    do_action(ok, "Press")
    return rows


def generate(app, title, message, box_title, icon):
    """Fills in the generator window through AT-SPI, presses "Return To Menu"
    through its action and answers the fake error the same way."""
    win = window(app, title)
    rows = controls(win)
    message_text = named(rows, pyatspi.ROLE_TEXT, "Error message")
    title_box = named(rows, pyatspi.ROLE_TEXT, "Message title")
    message_text.queryEditableText().setTextContents(message)
    title_box.queryEditableText().setTextContents(box_title)
    for box, expected in ((message_text, message), (title_box, box_title)):
        wait_for(
            "text box %r to hold %r" % (box.name, expected),
            lambda box=box, expected=expected: box.queryText().getText(0, -1) == expected,
        )
    option = named(rows, pyatspi.ROLE_RADIO_BUTTON, icon)
    do_action(option, "Toggle")
    wait_for("option %r to be chosen" % icon, lambda: option.getState().contains(pyatspi.STATE_CHECKED))
    for other in ICONS:
        if other != icon:
            other_option = named(rows, pyatspi.ROLE_RADIO_BUTTON, other)
            check(not other_option.getState().contains(pyatspi.STATE_CHECKED), "option %r still chosen" % other)

    do_action(named(rows, pyatspi.ROLE_PUSH_BUTTON, "Return To Menu"), "Press")
    box = message_box(app, box_title, message)
    check(not showing(win), "%r still showing while the fake error is up" % title)
    box_rows = survey(box)
    check(
        names_of(box_rows, pyatspi.ROLE_IMAGE) == [icon + " icon"],
        "the fake error's picture is %r, not the %s icon" % (names_of(box_rows, pyatspi.ROLE_IMAGE), icon),
    )
    do_action(named(box_rows, pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")
    wait_hidden(app, box_title)
    window(app, title)
    print("\n%r came back after the fake error %r was answered through AT-SPI" % (title, box_title), flush=True)


def main():
    app = find_application()

    # The splash window: the title and the two pictures.
    splash = window(app, "Zorblat")
    rows = survey(splash)
    check(
        names_of(rows, pyatspi.ROLE_IMAGE) == ["Critical icon"] * 2,
        "splash pictures: %r" % names_of(rows, pyatspi.ROLE_IMAGE),
    )
    check(
        sorted(names_of(rows, pyatspi.ROLE_LABEL)) == ["The Ultimate Error Generator!", "Zorblat"],
        "splash labels: %r" % names_of(rows, pyatspi.ROLE_LABEL),
    )
    click(named(rows, pyatspi.ROLE_LABEL, "Zorblat"))

    # The teaser box before the main window.
    press_ok(app, "Zorblat", 'Somewhere inside this program is a hidden "extra" options mode!')

    main_window = window(app, MAIN)
    rows = survey(main_window)
    check_generator(rows, MAIN, ["Return To Menu", "Do Not Return", "About"])
    generate(app, MAIN, "Disk <b>full</b> & gone", "A11y <i>Title</i> & [*]", "Information")

    # The About window: its picture is a picture, nothing more.
    do_action(named(controls(window(app, MAIN)), pyatspi.ROLE_PUSH_BUTTON, "About"), "Press")
    about = window(app, "About")
    rows = survey(about)
    check(
        not any(row["role"] in PRESSABLE for row in rows),
        "the About window offers something to press: %r" % [row["name"] for row in rows if row["role"] in PRESSABLE],
    )
    pictures = [row for row in rows if row["role"] == pyatspi.ROLE_IMAGE]
    if len(pictures) != 1:
        fail("the About window has %d pictures, not 1" % len(pictures))
    entry = pictures[0]
    check(entry["name"] == "Critical icon", "the About picture is named %r" % entry["name"])
    check(
        not any(word in (entry["name"] + " " + entry["description"]).lower() for word in GIVEAWAYS),
        "the About picture gives its secret away: %r / %r" % (entry["name"], entry["description"]),
    )
    check(
        not any(a in ("Press", "Click", "Activate", "Toggle", "Jump") for a in entry["actions"]),
        "the About picture offers %r" % entry["actions"],
    )

    # The hidden entry has no action to offer, so a mouse click it is.
    click(entry["object"])
    press_ok(app, "Zorblat", 'You just found the "hidden" options! Congrats!')
    press_ok(app, "Zorblat", "I knew that!")
    extra = window(app, EXTRA)
    rows = survey(extra)
    check_generator(rows, EXTRA, ["Return To Menu", "Do Not Return", "Better About", "Slot Machine"])
    generate(app, EXTRA, "Extra & more", "Extra [1]", "Question")

    do_action(named(controls(window(app, EXTRA)), pyatspi.ROLE_PUSH_BUTTON, "Slot Machine"), "Press")
    rows = survey(window(app, "Lucky Seven"))
    # The coins show only after a 7, but a screen reader meets them by name then.
    named(rows, pyatspi.ROLE_IMAGE, "Heap of gold coins")
    # The lever is a button that the keyboard reaches and assistive
    # technology presses. (Not pressed here: three 7s would open a box.)
    lever = [row for row in rows if row["role"] == pyatspi.ROLE_PUSH_BUTTON and row["name"] == "Lever"]
    check(len(lever) == 1, "the slot machine has no Lever button")
    check(lever[0]["focusable"], "the lever cannot take the focus")
    check("Press" in lever[0]["actions"], "the lever offers %r, no Press" % lever[0]["actions"])

    do_action(named(controls(window(app, EXTRA)), pyatspi.ROLE_PUSH_BUTTON, "Better About"), "Press")
    rows = survey(window(app, "Zorblat-Better About"))
    # The credits are painted, but a screen reader reads them as text.
    credits = [row for row in rows if row["name"] == "Credits"]
    check(
        len(credits) == 1 and len([line for line in credits[0]["description"].split("\n") if line.strip()]) > 1,
        "the credits window does not offer its lines to a screen reader",
    )

    # "Do Not Return" ends the program once its fake error is answered.
    extra_rows = controls(window(app, EXTRA))
    named(extra_rows, pyatspi.ROLE_TEXT, "Message title").queryEditableText().setTextContents("Goodbye")
    do_action(named(extra_rows, pyatspi.ROLE_PUSH_BUTTON, "Do Not Return"), "Press")
    box = message_box(app, "Goodbye", "Extra & more")
    do_action(named(controls(box), pyatspi.ROLE_PUSH_BUTTON, "OK"), "Press")


if __name__ == "__main__":
    try:
        main()
    except Failed as error:
        failures.append(str(error))
        print("FAIL:", error, flush=True)
    if failures:
        print("\n%d accessibility fault(s):" % len(failures))
        for failure in failures:
            print("  -", failure)
        sys.exit(1)
    print("\naccessibility road passed")
