"""A static file server for the page's folder on 127.0.0.1, as a web host
serves it: files typed by their name (`.wasm` as application/wasm) and
answered whole or, for a `Range: bytes=...` request, in the one range asked
for, which the browser's audio element needs to seek in the streamed music.
python3's own `http.server` answers no ranges.

    python3 scripts/page_server.py FOLDER PORT
"""

import http.server
import functools
import os
import re
import sys

RANGE = re.compile(r"bytes=(\d*)-(\d*)$")


class RangeHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = dict(
        http.server.SimpleHTTPRequestHandler.extensions_map,
        **{".wasm": "application/wasm", ".js": "text/javascript"})

    def log_message(self, *args):
        pass

    def do_GET(self):
        path = self.translate_path(self.path)
        if not os.path.isfile(path):
            super().do_GET()  # folders and what is missing, as python does
            return
        with open(path, "rb") as source:
            body = source.read()
        self.send_body(body, self.guess_type(path))

    def send_body(self, body, kind):
        """The whole file, or the one range asked for (206); 416 for a range
        that starts past the end."""
        match = RANGE.match(self.headers.get("Range", ""))
        if not match or match.groups() == ("", ""):
            self.send_file(200, kind, len(body), body)
            return
        first, last = match.groups()
        if first == "":  # the last `last` bytes
            first, last = max(len(body) - int(last), 0), len(body) - 1
        else:
            first = int(first)
            last = min(int(last), len(body) - 1) if last else len(body) - 1
        if first > last:
            self.send_response(416)
            self.send_header("Content-Range", "bytes */%d" % len(body))
            self.send_header("Content-Length", "0")
            self.end_headers()
            return
        self.send_file(206, kind, last - first + 1, body[first:last + 1],
                       "bytes %d-%d/%d" % (first, last, len(body)))

    def send_file(self, status, kind, length, sent, content_range=None):
        self.send_response(status)
        self.send_header("Content-Type", kind)
        self.send_header("Content-Length", str(length))
        self.send_header("Accept-Ranges", "bytes")
        if content_range:
            self.send_header("Content-Range", content_range)
        self.end_headers()
        try:
            self.wfile.write(sent)
        except (BrokenPipeError, ConnectionResetError):
            pass  # the browser had all it wanted


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: page_server.py FOLDER PORT")
    handler = functools.partial(RangeHandler, directory=sys.argv[1])
    server = http.server.ThreadingHTTPServer(("127.0.0.1", int(sys.argv[2])),
                                             handler)
    server.daemon_threads = True
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass


if __name__ == "__main__":
    main()
