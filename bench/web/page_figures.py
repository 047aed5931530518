"""The page's figures beside the native program's, on this machine.

Plays the page in headless chromium (software WebGL) from the local server
in build/web, its network throttled with --link (Chromium's emulation: a
rate in Mbit/s and a latency in ms, e.g. --link 25,40), and reports: the
time from the navigation to the start question, the time from the click
(on No, at once) to the first picture (the loading screen) and to the
show's first frame, the bytes that had arrived by the show's first frame
(the music's stream among them), whether the whole show at FPS frames a
second on the virtual clock played without a missing file (a request
refused or failed) or a stall (the music's stream waiting for its bytes),
and the peak memory of the page's renderer and GPU processes over it,
against the native demo's peak for the same show.

    python3 bench/web/page_figures.py [--page build/web]
        [--native build/release] [--fps 10] [--link MBIT,MS] [--settle 5]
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

# The show's first frame on the browser's wall clock, in seconds.
FIRST_FRAME_WALL_TIME = """
(performance.timeOrigin + showReport.times.firstShowFrame) / 1000
"""


def network_figures(events, until_wall_time):
    """From the DevTools network events: the bytes each file had brought by
    a time on the wall clock, and the requests that failed or were
    refused."""
    names, offset = {}, None
    received, failed = {}, []
    for event in events:
        method, params = event["method"], event.get("params", {})
        if method == "Network.requestWillBeSent":
            names[params["requestId"]] = params["request"]["url"].split(
                "/").pop().split("?")[0] or "index.html"
            # The events' own clock is monotonic; this one gives the wall.
            offset = params["wallTime"] - params["timestamp"]
        elif method == "Network.dataReceived" and offset is not None:
            if params["timestamp"] + offset <= until_wall_time:
                name = names.get(params["requestId"], "?")
                received[name] = received.get(name, 0) + params["dataLength"]
        elif method == "Network.responseReceived":
            if params["response"]["status"] >= 400:
                failed.append("%s: %d" % (names.get(params["requestId"], "?"),
                                          params["response"]["status"]))
        elif method == "Network.loadingFailed" and not params.get("canceled"):
            failed.append("%s: %s" % (names.get(params["requestId"], "?"),
                                      params["errorText"]))
    return received, failed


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
    parser.add_argument("--link", help="MBIT,MS: the network to emulate")
    parser.add_argument(
        "--settle", type=float, default=5,
        help="seconds from the browser's start to the navigation, as for a"
        " browser that was open before the link (0: the link starts it; its"
        " first WebGL context then waits for its GPU process to start)")
    options = parser.parse_args()

    with PageServer(options.page) as server, Chromium() as browser:
        browser.call("Network.enable")
        if options.link:
            megabits, latency = map(float, options.link.split(","))
            browser.throttle(megabits, latency)
        time.sleep(max(0, browser.launched + options.settle - time.monotonic()))
        browser.navigate(server.url("index.html?fps=%d&no-vsync" % options.fps))
        browser.wait_for("window.showReport && showReport.state === 'asking'",
                         60, poll=0.02)
        browser.click("#no")
        browser.wait_for("showReport.times.firstShowFrame", 60, poll=0.02)
        times = browser.evaluate("showReport.times")
        first_frame = browser.evaluate(FIRST_FRAME_WALL_TIME)
        peaks = {}
        while browser.evaluate("showReport.state") != "ended":
            for kind, peak in process_peaks(browser.process_id()).items():
                peaks[kind] = max(peaks.get(kind, 0), peak)
            time.sleep(1)
        report = browser.evaluate("showReport")
        transfers, failed = network_figures(browser.events, first_frame)

    print("network: %s" % ("%s Mbit/s, %s ms" % tuple(options.link.split(","))
                           if options.link else "not throttled"))
    print("navigation %.0f s after the browser's start" % options.settle)
    print("navigation to the question: %.0f ms" % times["asked"])
    print("click to the first picture (loading screen): %.0f ms"
          % (times["firstPresent"] - times["click"]))
    print("click to the show's first frame: %.0f ms"
          % (times["firstShowFrame"] - times["click"]))
    total = sum(transfers.values())
    print("bytes arrived by the show's first frame: %d (%.2f MB)"
          % (total, total / 1e6))
    for name, size in sorted(transfers.items(), key=lambda t: -t[1]):
        print("  %-28s %10d" % (name, size))
    print("the whole show at %d fps: exit code %s, failed requests: %s, "
          "music stalls: %d, errors: %s"
          % (options.fps, report["exitCode"], ", ".join(failed) or "none",
             report["musicStalls"], report["stderr"] or "none"))
    print("peak memory over the show at %d fps (kB): %s; the module's own "
          "memory at the end: %d kB"
          % (options.fps, ", ".join("%s %d" % kv for kv in sorted(peaks.items())),
             report["memoryBytes"] // 1024))
    print("native demo, same show: peak %d kB"
          % native_peak(os.path.join(options.native, "demo"),
                        os.path.join(options.native, "data"), options.fps))


if __name__ == "__main__":
    main()
