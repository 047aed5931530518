"""Headless chromium driven over its DevTools protocol, with python3's
standard library only: a local static server for the page (python's, or
nginx serving it from a sub-path as a web host would), the browser
started with its software WebGL, one page target spoken to over a WebSocket
(RFC 6455, client side), and what the page's console reported as an error
(WebGL's complaints about a call included)."""

import base64
import functools
import http.server
import json
import os
import re
import shutil
import socket
import struct
import subprocess
import tempfile
import threading
import time
import urllib.request

CHROMIUM_FLAGS = [
    "--headless=new",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--autoplay-policy=no-user-gesture-required",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-gpu-sandbox",
    "--window-size=1024,768",
]


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(
        http.server.SimpleHTTPRequestHandler.extensions_map,
        **{".wasm": "application/wasm", ".js": "text/javascript"})

    def log_message(self, *args):
        pass


class PageServer:
    """Serves a folder on 127.0.0.1, on a free port, from a thread."""

    def __init__(self, folder):
        handler = functools.partial(QuietHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.server.serve_forever,
                                       daemon=True)

    def __enter__(self):
        self.thread.start()
        return self

    def __exit__(self, *exc):
        self.server.shutdown()
        self.server.server_close()

    def url(self, path):
        return "http://127.0.0.1:%d/%s" % (self.server.server_address[1], path)


NGINX_CONFIG = """
daemon off;
master_process off;
pid %(work)s/nginx.pid;
error_log stderr;
events {}
http {
  include /etc/nginx/mime.types;
  default_type application/octet-stream;
  access_log off;
  client_body_temp_path %(work)s/body;
  proxy_temp_path %(work)s/proxy;
  fastcgi_temp_path %(work)s/fastcgi;
  uwsgi_temp_path %(work)s/uwsgi;
  scgi_temp_path %(work)s/scgi;
  server {
    listen 127.0.0.1:%(port)d;
    location %(sub_path)s {
      alias %(page)s/;
    }
  }
}
"""


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class NginxSite:
    """nginx in the foreground serving `folder` at `sub_path` on 127.0.0.1,
    with its own types table (/etc/nginx/mime.types)."""

    def __init__(self, folder, sub_path):
        self.sub_path = sub_path
        self.work = tempfile.mkdtemp(prefix="show-nginx-")
        self.port = free_port()
        config = os.path.join(self.work, "nginx.conf")
        with open(config, "w") as out:
            out.write(NGINX_CONFIG % {"work": self.work, "port": self.port,
                                      "sub_path": sub_path,
                                      "page": os.path.abspath(folder)})
        self.process = subprocess.Popen(
            [shutil.which("nginx") or "/usr/sbin/nginx", "-e", "stderr",
             "-p", self.work, "-c", config], stderr=subprocess.PIPE)
        deadline = time.monotonic() + 10
        while True:
            try:
                socket.create_connection(("127.0.0.1", self.port)).close()
                return
            except OSError:
                if self.process.poll() is not None or time.monotonic() > deadline:
                    self.close()
                    raise RuntimeError("nginx did not start: " +
                                       self.process.stderr.read().decode())
                time.sleep(0.05)

    def url(self, path=""):
        return "http://127.0.0.1:%d%s%s" % (self.port, self.sub_path, path)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait(timeout=10)
        self.process.stderr.close()
        shutil.rmtree(self.work, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


class WebSocket:
    """A client connection: text messages out (masked), messages in."""

    def __init__(self, url):
        match = re.match(r"ws://([^:/]+):(\d+)(/.*)", url)
        host, port, path = match.group(1), int(match.group(2)), match.group(3)
        self.sock = socket.create_connection((host, port))
        key = base64.b64encode(os.urandom(16)).decode()
        self.sock.sendall((
            "GET %s HTTP/1.1\r\nHost: %s:%d\r\nUpgrade: websocket\r\n"
            "Connection: Upgrade\r\nSec-WebSocket-Key: %s\r\n"
            "Sec-WebSocket-Version: 13\r\n\r\n" % (path, host, port, key)
        ).encode())
        response = b""
        while b"\r\n\r\n" not in response:
            chunk = self.sock.recv(4096)
            if not chunk:
                raise ConnectionError("no WebSocket handshake")
            response += chunk
        head, self.pending = response.split(b"\r\n\r\n", 1)
        if b" 101 " not in head.split(b"\r\n")[0]:
            raise ConnectionError(head.decode(errors="replace"))

    def send(self, text):
        payload = text.encode()
        header = bytes([0x81])
        if len(payload) < 126:
            header += bytes([0x80 | len(payload)])
        elif len(payload) < 1 << 16:
            header += bytes([0x80 | 126]) + struct.pack("!H", len(payload))
        else:
            header += bytes([0x80 | 127]) + struct.pack("!Q", len(payload))
        mask = os.urandom(4)
        masked = bytes(b ^ mask[i % 4] for i, b in enumerate(payload))
        self.sock.sendall(header + mask + masked)

    def _read(self, count):
        while len(self.pending) < count:
            chunk = self.sock.recv(max(65536, count - len(self.pending)))
            if not chunk:
                raise ConnectionError("the browser closed the connection")
            self.pending += chunk
        data, self.pending = self.pending[:count], self.pending[count:]
        return data

    def receive(self):
        """The next whole message, as text."""
        message = b""
        while True:
            first, second = self._read(2)
            length = second & 0x7F
            if length == 126:
                length = struct.unpack("!H", self._read(2))[0]
            elif length == 127:
                length = struct.unpack("!Q", self._read(8))[0]
            payload = self._read(length)
            opcode = first & 0x0F
            if opcode == 0x8:
                raise ConnectionError("the browser closed the connection")
            if opcode in (0x9, 0xA):  # ping, pong
                continue
            message += payload
            if first & 0x80:
                return message.decode()

    def close(self):
        self.sock.close()


class Chromium:
    """One headless browser with one page; commands wait for their answer,
    events are kept (console errors in `errors`)."""

    def __init__(self, executable=None):
        self.executable = executable or shutil.which("chromium")
        self.profile = tempfile.mkdtemp(prefix="show-chromium-")
        flags = CHROMIUM_FLAGS + ["--remote-debugging-port=0",
                                  "--user-data-dir=" + self.profile]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.process = subprocess.Popen(
            [self.executable] + flags + ["about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port = self._devtools_port()
        self.port = port
        targets = json.load(urllib.request.urlopen(
            "http://127.0.0.1:%d/json/list" % port))
        page = next(t for t in targets if t["type"] == "page")
        self.socket = WebSocket(page["webSocketDebuggerUrl"])
        self.next_id = 0
        self.events = []
        self.errors = []
        for domain in ("Runtime", "Log", "Page"):
            self.call(domain + ".enable")

    def _devtools_port(self):
        marker = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.monotonic() + 30
        while time.monotonic() < deadline:
            if self.process.poll() is not None:
                raise RuntimeError("chromium ended at start")
            try:
                with open(marker) as lines:
                    return int(lines.readline())
            except (OSError, ValueError):
                time.sleep(0.05)
        raise TimeoutError("chromium opened no DevTools port")

    def _note(self, event):
        method, params = event["method"], event.get("params", {})
        self.events.append(event)
        if method == "Runtime.consoleAPICalled" and params["type"] == "error":
            self.errors.append(" ".join(
                str(a.get("value", a.get("description", "")))
                for a in params["args"]))
        elif method == "Runtime.exceptionThrown":
            details = params["exceptionDetails"]
            self.errors.append(details.get("exception", {}).get(
                "description", details.get("text", "")))
        elif method == "Log.entryAdded":
            # WebGL reports a call it refuses as a warning of the renderer.
            entry = params["entry"]
            if entry["level"] == "error" or entry["source"] == "rendering":
                self.errors.append(entry["text"])

    def call(self, method, **params):
        self.next_id += 1
        wanted = self.next_id
        self.socket.send(json.dumps(
            {"id": wanted, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.receive())
            if "method" in message:
                self._note(message)
            elif message.get("id") == wanted:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})

    def evaluate(self, expression):
        """The expression's value in the page (promises are awaited)."""
        result = self.call("Runtime.evaluate", expression=expression,
                           returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError(result["exceptionDetails"].get("text"))
        return result["result"].get("value")

    def navigate(self, url):
        self.call("Page.navigate", url=url)

    def wait_for(self, expression, timeout, poll=0.1):
        """Waits until the expression is true in the page; its value."""
        deadline = time.monotonic() + timeout
        while True:
            value = self.evaluate(expression)
            if value:
                return value
            if time.monotonic() > deadline:
                raise TimeoutError("waited %g s for %s" % (timeout, expression))
            time.sleep(poll)

    def click(self, selector):
        """A real mouse click in the middle of the element."""
        box = self.evaluate(
            "(() => { const r = document.querySelector(%s)"
            ".getBoundingClientRect(); return [r.x + r.width / 2,"
            " r.y + r.height / 2]; })()" % json.dumps(selector))
        for kind in ("mousePressed", "mouseReleased"):
            self.call("Input.dispatchMouseEvent", type=kind, x=box[0],
                      y=box[1], button="left", clickCount=1)

    def press(self, key, code, key_code):
        for kind in ("rawKeyDown", "keyUp"):
            self.call("Input.dispatchKeyEvent", type=kind, key=key, code=code,
                      windowsVirtualKeyCode=key_code)

    def process_id(self):
        """The browser's process id (its renderers are its children)."""
        return self.process.pid

    def close(self):
        try:
            self.socket.close()
        finally:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
            shutil.rmtree(self.profile, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def emulate_phone(self, width, height):
        """A phone's screen of `width` x `height` CSS pixels, touch only
        (the page's viewport is laid out as a phone's browser lays it)."""
        landscape = width > height
        self.call("Emulation.setDeviceMetricsOverride", width=width,
                  height=height, deviceScaleFactor=1, mobile=True,
                  screenOrientation={
                      "type": "landscapePrimary" if landscape
                              else "portraitPrimary",
                      "angle": 90 if landscape else 0})
        self.call("Emulation.setTouchEmulationEnabled", enabled=True,
                  maxTouchPoints=5)

    def box(self, selector):
        """The element's box in CSS pixels: x, y, width, height."""
        return self.evaluate(
            "(() => { const r = document.querySelector(%s)"
            ".getBoundingClientRect(); return [r.x, r.y, r.width, r.height];"
            " })()" % json.dumps(selector))

    def touch(self, kind, x=None, y=None):
        """One finger's touch event: touchStart and touchMove at (x, y),
        touchEnd where it was."""
        points = [] if kind == "touchEnd" else [{"x": x, "y": y}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, selector):
        """A finger's tap in the middle of the element."""
        x, y, width, height = self.box(selector)
        self.touch("touchStart", x + width / 2, y + height / 2)
        self.touch("touchEnd")

    def type_key(self, key, code, key_code, text):
        """A key that types `text`, as Enter and Space do on a button (press
        sends the key alone)."""
        self.call("Input.dispatchKeyEvent", type="keyDown", key=key, code=code,
                  windowsVirtualKeyCode=key_code, text=text)
        self.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code,
                  windowsVirtualKeyCode=key_code)
