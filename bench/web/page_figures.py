"""The page's figures beside the native program's, on this machine.

Plays the page in headless chromium (software WebGL) from the local server
in build/web and reports: the bytes it transferred before its first frame,
the time from the click on the start screen to the first picture (the
loading screen) and to the show's first frame, and the peak memory of the
page's renderer and GPU processes over a whole show at FPS frames a second
on the virtual clock, against the native demo's peak for the same show.

    python3 bench/web/page_figures.py [--page build/web]
        [--native build/release] [--fps 10]
"""

import argparse
import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..",
                                "tests", "web"))
from devtools import Chromium, PageServer  # noqa: E402

# What the page had transferred when it showed its first picture: every
# resource (and the page itself) that had arrived by then.
BYTES_BEFORE_FIRST_FRAME = """
(() => {
  const until = showReport.times.firstPresent;
  const entries = performance.getEntriesByType('navigation').concat(
      performance.getEntriesByType('resource'));
  return entries.filter((e) => e.responseEnd <= until)
      .map((e) => [e.name.split('/').pop() || e.name, e.transferSize]);
})()
"""


def process_peaks(browser_pid):
    """Peak resident memory (kB) of the browser's processes, by type
    (browser, renderer, gpu-process, ...), the largest of each type."""
    parents, commands = {}, {}
    for pid in filter(str.isdigit, os.listdir("/proc")):
        try:
            with open("/proc/%s/stat" % pid) as f:
                parents[int(pid)] = int(f.read().rsplit(")", 1)[1].split()[1])
            with open("/proc/%s/cmdline" % pid, "rb") as f:
                commands[int(pid)] = f.read().split(b"\0")
        except (OSError, IndexError, ValueError):
            continue

    def descends(pid):
        while pid in parents and pid != browser_pid:
            pid = parents[pid]
        return pid == browser_pid

    peaks = {}
    for pid, command in commands.items():
        if not descends(pid):
            continue
        # Chromium's children rewrite their command line as one string.
        kind = re.search(rb"--type=([\w-]+)", b" ".join(command))
        kind = kind.group(1).decode() if kind else "browser"
        try:
            with open("/proc/%d/status" % pid) as f:
                peak = next(int(line.split()[1]) for line in f
                            if line.startswith("VmHWM:"))
        except (OSError, StopIteration):
            continue
        peaks[kind] = max(peaks.get(kind, 0), peak)
    return peaks


def native_peak(demo, data, fps):
    """The native demo's peak resident memory (kB) over the whole show."""
    process = subprocess.Popen(
        [demo, "--headless", "--fps", str(fps), "--data", data],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, _, usage = os.wait4(process.pid, 0)
    return usage.ru_maxrss


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", default=os.path.join(root, "build", "web"))
    parser.add_argument("--native",
                        default=os.path.join(root, "build", "release"))
    parser.add_argument("--fps", type=int, default=10)
    options = parser.parse_args()

    with PageServer(options.page) as server, Chromium() as browser:
        browser.navigate(server.url("index.html?fps=%d&no-vsync" % options.fps))
        browser.wait_for("window.showReport && showReport.state === 'asking'",
                         60)
        browser.click("#no")
        browser.wait_for("showReport.times.firstShowFrame", 60)
        times = browser.evaluate("showReport.times")
        transfers = browser.evaluate(BYTES_BEFORE_FIRST_FRAME)
        peaks = {}
        while browser.evaluate("showReport.state") != "ended":
            for kind, peak in process_peaks(browser.process_id()).items():
                peaks[kind] = max(peaks.get(kind, 0), peak)
            time.sleep(1)
        memory = browser.evaluate("showReport.memoryBytes")

    total = sum(size for _, size in transfers)
    print("bytes transferred before the first frame: %d (%.1f MB)"
          % (total, total / 1e6))
    for name, size in sorted(transfers, key=lambda t: -t[1]):
        print("  %-28s %10d" % (name, size))
    print("click to the first picture (loading screen): %.0f ms"
          % (times["firstPresent"] - times["click"]))
    print("click to the show's first frame: %.0f ms (music decoded in %.0f ms)"
          % (times["firstShowFrame"] - times["click"],
             times["musicDecoded"] - times["musicDecodeStart"]))
    print("peak memory over the show at %d fps (kB): %s; the module's own "
          "memory at the end: %d kB"
          % (options.fps, ", ".join("%s %d" % kv for kv in sorted(peaks.items())),
             memory // 1024))
    print("native demo, same show: peak %d kB"
          % native_peak(os.path.join(options.native, "demo"),
                        os.path.join(options.native, "data"), options.fps))


if __name__ == "__main__":
    main()
