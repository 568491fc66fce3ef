#!/usr/bin/python3
# The program in a real browser: Debian's Chromium, headless, on the page of dist/web/ served on
# 127.0.0.1. A whole test by clicks and one by keys to each band's result box, at the band's two
# edges; the signs window, About, Salir and Cerrar, and the page's line after the end; every
# window compared with the desktop build's at 1x; what a screen reader is given; and no error in
# the console. Run by tools/web.sh --test:
#   test_web.py --page dist/web --desktop DIR_OF_webreference --shots DIR
import argparse
import json
import os
import sys
import time
import traceback

from PIL import Image, ImageChops  # Debian: python3-pil

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from browser import Browser, PageServer  # noqa: E402

# The layout's names of the page buttons (ui/objectnames.hpp).
NEXT = {1: "Command1", 2: "Command2"}
RESULT, LEAVE = "Command1", "Command2"
MENU = {"test": "mnuTest", "stress": "mnuStressInfo", "signs": "mnuSStress", "about": "mnuAcerca",
        "close": "mnuCerrar"}
ENDED = "El cuestionario se ha cerrado"

# The windows on the page, front last: each one's title, its client area (the canvas Qt draws
# it in) in page coordinates, and whether a modal box blocks it.
WINDOWS_JS = """(() => {
  const host = [...document.querySelectorAll('#screen *')].find(e => e.shadowRoot);
  if (!host) return [];
  return [...host.shadowRoot.querySelectorAll('.qt-window')]
    .filter(w => w.style.display !== 'none' && w.getBoundingClientRect().width > 0)
    .map(w => {
      const c = w.querySelector('canvas').getBoundingClientRect();
      const title = w.querySelector('.window-name');
      const frame = w.getBoundingClientRect();
      return {title: title ? title.textContent : null, x: c.x, y: c.y, w: c.width, h: c.height,
              frame: [frame.x, frame.y, frame.width, frame.height],
              z: Number(getComputedStyle(w).zIndex) || 0,
              blocked: w.classList.contains('blocked'),
              hasClose: !!w.querySelector('.title-bar .close, .title-bar [class*=close]')};
    }).sort((a, b) => a.z - b.z);
})()"""


class Failure(AssertionError):
    pass


def check(condition, what):
    if not condition:
        raise Failure(what)


class Session:
    """The program's page in one Chromium, with the desktop's description of its windows."""

    def __init__(self, url, reference, a11y=False):
        self.reference = reference
        self.browser = Browser(1280, 1024)
        self.browser.open(url)
        self.wait_window(reference["windows"]["Form1"]["title"], what="the main window")
        if a11y:
            self.browser.evaluate("""(() => {
              const host = [...document.querySelectorAll('#screen *')].find(e => e.shadowRoot);
              const b = [...host.shadowRoot.querySelectorAll('button')]
                .find(b => b.innerText === 'Enable Screen Reader');
              b.click(); return true; })()""")

    def windows(self):
        return self.browser.evaluate(WINDOWS_JS)

    def window(self, title):
        found = [w for w in self.windows() if w["title"] == title]
        return found[-1] if found else None

    def wait_window(self, title, gone=False, what=None, timeout=30):
        deadline = time.monotonic() + timeout
        while True:
            w = self.window(title)
            if (w is None) == gone:
                # (one more frame, so that what was drawn is on screen)
                self.browser.pump(0.1)
                return w
            if time.monotonic() > deadline:
                raise Failure(f"waited {timeout} s for {what or title} to {'go' if gone else 'open'}")
            self.browser.pump(0.05)

    def front(self):
        ws = self.windows()
        return ws[-1] if ws else None

    def form(self, name):
        form = dict(self.reference["windows"][name])
        # An empty title reaches the platform as a blank (SignsWindow::showEvent).
        form["title"] = form["title"] or " "
        return form

    def click_control(self, form, control):
        description = self.form(form)
        w = self.wait_window(description["title"])
        x, y, width, height = description["controls"][control]
        self.browser.click(w["x"] + x + width / 2, w["y"] + y + height / 2)
        self.browser.pump(0.02)

    def click_in(self, w, rect):
        x, y, width, height = rect
        self.browser.click(w["x"] + x + width / 2, w["y"] + y + height / 2)
        self.browser.pump(0.02)

    def shot(self, w, file):
        """The client area of window w, as drawn in the page."""
        whole = file + ".page.png"
        self.browser.screenshot(whole)
        with Image.open(whole) as page:
            page.crop((round(w["x"]), round(w["y"]), round(w["x"] + w["w"]),
                       round(w["y"] + w["h"]))).convert("RGB").save(file)
        os.remove(whole)
        return file

    def close(self):
        errors = self.browser.errors()
        self.browser.close()
        return errors


def page_items(reference, form):
    controls = reference["windows"][form]["controls"]
    return sorted({int(name[6:].split("_")[0]) for name in controls if name.startswith("Option")})


def pages(reference):
    return [(page, f"Form{page + 1}") for page in (1, 2, 3)]


def answer_by_clicks(s, positions, answered=None):
    """Realizar Test, every item answered by a click, page after page; answered(page, form) is
    called as each page is answered, while it is in front."""
    s.click_control("Form1", MENU["test"])
    for page, form in pages(s.reference):
        s.wait_window(s.form(form)["title"], what=f"page {page}")
        for item in page_items(s.reference, form):
            if positions[item - 1]:
                s.click_control(form, f"Option{item}_{positions[item - 1] - 1}")
        if answered is not None:
            answered(page, form)
        if page in NEXT:
            s.click_control(form, NEXT[page])


def answer_by_keys(s, positions):
    """Alt+R, then on each page Tab from row to row, Space for position 1 and the right arrow to
    the position; Enter on the page's button."""
    s.browser.key("r", alt=True)
    for page, form in pages(s.reference):
        s.wait_window(s.form(form)["title"], what=f"page {page}")
        items = page_items(s.reference, form)
        # The focus is on the first row of page 1, on the button of pages 2 and 3 (Resultados,
        # then Salir, on page 3).
        tabs_to_rows = {1: 0, 2: 1, 3: 2}[page]
        for _ in range(tabs_to_rows):
            s.browser.key("Tab")
        for i, item in enumerate(items):
            if i > 0:
                s.browser.key("Tab")
            s.browser.key(" ")
            for _ in range(positions[item - 1] - 1):
                s.browser.key("ArrowRight")
        s.browser.key("Tab")  # back to the page's (first) button
        s.browser.pump(0.05)
        if page in NEXT:
            s.browser.key("Enter")


# The most a channel may differ by where both draw the same thing: the browser's raster engine
# blends without the desktop's SIMD code and rounds some blended colours the other way.
ROUNDING = 2


def compare(browser_file, desktop_file, controls, what):
    """The pixels that differ between the browser's and the desktop's picture of a window: by
    rounding alone, or by more, each of these counted in the smallest named control it lies in.
    The sizes must agree, and nothing may differ by more than rounding outside every named
    control. Returns the report's lines and the counts by control."""
    with Image.open(browser_file) as a, Image.open(desktop_file) as b:
        a, b = a.convert("RGB"), b.convert("RGB")
        check(a.size == b.size, f"{what}: {a.size} in the browser, {b.size} on the desktop")
        channels = ImageChops.difference(a, b).split()
        largest = ImageChops.lighter(ImageChops.lighter(channels[0], channels[1]), channels[2])
        largest.point(lambda v: 255 if v > ROUNDING else (96 if v else 0)).save(
            browser_file.replace(".png", ".diff.png"))
        rounding = 0
        counts = {}
        data = largest.load()
        width, height = a.size
        rects = sorted(controls.items(), key=lambda kv: kv[1][2] * kv[1][3])
        for y in range(height):
            for x in range(width):
                v = data[x, y]
                if not v:
                    continue
                if v <= ROUNDING:
                    rounding += 1
                    continue
                name = next((n for n, (cx, cy, cw, ch) in rects
                             if cx <= x < cx + cw and cy <= y < cy + ch), "(window)")
                counts[name] = counts.get(name, 0) + 1
    lines = [f"{what}: {sum(counts.values())} of {width * height} pixels differ, "
             f"and {rounding} more by rounding alone"]
    lines += [f"    {name}: {n}" for name, n in sorted(counts.items(), key=lambda kv: -kv[1])]
    check("(window)" not in counts,
          f"{what}: {counts.get('(window)')} pixels differ outside every named control")
    # What carries no text is drawn the same: the options, the pictures, the box's icon.
    drawn = {n: c for n, c in counts.items() if n.startswith(("Option", "Picture", "qt_msgboxex_icon"))}
    check(not drawn, f"{what}: differences in what carries no text: {drawn}")
    return lines, counts


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True)
    parser.add_argument("--desktop", required=True)
    parser.add_argument("--shots", required=True)
    args = parser.parse_args()
    os.makedirs(args.shots, exist_ok=True)
    with open(os.path.join(args.desktop, "controls.json")) as f:
        reference = json.load(f)
    server = PageServer(args.page)
    report = []
    failures = []

    def run(name, body, **options):
        started = time.monotonic()
        session = None
        try:
            session = Session(server.url, reference, **options)
            body(session)
            errors = session.close()
            session = None
            check(not errors, f"the console said: {errors}")
            print(f"PASS   {name} ({time.monotonic() - started:.1f} s)", flush=True)
        except Exception as e:  # noqa: BLE001 (every failure is reported, then the next case runs)
            failures.append(name)
            print(f"FAIL!  {name}: {e}", flush=True)
            if not isinstance(e, Failure):
                traceback.print_exc()
            if session is not None:
                try:
                    session.browser.screenshot(os.path.join(args.shots, f"failed-{name}.png"))
                    print("       console:", *session.browser.console(), sep="\n         ")
                finally:
                    session.close()

    def result_box(s, band, how):
        box = s.wait_window(band["title"], what="the result box")
        check(s.window(s.form("Form4")["title"])["blocked"], "page 3 is not blocked by the box")
        shot = s.shot(box, os.path.join(args.shots, f"{how}-{band['file']}"))
        lines, counts = compare(shot, os.path.join(args.desktop, band["file"]), band["controls"],
                                f"{how}, total {band['total']}")
        report.extend(lines)
        return box

    def band_by_clicks(band):
        def body(s):
            answer_by_clicks(s, band["positions"])
            s.click_control("Form4", RESULT)
            box = result_box(s, band, "clicks")
            s.click_in(box, band["controls"]["ok"])
            s.wait_window(band["title"], gone=True, what="the result box")
            # Salir: the pages go, the main window comes back; its Cerrar ends the program.
            s.click_control("Form4", LEAVE)
            for _, form in pages(reference):
                s.wait_window(s.form(form)["title"], gone=True)
            s.click_control("Form1", MENU["close"])
            s.browser.wait_for(f"document.getElementById('line').textContent.includes({ENDED!r})",
                               what="the line after the end")
        return body

    def band_by_keys(band):
        def body(s):
            answer_by_keys(s, band["positions"])
            s.browser.key("Enter")  # Resultados
            result_box(s, band, "keys")
            s.browser.key("Enter")  # OK
            s.wait_window(band["title"], gone=True, what="the result box")
            s.browser.key("Tab")  # Salir
            s.browser.key("Enter")
            for _, form in pages(reference):
                s.wait_window(s.form(form)["title"], gone=True)
            s.browser.key("c", alt=True)  # Cerrar
            s.browser.wait_for(f"document.getElementById('line').textContent.includes({ENDED!r})",
                               what="the line after the end")
        return body

    bands = reference["bands"]
    for i, band in enumerate(bands):
        how = "clicks" if i % 2 == 0 else "keys"
        run(f"{how}-{band['total']}", (band_by_clicks if how == "clicks" else band_by_keys)(band))

    def every_window(s):
        """Each window as the desktop draws it: the main window centred in the page, the boxes
        over their window."""
        main = s.window(s.form("Form1")["title"])
        viewport = s.browser.evaluate("[innerWidth, innerHeight]")
        frame = main["frame"]
        centre = (frame[0] + frame[2] / 2, frame[1] + frame[3] / 2)
        check(abs(centre[0] - viewport[0] / 2) <= 1 and abs(centre[1] - viewport[1] / 2) <= 1,
              f"the main window's frame {frame} is not centred in {viewport}")
        shots = []
        shots.append(("main", s.shot(main, os.path.join(args.shots, "main.png")), "Form1"))
        s.click_control("Form1", MENU["about"])
        about = s.wait_window(reference["about"]["title"], what="About")
        check(s.window(main["title"])["blocked"], "the main window is not blocked by About")
        # As on the desktop (desktop_test): the box covers its window's middle.
        fx, fy, fw, fh = about["frame"]
        mx, my = main["frame"][0] + main["frame"][2] / 2, main["frame"][1] + main["frame"][3] / 2
        check(fx <= mx <= fx + fw and fy <= my <= fy + fh, "About is not over the main window")
        shots.append(("about", s.shot(about, os.path.join(args.shots, "about.png")), None))
        s.click_in(about, reference["about"]["controls"]["ok"])
        s.wait_window(about["title"], gone=True, what="About")
        # El stress > Posibles señales de stress: the menu drops down, its entry opens the window.
        s.click_control("Form1", MENU["stress"])
        s.browser.pump(0.3)
        menu = s.front()
        check(menu["title"] != main["title"], "the menu did not drop down")
        s.click_in(menu, reference["menus"][MENU["stress"]][MENU["signs"]])
        signs = s.wait_window(s.form("Form5")["title"], what="the signs window")
        shots.append(("signs", s.shot(signs, os.path.join(args.shots, "signs.png")), "Form5"))
        s.click_control("Form5", "Command1")
        s.wait_window(s.form("Form5")["title"], gone=True, what="the signs window")
        def page_shot(page, form):
            w = s.window(s.form(form)["title"])
            shots.append((f"page{page}", s.shot(w, os.path.join(args.shots, f"page{page}.png")), form))
        answer_by_clicks(s, reference["answers"], page_shot)
        s.click_control("Form4", RESULT)
        box = s.front()
        shots.append(("result", s.shot(box, os.path.join(args.shots, "result.png")), None))
        s.click_in(box, reference["result"]["controls"]["ok"])
        for name, shot, form in shots:
            controls = s.form(form)["controls"] if form else reference[name]["controls"]
            lines, _ = compare(shot, os.path.join(args.desktop, f"{name}.png"), controls, name)
            report.extend(lines)

    run("every-window", every_window)

    def close_boxes(s):
        """A window's close box closes it, as on the desktop: the signs window's, then the main
        window's, which ends the program."""
        s.browser.key("e", alt=True)
        s.browser.key("Enter")
        signs = s.wait_window(s.form("Form5")["title"], what="the signs window (Alt+E, Enter)")
        frame = signs["frame"]
        close = s.browser.evaluate("""(() => {
          const host = [...document.querySelectorAll('#screen *')].find(e => e.shadowRoot);
          const w = [...host.shadowRoot.querySelectorAll('.qt-window')]
            .find(w => w.querySelector('.window-name')?.textContent === %s);
          const b = w.querySelector('.title-bar .image-button:last-child').getBoundingClientRect();
          return [b.x + b.width / 2, b.y + b.height / 2]; })()""" % json.dumps(signs["title"]))
        check(frame[0] <= close[0] <= frame[0] + frame[2], "no close box on the signs window")
        s.browser.click(*close)
        s.wait_window(s.form("Form5")["title"], gone=True, what="the signs window (close box)")

    run("close-box", close_boxes)

    def screen_reader(s):
        """What Qt gives a screen reader in the browser, once its hidden «Enable Screen Reader»
        button is pressed: its HTML copy of the accessibility tree, as Chromium hands it on."""
        def tree():
            s.browser.pump(0.5)
            nodes = s.browser.call("Accessibility.getFullAXTree")["nodes"]
            return [(n.get("role", {}).get("value"), n.get("name", {}).get("value") or "")
                    for n in nodes if n.get("role", {}).get("value")
                    not in ("InlineTextBox", "StaticText", "none", "generic")]

        main = tree()
        report.append("screen reader, main window: " + "; ".join(f"{r} «{n}»" for r, n in main))
        for entry in ("Realizar Test", "El stress", "Acerca de...", "Cerrar"):
            check(("menuitem", entry) in main, f"no menu entry «{entry}» for a screen reader: {main}")
        s.click_control("Form1", MENU["test"])
        s.wait_window(s.form("Form2")["title"], what="page 1")
        page = tree()
        roles = {}
        for r, n in page:
            key = f"{r} ({'named' if n else 'unnamed'})"
            roles[key] = roles.get(key, 0) + 1
        report.append("screen reader, page 1: " + ", ".join(f"{n} {r}" for r, n in sorted(roles.items())))
        # What Qt 6.8 hands on: an option button for every position of the five rows, and the
        # page's button by its text (not yet the options' names: see docs/web.md).
        radios = [n for r, n in page if r == "radio"]
        check(len(radios) == 5 * 7, f"{len(radios)} option buttons for a screen reader on page 1")
        check(("button", "Ir a página 2") in page, f"no button «Ir a página 2» on page 1: {page}")

    run("screen-reader", screen_reader, a11y=True)

    server.close()
    with open(os.path.join(args.shots, "report.txt"), "w") as f:
        f.write("\n".join(report) + "\n")
    print("\n".join(report))
    if failures:
        print(f"{len(failures)} failed: {' '.join(failures)}")
        return 1
    print("all passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
