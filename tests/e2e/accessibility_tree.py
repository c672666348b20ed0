"""What a screen reader finds in Kommaflink, read through AT-SPI on a private session bus.

Every interactive control of the title window, of the exercise window in each task layout, of the
correction dialog and of the log viewer has a name of its own (not empty, not its group box's);
the answer field is "Antwort" with the task as its description; the sign buttons and the number
line say what they are; praise or regret is an alert and the balance a status; the viewer's text is
readable through the text interface. Arguments: the program, a work folder, the screenshot folder.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import Atspi, GLib

prog, work, shots = sys.argv[1:4]
failures = []


def fail(message):
    print("FAIL: " + message)
    failures.append(message)


def ok(message):
    print("ok: " + message)


log_dir = os.path.join(work, "log")
os.makedirs(log_dir, exist_ok=True)
with open(os.path.join(work, "orbo.cfg"), "w", encoding="utf-8") as cfg:
    cfg.write("LogFilePath=%s\nMinimumLog=1\n" % log_dir)
env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
program_log = open(os.path.join(work, "program.log"), "w")
proc = subprocess.Popen([prog, "cfg=" + os.path.join(work, "orbo.cfg")], env=env, stdout=program_log,
                        stderr=subprocess.STDOUT)

# Events that a screen reader would present, collected while the main loop is pumped.
events = []


def on_event(event):
    try:
        events.append((event.type, event.source.getRole(), event.source.name))
    except Exception:  # the source may be gone already
        pass


pyatspi.Registry.registerEventListener(on_event, "object:state-changed:showing",
                                       "object:property-change:accessible-name")


def pump(seconds):
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.02)


def wait_for(find, seconds=15):
    end = time.time() + seconds
    while time.time() < end:
        pump(0.1)
        try:
            found = find()
        except Exception:
            found = None
        if found:
            return found
    return None


def application():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == proc.pid:
            # Names and descriptions as they are now, not as first seen.
            app.set_cache_mask(Atspi.Cache.NONE)
            app.clear_cache()
            return app
    return None


def walk(node, depth=0):
    if node is None or depth > 40:
        return
    yield node
    for i in range(node.childCount):
        yield from walk(node.getChildAtIndex(i), depth + 1)


def window(pattern):
    app = application()
    if app is None:
        return None
    for w in app:
        if w is not None and pattern in (w.name or "") and w.getState().contains(pyatspi.STATE_SHOWING):
            return w
    return None


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=False)


INTERACTIVE = {pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_MENU_ITEM,
               pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_MENU, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_SPIN_BUTTON,
               pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_RADIO_BUTTON, pyatspi.ROLE_SLIDER}


def check_names(where, top):
    """Every showing control that takes input or the focus has a name, and not its group box's."""
    groups = set()
    bad = []
    count = 0
    for node in walk(top):
        state = node.getState()
        role = node.getRole()
        if role == pyatspi.ROLE_PANEL and node.name:
            groups.add(node.name)
        interactive = role in INTERACTIVE or state.contains(pyatspi.STATE_FOCUSABLE)
        if not interactive or not state.contains(pyatspi.STATE_SHOWING) or role == pyatspi.ROLE_SEPARATOR:
            continue
        count += 1
        if not node.name or node.name in groups:
            bad.append("%s %r" % (node.getRoleName(), node.name))
    if bad:
        fail("%s: %d of %d controls without a name of their own: %s" % (where, len(bad), count, ", ".join(bad)))
    else:
        ok("%s: all %d controls have their own name" % (where, count))


def find(top, test):
    for node in walk(top):
        try:
            if test(node):
                return node
        except Exception:
            pass
    return None


def shot(name):
    subprocess.run(["import", "-window", "root", os.path.join(shots, name)], check=False)


title = wait_for(lambda: window("Kommaflink v1.0"), 30)
if title is None:
    fail("no title window in the accessibility tree")
    proc.kill()
    sys.exit(1)
check_names("title window", title)
if find(title, lambda n: n.name == "Titelbild von Kommaflink") is None:
    fail("title window: the title picture has no name")

# Each task layout: menu keys, title, what answers.
layouts = [
    ("101", ["alt+p", "e"], "einfache Plus-Aufgaben", "field"),
    ("503", ["alt+s", "a"], "Addiere geschickt", "field"),
    ("520", ["alt+g", "g"], "Zahlen vergleichen", "signs"),
    ("601", ["alt+g", "a"], "Vom Zahlenstrahl ablesen", "field"),
    ("602", ["alt+g", "z"], "Am Zahlenstrahl zeigen", "line"),
    ("604", ["alt+g", "s"], "Stellenwertsystem", "field"),
    ("605", ["alt+g", "r", "z"], "Runde auf Zehntel", "field"),
    ("609", ["alt+g", "b"], "Brüche in Dezimalzahlen wandeln", "field"),
]
for code, menu_keys, name, answer in layouts:
    keys(*menu_keys)
    ex = wait_for(lambda: window(name + " - gestartet"))
    if ex is None:
        fail("%s: no exercise window" % code)
        keys("Escape", "Escape")
        continue

    def asked():
        if answer == "field":
            node = find(ex, lambda n: n.name == "Antwort" and n.getRole() == pyatspi.ROLE_TEXT)
        elif answer == "signs":
            node = find(ex, lambda n: n.name == "kleiner als" and n.getRole() == pyatspi.ROLE_PUSH_BUTTON)
        else:
            node = find(ex, lambda n: n.name == "Zahlenstrahl")
        return node if node is not None and node.description else None

    control = wait_for(asked)
    if control is None:
        fail("%s: the task is not described on its answer control" % code)
    else:
        focused = control.getState().contains(pyatspi.STATE_FOCUSED)
        if answer != "signs" and not focused:
            fail("%s: the answer control does not have the focus" % code)
        if any(ch.isdigit() for ch in control.description):
            fail("%s: the described task has digits: %r" % (code, control.description))
        ok("%s: %s %r describes %r" % (code, control.getRoleName(), control.name, control.description))
    if answer == "signs":
        for sign in ("gleich", "größer als"):
            if find(ex, lambda n, s=sign: n.name == s and n.getRole() == pyatspi.ROLE_PUSH_BUTTON) is None:
                fail("520: no sign button named %r" % sign)
    check_names("exercise window %s" % code, ex)
    shot("accessibility_%s.png" % code)

    if code == "101":
        # A wrong answer: regret as an alert, the correction dialog, then the balance as a status.
        events.clear()
        keys("9", "8", "7", "6", "5", "Return")
        correction = wait_for(lambda: window("Korrektur"))
        if correction is None:
            fail("101: no correction dialog")
        else:
            check_names("correction dialog", correction)
            if find(correction, lambda n: "So wird die Aufgabe richtig gelöst" in (n.name or "")) is None:
                fail("correction dialog: its text is not readable")
            shot("accessibility_correction.png")
            keys("Return")
            wait_for(lambda: window("Korrektur") is None or None, 5)
        pump(0.5)
        alerts = [e for e in events if e[1] == pyatspi.ROLE_ALERT and e[2]]
        if alerts:
            ok("101: the regret word is announced: %r" % alerts[0][2])
        else:
            fail("101: no alert event with the regret word (%d events)" % len(events))
        events.clear()
        keys("alt+e")
        status = wait_for(lambda: find(ex, lambda n: n.getRole() == pyatspi.ROLE_STATUS_BAR and
                                       "richtig gelöste" in (n.name or "")))
        if status is None:
            fail("101: the balance is no status")
        else:
            ok("101: the balance is a status: %r" % status.name)
        if not any(e[1] == pyatspi.ROLE_STATUS_BAR for e in events):
            fail("101: the balance was not announced")
        keys("Return")
    else:
        keys("alt+e")  # no answer: the window closes without a balance
    if wait_for(lambda: window(name + " - gestartet") is None or None, 10) is None:
        fail("%s: the exercise window did not close" % code)
        keys("Return")

# The viewer of the log that the run above wrote.
keys("alt+x", "p")
viewer = wait_for(lambda: window("kommaflink.log"))
if viewer is None:
    fail("no log viewer")
else:
    check_names("log viewer", viewer)
    text = find(viewer, lambda n: n.name == "Protokoll")
    if text is None:
        fail("log viewer: no text named Protokoll")
    else:
        try:
            content = text.queryText().getText(0, -1)
        except NotImplementedError:
            content = ""
        if "Note:" in content:
            ok("log viewer: its text is readable: %r" % content.strip()[:60])
        else:
            fail("log viewer: the text interface gives %r" % content[:60])
    shot("accessibility_viewer.png")
    keys("Escape")

proc.terminate()
try:
    proc.wait(5)
except subprocess.TimeoutExpired:
    proc.kill()
if failures:
    print("%d accessibility check(s) failed" % len(failures))
    print(open(os.path.join(work, "program.log")).read())
    sys.exit(1)
print("all accessibility checks passed")
