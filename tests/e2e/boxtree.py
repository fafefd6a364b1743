"""Prints what a screen reader reads of a message box: the accessible tree of
the application with the given process id, a line for each node (its depth,
role, name and states), once the box titled TITLE is up with its text and
buttons. Focus and the window's activity, which follow the window manager
rather than the box, are left out; so is the application's own name.

Usage: boxtree.py PID TITLE [TIMEOUT]
"""

import sys
import time

import pyatspi

# States that say where the box is on the screen or whether the window
# manager has given it the focus now, rather than what the box is.
TRANSIENT = {"enabled", "sensitive", "visible", "showing", "focused", "active"}


def applications(pid):
    # A process may register more than one: the program's Qt and its GTK.
    for app in pyatspi.Registry.getDesktop(0):
        try:
            if app is not None and app.get_process_id() == pid:
                yield app
        except Exception:  # an application that went away meanwhile
            pass


def lines(node, depth=0):
    states = sorted(
        s for s in (pyatspi.stateToString(state) for state in node.getState().getStates()) if s not in TRANSIENT
    )
    name = "(application)" if depth == 0 else node.name
    yield "%s%s %r %s" % ("  " * depth, node.getRoleName(), name, ",".join(states))
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from lines(child, depth + 1)


def complete(tree, title):
    # The dialog with its title, and at least one button under it (AT-SPI
    # names the role "push button" up to 2.46, "button" in 2.56).
    return any(line.strip().startswith("dialog %r" % title) for line in tree) and any(
        line.strip().startswith(("push button ", "button ")) for line in tree
    )


def main():
    pid, title = int(sys.argv[1]), sys.argv[2]
    timeout = float(sys.argv[3]) if len(sys.argv) > 3 else 20.0
    deadline = time.monotonic() + timeout
    tree = []
    while time.monotonic() < deadline:
        for app in applications(pid):
            try:
                tree = list(lines(app))
            except Exception:  # the tree changed while it was read
                tree = []
            if complete(tree, title):
                print("\n".join(tree))
                return 0
        time.sleep(0.1)
    print("FAIL: no box %r of process %d for screen readers within %g s; last seen:\n%s"
          % (title, pid, timeout, "\n".join(tree) or "(nothing)"), file=sys.stderr)
    return 1


if __name__ == "__main__":
    sys.exit(main())
