#!/usr/bin/python3
"""One whole test by keys: the menu, answers on every page, "Resultados", and the box's title
and text read back through the accessibility bus; then "Salir" and "Cerrar" end the program,
which must print nothing on standard error."""

import os
import re
import subprocess
import sys
import time

import pyatspi

# Every item at position 4 except the last at 5: 19 * 4 + 5 = 81, the lowest total of band 4.
# An answer lost, or one position too few or too many anywhere, gives another band. The items
# and pages are named here on purpose, as a person taking the test meets them, apart from the
# program's own table; each page is checked to show exactly these rows, so that an item or a page
# added to the program fails here by name until it is added here too.
ANSWERS = {item: 4 for item in range(1, 21)}
ANSWERS[20] = 5
PAGES = [("Pag.1", range(1, 6), "Ir a página 2"),
         ("Pag.2", range(6, 13), "Ir a página 3"),
         ("Pag.3", range(13, 21), "Resultados")]
BOX_TITLE = "resultados"
BOX_TEXT = ("Debes tener cuidado (pero no es para tanto, no te asustes). "
            "Personalidad tipo A o A2 moderado.")
CLIENTS_QUESTION = ('qt.accessibility.atspi: AtSpiAdaptor::applicationInterface does not implement '
                    '"GetApplicationBusAddress" ')
TOP_LEVEL = (pyatspi.ROLE_FRAME, pyatspi.ROLE_DIALOG, pyatspi.ROLE_ALERT, pyatspi.ROLE_WINDOW)


def fail(message):
    print("FAIL " + message)
    sys.exit(1)


def wait_for(what, find, timeout=30.0):
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        try:
            found = find()
        except Exception:  # the tree changes while it is walked
            found = None
        if found:
            return found
        time.sleep(0.1)
    fail("no " + what + " after %d s" % timeout)


def application(pid):
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.get_process_id() == pid:
            return app
    return None


def windows(pid):
    app = application(pid)
    if app is None:
        return []
    return [w for w in app if w is not None and w.getRole() in TOP_LEVEL
            and w.getState().contains(pyatspi.STATE_SHOWING)]


def window(pid, title_part):
    return wait_for("window named like " + repr(title_part),
                    lambda: next((w for w in windows(pid) if title_part in w.name), None))


def focused(top):
    if top.getState().contains(pyatspi.STATE_FOCUSED):
        return top
    for child in top:
        if child is not None:
            found = focused(child)
            if found is not None:
                return found
    return None


def texts(top):
    found = [top.name] if top.name else []
    for child in top:
        if child is not None:
            found += texts(child)
    return found


def rows_on(page):
    """The items whose rows the page shows, by their frames' names ("Pregunta 3: de ...")."""
    return sorted(int(m.group(1)) for m in
                  (re.match(r"Pregunta (\d+):", name) for name in texts(page)) if m)


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "40", *names], check=True)


def activate(pid, title_part, xtitle):
    """Gives the window the keyboard (there is no window manager to do it) and waits until the
    program sees it active."""
    subprocess.run(["xdotool", "search", "--sync", "--onlyvisible", "--name", xtitle,
                    "windowfocus", "--sync"], check=True, stdout=subprocess.DEVNULL)
    return wait_for(title_part + " active",
                    lambda: next((w for w in windows(pid) if title_part in w.name
                                  and w.getState().contains(pyatspi.STATE_ACTIVE)), None))


def tab_to(top, name):
    for _ in range(40):
        current = focused(top)
        if current is not None and current.name.strip() == name:
            return current
        keys("Tab")
        time.sleep(0.05)
    fail("Tab never reached " + repr(name))


def main():
    env = dict(os.environ, QT_ACCESSIBILITY="1", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1",
               QT_QPA_PLATFORM="xcb")
    program = subprocess.Popen(["velquira"], env=env, stdout=subprocess.PIPE,
                               stderr=subprocess.PIPE)
    pid = program.pid
    try:
        window(pid, "Mide tu nivel de Stress")
        activate(pid, "Mide tu nivel de Stress", "^Mide tu nivel de Stress$")
        keys("alt+r")
        for title, items, button in PAGES:
            page = window(pid, title)
            page = activate(pid, title, title.replace(".", "\\.") + "\\)?$")
            for item in items:
                row = "Pregunta %d, " % item
                for _ in range(40):
                    current = focused(page)
                    if current is not None and current.name.startswith(row):
                        break
                    keys("Tab")
                    time.sleep(0.05)
                else:
                    fail("Tab never reached item %d on %s" % (item, title))
                # The row's first position has the focus, unchosen; each Right chooses the next.
                keys(*["Right"] * (ANSWERS[item] - 1))
                want = "Pregunta %d, opción %d de 7" % (item, ANSWERS[item])
                chosen = wait_for(want, lambda: (lambda f: f if f is not None and f.name == want
                                                 and f.getState().contains(pyatspi.STATE_CHECKED)
                                                 else None)(focused(page)), timeout=10)
                print("ok   %s: %s" % (title, chosen.name))
            if rows_on(page) != list(items):
                fail("%s shows the rows of items %s, where this test expects %s"
                     % (title, rows_on(page), list(items)))
            tab_to(page, button)
            keys("Return")
            print("ok   %s: %s pressed" % (title, button))
        box = wait_for("result box", lambda: next(
            (w for w in windows(pid) if w.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG)),
            None))
        if box.name != BOX_TITLE:
            fail("the box's title is %r, not %r" % (box.name, BOX_TITLE))
        shown = "\n".join(texts(box))
        if BOX_TEXT not in shown:
            fail("the box reads:\n" + shown)
        print("ok   the box %r reads %r" % (box.name, BOX_TEXT))
        keys("Return")
        wait_for("the box closed", lambda: not any(
            w.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) for w in windows(pid)))
        page = activate(pid, "Pag.3", "Pag\\.3$")
        tab_to(page, "Salir")
        keys("Return")
        activate(pid, "Mide tu nivel de Stress", "^Mide tu nivel de Stress$")
        keys("alt+c")
        status = program.wait(timeout=20)
    finally:
        if program.poll() is None:
            program.kill()
    out, err = program.communicate()
    if status != 0:
        fail("the program ended with status %d" % status)
    # (Qt 6.11's accessibility adaptor answers this test's own client, which asks every program
    # for a bus address of its own, with a warning: the client's doing, not the program's)
    said = [line for line in err.decode(errors="replace").splitlines()
            if not line.startswith(CLIENTS_QUESTION)]
    if said:
        fail("the program wrote on standard error:\n" + "\n".join(said))
    print("ok   ended by Cerrar with status 0 and nothing on standard error")


main()
