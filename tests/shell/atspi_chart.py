#!/usr/bin/env python3
"""The chart view over AT-SPI, as a screen reader meets it: the editor runs on the company sample
under a real X server and accessibility bus; the view must be a tree named "Chart" whose items are
the boxes (names from their texts, the current box focused), and moving the current box with an
arrow key must send a focus event naming the new current box.

Usage: atspi_chart.py ORVANELLE CHART.ovc. Run by atspi_chart.sh inside its own session bus."""
import signal
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def find(node, wanted, depth=0):
    """The first accessible below node (depth first) for which wanted() holds."""
    if node is None or depth > 14:
        return None
    try:
        if wanted(node):
            return node
        count = node.childCount
    except Exception:  # an object that went away while walking
        return None
    for i in range(min(count, 200)):
        found = find(node.getChildAtIndex(i), wanted, depth + 1)
        if found is not None:
            return found
    return None


def wait_for(what, timeout=30.0):
    end = time.time() + timeout
    while time.time() < end:
        found = what()
        if found is not None:
            return found
        time.sleep(0.5)
    return None


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def main():
    program, chart = sys.argv[1], sys.argv[2]
    # A call to an application that does not answer gives up after 5 s (the first after 15 s), and
    # the whole test after 120 s, so a hang is reported as a failure with its stage.
    pyatspi.setTimeout(5000, 15000)
    signal.signal(signal.SIGALRM, lambda *_: fail("no answer within 120 s"))
    signal.alarm(120)
    editor = subprocess.Popen([program, chart])
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for(lambda: find(desktop, lambda a: a.name == "orvanelle" and
                                    a.getRole() == pyatspi.ROLE_APPLICATION, 1))
        if app is None:
            fail("the editor never showed on the accessibility bus")
        view = wait_for(lambda: find(app, lambda a: a.getRole() == pyatspi.ROLE_TREE and a.name == "Chart"))
        if view is None:
            fail("no tree named Chart")
        if view.childCount < 1:
            fail("the chart tree has no items")
        top = view.getChildAtIndex(0)
        # Qt's bridge gives tree items the role its item views' cells have.
        if top.getRole() not in (pyatspi.ROLE_TREE_ITEM, pyatspi.ROLE_TABLE_CELL) or not top.name:
            fail("the first item is %s named %r" % (top.getRoleName(), top.name))
        if top.childCount < 1:
            fail("the top box shows no subordinates")
        first = top.getChildAtIndex(0)
        print("top %r with %d subordinates, the first %r (%s)" %
              (top.name, top.childCount, first.name, first.description))
        if first.description != "Level 2":
            fail("the first subordinate says %r" % first.description)

        # The arrow key moves the current box to the first subordinate: a focus event names it.
        focused = []

        def on_focus(event):
            if event.detail1 == 1:
                focused.append(event.source.name)

        pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
        subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--class", "orvanelle",
                        "windowfocus", "--sync"], check=False, timeout=20)
        time.sleep(1.0)

        def press():
            subprocess.run(["xdotool", "key", "Down"], check=False)
            return False

        GLib.timeout_add(500, press)
        GLib.timeout_add(5000, lambda: pyatspi.Registry.stop() or False)
        pyatspi.Registry.start()
        print("focus events: %r" % focused)
        if first.name not in focused:
            fail("no focus event named %r" % first.name)
        print("PASS")
    finally:
        editor.terminate()
        try:
            editor.wait(timeout=10)
        except subprocess.TimeoutExpired:
            editor.kill()


if __name__ == "__main__":
    main()
