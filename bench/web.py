#!/usr/bin/python3
# The page's size and start in a browser, against a bare Qt window built the same way: the bytes
# transferred (gzip-compressed, as the test server sends them) for the page and everything it
# loads, and the time from opening the page to the first window drawn, in Debian's Chromium,
# headless, with its cache off. Run by tools/web.sh --bench:
#   web.py PROGRAM_PAGE_DIR REFERENCE_PAGE_DIR [--rounds N]
import argparse
import os
import statistics
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests", "web"))
from browser import Browser, PageServer  # noqa: E402

# Notes, in the page, the moment a window's canvas first holds a drawn pixel, on every frame
# from the start (performance.now() counts from the page's navigation).
WATCH = """(() => {
  const look = () => {
    const host = [...document.querySelectorAll('#screen *')].find(e => e.shadowRoot);
    const canvas = host && host.shadowRoot.querySelector('.qt-window canvas');
    if (canvas && canvas.width > 0) {
      const c = canvas.getContext('2d');
      const x = Math.floor(canvas.width / 2), y = Math.floor(canvas.height / 2);
      if (c && c.getImageData(x, y, 1, 1).data[3] !== 0) {
        window.velquiraDrawn = performance.now();
        return;
      }
    }
    requestAnimationFrame(look);
  };
  requestAnimationFrame(look);
})();"""


def load(browser, url):
    """One load of the page: its transferred bytes and the time to the first window drawn."""
    browser.events.clear()
    browser.open(url)
    drawn = browser.wait_for("window.velquiraDrawn", timeout=120, what="the first window drawn")
    browser.pump(0.5)
    sent = sum(e["params"]["encodedDataLength"] for e in browser.events
               if e["method"] == "Network.loadingFinished")
    return sent, drawn


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("program")
    parser.add_argument("reference")
    parser.add_argument("--rounds", type=int, default=15)
    args = parser.parse_args()
    servers = {"program": PageServer(args.program), "reference": PageServer(args.reference)}
    browser = Browser(1280, 1024)
    browser.call("Network.setCacheDisabled", cacheDisabled=True)
    browser.call("Page.addScriptToEvaluateOnNewDocument", source=WATCH)
    results = {name: [] for name in servers}
    try:
        for name, server in servers.items():  # one uncounted load of each
            load(browser, server.url)
        for _ in range(args.rounds):
            for name, server in servers.items():
                results[name].append(load(browser, server.url))
    finally:
        browser.close()
    print(f"{args.rounds} loads of each, in turns, Chromium headless, cache off, 1280x1024 at 1x")
    print(f"{'':12} {'transferred (gzip)':>20} {'to first window drawn (median, p25-p75)':>42}")
    medians = {}
    for name, runs in results.items():
        sizes = sorted({s for s, _ in runs})
        times = sorted(t for _, t in runs)
        q = statistics.quantiles(times, n=4)
        medians[name] = (sizes[-1], statistics.median(times))
        print(f"{name:12} {sizes[-1]:>14,} bytes {medians[name][1]:>20.0f} ms ({q[0]:.0f}-{q[2]:.0f} ms)")
    (ps, pt), (rs, rt) = medians["program"], medians["reference"]
    print(f"{'ratio':12} {ps / rs:>20.3f} {pt / rt:>20.3f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
