# Debian's Chromium, headless, driven over its DevTools protocol, and a small web server on
# 127.0.0.1 for the page: what the browser tests and the benchmark share. Chromium runs with a new
# empty profile and nothing that calls the network.
import base64
import gzip
import http.server
import json
import os
import re
import shutil
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket  # Debian: python3-websocket

CHROMIUM = "/usr/bin/chromium"
CHROMIUM_FLAGS = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--force-device-scale-factor=1", "--hide-scrollbars", "--mute-audio",
]


class PageServer:
    """Serves a folder on 127.0.0.1 (a free port unless one is named), each file compressed
    with gzip for a browser that accepts it, as a web server configured for the page does."""

    TYPES = {".html": "text/html; charset=utf-8", ".js": "text/javascript", ".wasm": "application/wasm",
             ".png": "image/png", ".txt": "text/plain; charset=utf-8"}

    def __init__(self, folder, port=0):
        self.folder = os.path.realpath(folder)
        compressed = {}
        server = self

        class Handler(http.server.BaseHTTPRequestHandler):
            def do_GET(self):
                path = self.path.split("?", 1)[0]
                if path.endswith("/"):
                    path += "index.html"
                file = os.path.realpath(os.path.join(server.folder, path.lstrip("/")))
                if not file.startswith(server.folder + os.sep) or not os.path.isfile(file):
                    self.send_error(404)
                    return
                with open(file, "rb") as f:
                    body = f.read()
                gzipped = "gzip" in self.headers.get("Accept-Encoding", "")
                if gzipped:
                    if file not in compressed:
                        compressed[file] = gzip.compress(body, 9, mtime=0)
                    body = compressed[file]
                self.send_response(200)
                self.send_header("Content-Type", PageServer.TYPES.get(os.path.splitext(file)[1],
                                                                      "application/octet-stream"))
                if gzipped:
                    self.send_header("Content-Encoding", "gzip")
                self.send_header("Content-Length", str(len(body)))
                self.send_header("Cache-Control", "no-store")
                self.end_headers()
                self.wfile.write(body)

            def log_message(self, *args):
                pass

        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """One Chromium and one page of it, at 1x in a viewport of the given size."""

    def __init__(self, width=1280, height=1024):
        self.profile = tempfile.mkdtemp(prefix="velquira-chromium.")
        flags = CHROMIUM_FLAGS + [f"--user-data-dir={self.profile}", "--remote-debugging-port=0",
                                  f"--window-size={width},{height}"]
        # (Chromium's sandbox refuses to run as root)
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.process = subprocess.Popen([CHROMIUM, *flags, "about:blank"], stdin=subprocess.DEVNULL,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        port = None
        deadline = time.monotonic() + 60
        while port is None and time.monotonic() < deadline:
            line = self.process.stderr.readline()
            if not line and self.process.poll() is not None:
                raise RuntimeError("chromium ended before it listened")
            match = re.search(r"DevTools listening on ws://127\.0\.0\.1:(\d+)/", line)
            if match:
                port = int(match.group(1))
        if port is None:
            raise RuntimeError("chromium never said where it listens")
        # (what Chromium says on its standard error from now on is not read: drained)
        threading.Thread(target=lambda: shutil.copyfileobj(self.process.stderr, open(os.devnull, "w")),
                         daemon=True).start()
        with urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list") as answer:
            targets = json.load(answer)
        page = next(t for t in targets if t["type"] == "page")
        self.socket = websocket.create_connection(page["webSocketDebuggerUrl"], timeout=60,
                                                  suppress_origin=True)
        self.next_id = 0
        self.events = []
        self.lock = threading.Lock()
        for domain in ("Page", "Runtime", "Log", "Network"):
            self.call(f"{domain}.enable")
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=1, mobile=False)

    def call(self, method, **params):
        self.next_id += 1
        ident = self.next_id
        self.socket.send(json.dumps({"id": ident, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == ident:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self.events.append(message)

    def pump(self, seconds):
        """Reads what the browser says for a while."""
        deadline = time.monotonic() + seconds
        while time.monotonic() < deadline:
            self.socket.settimeout(max(0.01, deadline - time.monotonic()))
            try:
                message = json.loads(self.socket.recv())
            except websocket.WebSocketTimeoutException:
                break
            finally:
                self.socket.settimeout(60)
            if "method" in message:
                self.events.append(message)

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True,
                           awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def wait_for(self, expression, timeout=60, what=None):
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"waited {timeout} s for {what or expression}")
            self.pump(0.05)

    def open(self, url):
        self.call("Page.navigate", url=url)

    # Input, as a person gives it: the pointer moves, presses and lets go; a key goes down and up.
    def click(self, x, y):
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", buttons=1,
                      clickCount=1)

    KEYS = {"Tab": 9, "Enter": 13, "Escape": 27, " ": 32, "ArrowLeft": 37, "ArrowUp": 38,
            "ArrowRight": 39, "ArrowDown": 40, "F10": 121, "Alt": 18}
    CODES = {" ": "Space", "Alt": "AltLeft"}

    def key(self, key, alt=False, shift=False):
        modifiers = (1 if alt else 0) | (8 if shift else 0)
        if len(key) == 1 and key != " ":
            code, number, text = f"Key{key.upper()}", ord(key.upper()), key
        else:
            code, number = self.CODES.get(key, key), self.KEYS[key]
            text = {"Enter": "\r", " ": " "}.get(key, "")
        if alt:
            text = ""
        common = dict(key=key, code=code, windowsVirtualKeyCode=number, nativeVirtualKeyCode=number,
                      modifiers=modifiers)
        self.call("Input.dispatchKeyEvent", type="keyDown" if text else "rawKeyDown", text=text,
                  **common)
        self.call("Input.dispatchKeyEvent", type="keyUp", **common)

    def screenshot(self, file):
        data = self.call("Page.captureScreenshot", format="png")["data"]
        with open(file, "wb") as f:
            f.write(base64.b64decode(data))

    def errors(self):
        """What the console and the page said as errors, and what they threw."""
        said = []
        for event in self.events:
            method, params = event["method"], event.get("params", {})
            if method == "Runtime.consoleAPICalled" and params.get("type") in ("error", "assert"):
                said.append(" ".join(str(a.get("value", a.get("description", ""))) for a in params["args"]))
            elif method == "Runtime.exceptionThrown":
                said.append(params["exceptionDetails"].get("exception", {}).get("description", "exception"))
            elif method == "Log.entryAdded" and params["entry"]["level"] == "error":
                said.append(params["entry"]["text"])
        return said

    def console(self):
        return [" ".join(str(a.get("value", a.get("description", ""))) for a in e["params"]["args"])
                for e in self.events if e["method"] == "Runtime.consoleAPICalled"]

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            # (Chromium's helper processes may still write in the profile as they end)
            for _ in range(50):
                shutil.rmtree(self.profile, ignore_errors=True)
                if not os.path.exists(self.profile):
                    break
                time.sleep(0.1)

