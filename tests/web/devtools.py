"""Headless chromium driven over its DevTools protocol, with python3's
standard library only: a local static server for the page (python's,
answering range requests and failing on request as a host or a link may;
or nginx serving it from a sub-path as a web host would), the browser
started with its software WebGL and its default autoplay rule, one page
target spoken to over a WebSocket (RFC 6455, client side), its network
throttled on request, and what the page's console reported as an error
(WebGL's complaints about a call included)."""

import base64
import functools
import http.server
import json
import os
import posixpath
import re
import shutil
import socket
import struct
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import urllib.request

CHROMIUM_FLAGS = [
    "--headless=new",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-gpu-sandbox",
    "--window-size=1024,768",
]


# The page's own server (scripts/page_server.py): files typed by name and
# answered in ranges, as the web host of the README would.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)),
                                "..", "..", "scripts"))
from page_server import RangeHandler  # noqa: E402


class Fault:
    """What the next request for a file meets: it waits until `gate` is set
    (if given), then is answered with 404 (`missing`), or with its headers
    and half its bytes before the connection closes (`cut`), or as usual
    (None)."""

    def __init__(self, kind=None, gate=None):
        self.kind = kind
        self.gate = gate


class PageHandler(RangeHandler):
    """The page's server, failing on request as a host or a link may."""

    def do_GET(self):
        name = posixpath.basename(urllib.parse.urlsplit(self.path).path)
        fault = self.server.take_fault(name)
        if fault and fault.gate:
            fault.gate.wait()
        if fault and fault.kind == "missing":
            self.send_error(404)
            return
        path = self.translate_path(self.path)
        if not fault or fault.kind != "cut" or not os.path.isfile(path):
            super().do_GET()
            return
        with open(path, "rb") as source:
            body = source.read()
        self.send_file(200, self.guess_type(path), len(body),
                       body[:len(body) // 2])
        self.connection.shutdown(socket.SHUT_RDWR)
        self.close_connection = True


class PageServer:
    """Serves a folder on 127.0.0.1, on a free port, from a thread; `fault`
    arms a Fault for the next request of a file (by its name)."""

    def __init__(self, folder):
        handler = functools.partial(PageHandler, directory=folder)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.server.daemon_threads = True
        self.faults = {}
        self.lock = threading.Lock()
        self.server.take_fault = self._take_fault
        self.thread = threading.Thread(target=self.server.serve_forever,
                                       daemon=True)

    def fault(self, name, kind=None, gate=None):
        with self.lock:
            self.faults.setdefault(name, []).append(Fault(kind, gate))

    def _take_fault(self, name):
        with self.lock:
            waiting = self.faults.get(name)
            return waiting.pop(0) if waiting else None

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
    """One headless browser with one page, started with CHROMIUM_FLAGS and
    `flags`; commands wait for their answer, events are kept (console errors
    in `errors`)."""

    def __init__(self, executable=None, flags=()):
        self.executable = executable or shutil.which("chromium")
        self.profile = tempfile.mkdtemp(prefix="show-chromium-")
        flags = CHROMIUM_FLAGS + list(flags) + [
            "--remote-debugging-port=0", "--user-data-dir=" + self.profile]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.launched = time.monotonic()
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

    def throttle(self, megabits, latency_ms):
        """The network as a link of that speed (both ways) and latency."""
        self.call("Network.enable")
        rate = megabits * 1e6 / 8
        self.call("Network.emulateNetworkConditions", offline=False,
                  latency=latency_ms, downloadThroughput=rate,
                  uploadThroughput=rate)

    def set_hidden(self, hidden):
        """Minimises the browser window (the page is hidden) or brings it
        back."""
        window = self.call("Browser.getWindowForTarget")["windowId"]
        self.call("Browser.setWindowBounds", windowId=window, bounds={
            "windowState": "minimized" if hidden else "normal"})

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

    def cpu_seconds(self, kind=None):
        """The processor time the browser's processes have used: all of
        them, or those of one type (renderer, gpu-process, ...)."""
        parents, used, kinds = {}, {}, {}
        for pid in filter(str.isdigit, os.listdir("/proc")):
            try:
                with open("/proc/%s/stat" % pid) as f:
                    fields = f.read().rsplit(")", 1)[1].split()
                with open("/proc/%s/cmdline" % pid, "rb") as f:
                    # Chromium's children rewrite their command line as one
                    # string.
                    named = re.search(rb"--type=([\w-]+)",
                                      f.read().replace(b"\0", b" "))
            except OSError:
                continue
            parents[int(pid)] = int(fields[1])
            used[int(pid)] = int(fields[11]) + int(fields[12])
            kinds[int(pid)] = named.group(1).decode() if named else "browser"

        def ours(pid):
            while pid in parents and pid != self.process.pid:
                pid = parents[pid]
            return pid == self.process.pid

        ticks = sum(t for pid, t in used.items()
                    if ours(pid) and kind in (None, kinds[pid]))
        return ticks / os.sysconf("SC_CLK_TCK")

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
