"""The built page as a static site: served by nginx (not python's server),
from a sub-path, it must play.

nginx serves the page's folder at /some/folder/ with nothing but its own
types table (/etc/nginx/mime.types, where .wasm is application/wasm). The
page opened at that folder's address plays the show's first two seconds on
the virtual clock; its frame must match the native program's as in
page_test.py, the show must end by itself and the console must stay free of
errors.

Run by CTest in the web build (see CMakeLists.txt here):
    static_host_test.py --page DIR --demo NATIVE_DEMO --data NATIVE_DATA
"""

import argparse
import base64
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest
import urllib.request

from devtools import Chromium
from page_test import frame_difference, frame_name, frames_match

SUB_PATH = "/some/folder/"
FPS = 100
CLOCK = 128
UNTIL = 200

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

OPTIONS = None  # set from the command line


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class NginxSite:
    """nginx in the foreground serving `folder` at SUB_PATH on 127.0.0.1."""

    def __init__(self, folder):
        self.work = tempfile.mkdtemp(prefix="show-nginx-")
        self.port = free_port()
        config = os.path.join(self.work, "nginx.conf")
        with open(config, "w") as out:
            out.write(NGINX_CONFIG % {"work": self.work, "port": self.port,
                                      "sub_path": SUB_PATH,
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
        return "http://127.0.0.1:%d%s%s" % (self.port, SUB_PATH, path)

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


class StaticHost(unittest.TestCase):
    def test_page_plays_from_a_sub_path_of_a_plain_static_server(self):
        native_dir = tempfile.mkdtemp(prefix="show-native-frames-")
        native = subprocess.run(
            [OPTIONS.demo, "--headless", "--fps", str(FPS), "--data",
             OPTIONS.data, "--frames", str(CLOCK), "--out", native_dir,
             "--until", str(UNTIL)], capture_output=True, text=True, check=True)
        with NginxSite(OPTIONS.page) as site, Chromium() as browser:
            with urllib.request.urlopen(site.url("demo.wasm")) as response:
                self.assertEqual(response.headers["Content-Type"],
                                 "application/wasm")
            browser.navigate(site.url("?fps=%d&frames=%d&until=%d&no-vsync" %
                                      (FPS, CLOCK, UNTIL)))
            browser.wait_for(
                "window.showReport && showReport.state === 'asking'", 60)
            browser.click("#no")
            report = browser.wait_for(
                "showReport.state === 'ended' && showReport", 300, poll=1)
            self.assertEqual(report["exitCode"], 0, report["stderr"])
            self.assertEqual("\n".join(report["stdout"]) + "\n", native.stdout)
            name = frame_name(CLOCK)
            self.assertIn(name, report["frames"])
            with open(os.path.join(native_dir, name), "rb") as png:
                native_png = base64.b64encode(png.read()).decode()
            channels = frame_difference(browser, report["frames"][name],
                                        native_png)
            self.assertIsNotNone(channels, "the frames' sizes differ")
            self.assertTrue(frames_match(channels), channels)
            self.assertEqual(browser.errors, [])
        shutil.rmtree(native_dir, ignore_errors=True)


def main():
    global OPTIONS
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, help="the built page")
    parser.add_argument("--demo", required=True, help="the native demo")
    parser.add_argument("--data", required=True, help="its data folder")
    OPTIONS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
