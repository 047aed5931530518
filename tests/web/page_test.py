"""The page in headless chromium, against the native program.

The whole show plays once in the page on the virtual clock, at a low frame
rate, keeping a frame from every step of the schedule (the opening's flash,
the zoom echo, the metaballs, every 3D step, among them those with flares
and the fog, and the end picture); the native demo plays the same at the
same rate. Each page frame must match the native one within the tolerance
below, the show must end by itself through the teardown, and the browser's
console must stay free of errors. Escape ends a second play early, and the
page then offers to play again. Served by nginx from a sub-path, as a web
host would serve the folder, the page plays its first two seconds.

Loading: the question is asked while the data is still held back by the
server, and the show opens only once it has arrived; over a throttled link
the progress is shown and the show reaches its first frame; a data file
answered with 404, or cut off halfway, is said on the page with a button
that tries again, and no show starts meanwhile. Music: opened without a
click, under the browser's default autoplay rule, the music is refused,
and the first click starts it where the show is, not from the top; seeks
move it with the show. A hidden page draws no frames and spends next to no
processor time while the music plays on, and draws again when seen. A
paused page, once its overlay has faded, presents nothing, all of the
browser's processes together use next to no processor time, and Space
wakes it at once. A WebGL context lost in the middle of a 3D step and
restored half a second later leaves the frame written after it as the
native one, and a paused show draws its picture again after the restore;
one that is not restored ends the play with a message on the page, and the
play after it draws again.

Sharpness, on a screen of two device pixels to the CSS pixel: the canvas's
backing store is its CSS size in device pixels and follows the window; a
paused show presents its frame again on the new canvas; the software WebGL
here, named by its own name, keeps the show's 800 x 600 frames; a frame
written at a size asked for matches the native program's at that size.

Run by CTest in the web build (see CMakeLists.txt here):
    page_test.py --page DIR --demo NATIVE_DEMO --data NATIVE_DATA --keep DIR
"""

import argparse
import base64
import os
import threading
import time
import shutil
import struct
import subprocess
import sys
import tempfile
import unittest
import urllib.request

from devtools import Chromium, NginxSite, PageServer

FPS = 10
# The middle of every step, on the clock of FPS (multiples of 10
# hundredths), and the white flash of the opening.
STEP_EDGES = [0, 2000, 3700, 6500, 9300, 10500, 11400, 13000, 14000, 15500,
              16100, 18800, 20400, 22400, 23400, 26400, 28600, 29700, 30850,
              35400, 36900, 38000]
CLOCKS = sorted({1510} | {(a + b) // 2 // 10 * 10
                          for a, b in zip(STEP_EDGES, STEP_EDGES[1:])})
# Frames differ where two software rasterisers (llvmpipe natively,
# SwiftShader in the browser) and two JPEG decoders (libjpeg-turbo, stb_image)
# round differently: a triangle's edge pixels go one way or the other, and
# colours are off by a step or two. A frame matches when, in each colour
# channel, the mean difference is at most MEAN_CHANNEL levels (of 255) and
# at most SHARE_OFF percent of the pixels are off by more than OFF levels.
# (Measured: means up to 0.33, and 1.04 in the zoom echo, whose feedback
# gathers the decoders' rounding; up to 0.17 % of pixels off by more than
# 16. A missing flare, fog or picture, or swapped channels, is far beyond.)
MEAN_CHANNEL = 2.0
OFF = 16
SHARE_OFF = 0.5
SHOW_SECONDS = 380

# In the page: per colour channel of two PNG pictures (decoded by the
# browser), the mean difference and the percentage of pixels off by more
# than OFF.
COMPARE = """
(async (a, b) => {
  const pixels = async (png) => {
    const blob = await (await fetch('data:image/png;base64,' + png)).blob();
    const bitmap = await createImageBitmap(
        blob, {premultiplyAlpha: 'none', colorSpaceConversion: 'none'});
    const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
    const context = canvas.getContext('2d');
    context.drawImage(bitmap, 0, 0);
    return context.getImageData(0, 0, bitmap.width, bitmap.height);
  };
  const [x, y] = await Promise.all([pixels(a), pixels(b)]);
  if (x.width !== y.width || x.height !== y.height) return null;
  const count = x.width * x.height;
  const channels = [];
  for (let c = 0; c < 3; ++c) {
    let sum = 0, off = 0;
    for (let i = c; i < x.data.length; i += 4) {
      const d = Math.abs(x.data[i] - y.data[i]);
      sum += d;
      if (d > %d) ++off;
    }
    channels.push([sum / count, 100 * off / count]);
  }
  return channels;
})(%s, %s)
"""

# The page served by nginx from a sub-path: the first two seconds on the
# virtual clock, and one frame of them.
SUB_PATH = "/some/folder/"
SITE_FPS = 100
SITE_CLOCK = 128
SITE_UNTIL = 200

OPTIONS = None  # set from the command line


def js_string(text):
    return '"' + text + '"'


def frame_name(clock):
    return "%06d.png" % clock


class Page:
    """One play of the page from its start screen."""

    def __init__(self, browser, server, query):
        self.browser = browser
        browser.navigate(server.url("?" + query))
        browser.wait_for(
            "window.showReport && showReport.state === 'asking'", 60)

    def answer(self, selector):
        self.browser.click(selector)
        self.browser.wait_for("showReport.state === 'playing'", 10)

    def wait_for_end(self, timeout):
        return self.browser.wait_for(
            "showReport.state === 'ended' && showReport", timeout, poll=1)


def frame_difference(browser, page_png, native_png):
    """Per colour channel of two PNG pictures (base64), the mean difference
    and the percentage of pixels off by more than OFF; None when their sizes
    differ."""
    return browser.evaluate(COMPARE % (OFF, js_string(page_png),
                                       js_string(native_png)))


def frames_match(channels):
    return all(mean <= MEAN_CHANNEL and share <= SHARE_OFF
               for mean, share in channels)


def run_native(clocks, folder, fps=FPS, until=None, start=None):
    ending = ["--until", str(until)] if until is not None else []
    beginning = ["--start", str(start)] if start is not None else []
    return subprocess.run(
        [OPTIONS.demo, "--headless", "--fps", str(fps), "--data", OPTIONS.data,
         "--frames", ",".join(map(str, clocks)), "--out", folder] + ending +
        beginning, capture_output=True, text=True, check=True)


class WholeShow(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.native_dir = tempfile.mkdtemp(prefix="show-native-frames-")
        cls.native = run_native(CLOCKS, cls.native_dir)
        cls.server = PageServer(OPTIONS.page).__enter__()
        cls.browser = Chromium()
        page = Page(cls.browser, cls.server, "fps=%d&frames=%s&no-vsync" %
                    (FPS, ",".join(map(str, CLOCKS))))
        page.answer("#no")
        cls.report = page.wait_for_end(timeout=SHOW_SECONDS * 4)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.__exit__(None, None, None)

    def test_show_ends_by_itself_after_the_teardown(self):
        self.assertEqual(self.report["exitCode"], 0, self.report["stderr"])
        # The same progress lines as natively, the teardown's "ok" last.
        self.assertEqual("\n".join(self.report["stdout"]) + "\n",
                         self.native.stdout)
        self.assertEqual(self.report["stderr"], [])

    def test_console_has_no_errors(self):
        self.assertEqual(self.browser.errors, [])

    def test_frames_match_the_native_programs(self):
        os.makedirs(OPTIONS.keep, exist_ok=True)
        for clock in CLOCKS:
            with self.subTest(clock=clock):
                name = frame_name(clock)
                self.assertIn(name, self.report["frames"])
                page_png = self.report["frames"][name]
                with open(os.path.join(self.native_dir, name), "rb") as png:
                    native_png = base64.b64encode(png.read()).decode()
                channels = frame_difference(self.browser, page_png,
                                            native_png)
                self.assertIsNotNone(channels, "the frames' sizes differ")
                print("frame %s: mean, %% off by more than %d, per channel: %s"
                      % (name, OFF, " ".join("%.3f %.3f" % tuple(c)
                                             for c in channels)))
                matches = frames_match(channels)
                if not matches:
                    with open(os.path.join(OPTIONS.keep, "page-" + name),
                              "wb") as kept:
                        kept.write(base64.b64decode(page_png))
                self.assertTrue(matches, "per channel (mean, %% off): %s; the"
                                " page's frame is kept in %s" % (channels,
                                                                 OPTIONS.keep))


class EarlyEnd(unittest.TestCase):
    def test_escape_ends_the_show_through_the_teardown_and_it_plays_again(self):
        with PageServer(OPTIONS.page) as server, Chromium() as browser:
            page = Page(browser, server, "fps=%d&no-vsync" % FPS)
            for play in range(2):
                with self.subTest(play=play):
                    page.answer("#no")
                    browser.wait_for("showReport.times.firstShowFrame", 60)
                    # Pausing and going on show the player's overlay, which
                    # WebGL draws too.
                    for _ in range(2):
                        browser.press(" ", "Space", 32)
                        browser.wait_for("showReport.presents > %d" %
                                         browser.evaluate("showReport.presents"),
                                         30)
                    browser.press("Escape", "Escape", 27)
                    report = page.wait_for_end(timeout=60)
                    self.assertEqual(report["exitCode"], 0)
                    self.assertEqual(report["stdout"][-1],
                                     "- load screen init- bass init...ok")
                    # Ended long before the show would have.
                    played = report["times"]["ended"] - report["times"]["click"]
                    self.assertLess(played, SHOW_SECONDS * 1000 / 4)
                    self.assertTrue(browser.evaluate(
                        "!document.getElementById('ended').hidden"))
                browser.click("#again")
                browser.wait_for("showReport.state === 'asking'", 60)
            self.assertEqual(browser.errors, [])


class StaticHost(unittest.TestCase):
    def test_page_plays_from_a_sub_path_of_a_plain_static_server(self):
        native_dir = tempfile.mkdtemp(prefix="show-native-frames-")
        native = run_native([SITE_CLOCK], native_dir, SITE_FPS, SITE_UNTIL)
        with NginxSite(OPTIONS.page, SUB_PATH) as site, Chromium() as browser:
            with urllib.request.urlopen(site.url("demo.wasm")) as response:
                self.assertEqual(response.headers["Content-Type"],
                                 "application/wasm")
            page = Page(browser, site, "fps=%d&frames=%d&until=%d&no-vsync" %
                        (SITE_FPS, SITE_CLOCK, SITE_UNTIL))
            page.answer("#no")
            report = page.wait_for_end(timeout=300)
            self.assertEqual(report["exitCode"], 0, report["stderr"])
            self.assertEqual("\n".join(report["stdout"]) + "\n", native.stdout)
            name = frame_name(SITE_CLOCK)
            self.assertIn(name, report["frames"])
            with open(os.path.join(native_dir, name), "rb") as png:
                native_png = base64.b64encode(png.read()).decode()
            channels = frame_difference(browser, report["frames"][name],
                                        native_png)
            self.assertIsNotNone(channels, "the frames' sizes differ")
            self.assertTrue(frames_match(channels), channels)
            self.assertEqual(browser.errors, [])
        shutil.rmtree(native_dir, ignore_errors=True)


# The link of the loading targets: 25 Mbit/s, 40 ms of latency.
LINK_MEGABITS = 25
LINK_LATENCY_MS = 40
# How far the music may be from where it should be, in seconds: the
# element's output latency and the polling's own delay.
MUSIC_SLACK = 0.75
# What a hidden page's renderer may use of one core while its music plays (a
# page that kept drawing would take all of it; the GPU process may still be
# drawing what it was sent before).
HIDDEN_CPU_SHARE = 0.2
# What all of a paused page's processes together may use of one core once
# its overlay has faded, and how long that is measured.
PAUSED_CPU_SHARE = 0.05
PAUSED_FOR = 10
# How long the overlay shows after a key (fully, then fading), with a margin,
# and how long the GPU process (a software renderer here) may go on drawing
# what it was sent before: the measure starts after a quiet second.
OVERLAY_GONE_AFTER = 2.5
CATCHING_UP_FOR = 15
# Chromium does a piece of work of its own in its GPU process (0.4-1.4
# seconds of processor time with SwiftShader) once, 15-22 s after it starts,
# on about:blank and on an empty page alike: the measure of the paused page
# starts after it.
BROWSER_START_WORK = 30
# How soon a paused page shows a frame again after Space, in seconds.
PAUSED_RESPONSE = 0.1
SPACE = (" ", "Space", 32)

VISIBLE = "(selector) => !document.querySelector(selector).hidden"


def shown(browser, selector):
    return browser.evaluate("(%s)(%s)" % (VISIBLE, js_string(selector)))


def music(browser):
    return browser.evaluate("showMusic()")


def cpu_share(browser, seconds, kind=None):
    """The share of one core the browser's processes (all, or those of one
    type) use over the next `seconds`."""
    used = browser.cpu_seconds(kind)
    began = time.monotonic()
    time.sleep(seconds)
    return (browser.cpu_seconds(kind) - used) / (time.monotonic() - began)


class Loading(unittest.TestCase):
    def test_question_is_asked_before_the_data_and_the_show_waits_for_it(self):
        with PageServer(OPTIONS.page) as server, Chromium() as browser:
            gate = threading.Event()
            server.fault("demo.data", gate=gate)
            try:
                page = Page(browser, server, "no-vsync")
                self.assertIsNone(browser.evaluate("showReport.dataArrived"))
                self.assertTrue(shown(browser, "#progress"))
                page.answer("#no")
                time.sleep(1)
                self.assertEqual(browser.evaluate("showReport.presents"), 0)
                self.assertFalse(shown(browser, "#show"))
            finally:
                gate.set()
            browser.wait_for("showReport.times.firstShowFrame", 60)
            self.assertFalse(shown(browser, "#progress"))
            self.assertEqual(browser.errors, [])

    def test_throttled_play_shows_progress_and_reaches_its_first_frame(self):
        with PageServer(OPTIONS.page) as server, Chromium() as browser:
            browser.throttle(LINK_MEGABITS, LINK_LATENCY_MS)
            page = Page(browser, server, "no-vsync")
            progress = browser.wait_for(
                "document.getElementById('progress').textContent"
                ".match(/ of [0-9.]+ MB \\([0-9]+ %\\)$/) !== null &&"
                " document.getElementById('progress').textContent", 30,
                poll=0.02)
            self.assertRegex(progress, r"^Loading the show: ")
            page.answer("#no")
            browser.wait_for("showReport.times.firstShowFrame", 60)
            self.assertEqual(browser.errors, [])

    def test_a_failed_download_is_said_and_tried_again(self):
        for kind, said in (("missing", "404"),
                           ("cut", "the connection failed")):
            with self.subTest(kind=kind), PageServer(OPTIONS.page) as server, \
                    Chromium() as browser:
                # Cut off after the question has been answered: nothing of
                # the show may start.
                gate = threading.Event()
                server.fault("demo.data", kind, gate)
                page = Page(browser, server, "no-vsync")
                page.answer("#no")
                gate.set()
                browser.wait_for("(%s)('#failed')" % VISIBLE, 30)
                self.assertIn(said, browser.evaluate(
                    "document.getElementById('failure').textContent"))
                self.assertFalse(shown(browser, "#show"))
                self.assertEqual(browser.evaluate("showReport.presents"), 0)
                browser.click("#retry")
                browser.wait_for("showReport.times.firstShowFrame", 60)
                self.assertFalse(shown(browser, "#failed"))


class Music(unittest.TestCase):
    def test_a_refused_start_joins_the_show_and_seeks_move_the_music(self):
        with PageServer(OPTIONS.page) as server, Chromium() as browser:
            browser.navigate(server.url("?windowed"))
            browser.wait_for("window.showReport &&"
                             " showReport.times.firstShowFrame", 60)
            time.sleep(3)
            self.assertFalse(music(browser)["playing"])
            # A click lets the page sound: the music joins where the show
            # has come to since its first frame.
            browser.click("#show")
            browser.wait_for("showMusic().playing", 10)
            state = music(browser)
            shown_for = browser.evaluate(
                "(performance.now() - showReport.times.firstShowFrame) / 1000")
            self.assertGreater(shown_for, 3)
            self.assertAlmostEqual(state["position"], shown_for,
                                   delta=MUSIC_SLACK)
            # Right: ten seconds on; Home: back to the top.
            for key, code, key_code, moved in (
                    ("ArrowRight", "ArrowRight", 39, 10), ("Home", "Home", 36,
                                                          None)):
                with self.subTest(key=key):
                    before = music(browser)["position"]
                    asked = time.monotonic()
                    browser.press(key, code, key_code)
                    wanted = before + moved if moved else 0
                    browser.wait_for(
                        "showMusic().playing && Math.abs(showMusic().place -"
                        " %f) < 3" % wanted, 30)
                    time.sleep(0.5)
                    state = music(browser)
                    since = time.monotonic() - asked
                    self.assertAlmostEqual(state["position"], wanted + since,
                                           delta=MUSIC_SLACK + since)
                    self.assertAlmostEqual(state["position"], state["place"],
                                           delta=MUSIC_SLACK)
            self.assertEqual(browser.errors, [])


class HiddenTab(unittest.TestCase):
    def test_hidden_page_draws_nothing_and_draws_again_when_seen(self):
        with PageServer(OPTIONS.page) as server, Chromium() as browser:
            # Without vsync the show would draw as fast as it can, the
            # browser's animation frames not holding it back.
            page = Page(browser, server, "no-vsync")
            page.answer("#no")
            browser.wait_for("showReport.presents > 20", 60)
            browser.set_hidden(True)
            browser.wait_for("document.hidden", 10)
            presents = browser.evaluate("showReport.presents")
            heard = music(browser)["position"]
            share = cpu_share(browser, 3, "renderer")
            # The frame under way when the page was hidden may yet be shown.
            self.assertLessEqual(browser.evaluate("showReport.presents"),
                                 presents + 1)
            self.assertLess(share, HIDDEN_CPU_SHARE)
            state = music(browser)
            self.assertTrue(state["playing"])
            self.assertGreater(state["position"], heard + 2)
            browser.set_hidden(False)
            browser.wait_for("showReport.presents > %d" % (presents + 1), 2,
                             poll=0.05)
            self.assertEqual(browser.errors, [])


class Paused(unittest.TestCase):
    def pause_until_faded(self, browser, server):
        page = Page(browser, server, "no-vsync")
        page.answer("#no")
        browser.wait_for("showReport.presents > 20", 60)
        browser.press(*SPACE)
        browser.wait_for("!showMusic().playing", 5)
        time.sleep(OVERLAY_GONE_AFTER)

    def test_paused_page_presents_nothing_new_and_wakes_at_a_key(self):
        with PageServer(OPTIONS.page) as server, Chromium() as browser:
            self.pause_until_faded(browser, server)
            presents = browser.evaluate("showReport.presents")
            time.sleep(PAUSED_FOR)
            self.assertEqual(browser.evaluate("showReport.presents"), presents)
            # Space wakes the idle wait at once: the next frame follows.
            browser.evaluate("""window.pausedResponse = new Promise((done) => {
                window.addEventListener('keydown', (key) => {
                  const presents = showReport.presents;
                  const shown = () => showReport.presents > presents ?
                      done(performance.now() - key.timeStamp) :
                      setTimeout(shown, 1);
                  shown();
                }, {once: true});
              }); 0""")
            browser.press(*SPACE)
            response = browser.evaluate("window.pausedResponse") / 1000
            self.assertLess(response, PAUSED_RESPONSE)
            self.assertEqual(browser.errors, [])

    def test_paused_page_idles_in_every_process(self):
        with PageServer(OPTIONS.page) as server, Chromium() as browser:
            self.pause_until_faded(browser, server)
            time.sleep(max(0, browser.launched + BROWSER_START_WORK -
                           time.monotonic()))
            caught_up = time.monotonic() + CATCHING_UP_FOR
            while (cpu_share(browser, 1) > PAUSED_CPU_SHARE and
                   time.monotonic() < caught_up):
                pass
            self.assertLessEqual(cpu_share(browser, PAUSED_FOR),
                                 PAUSED_CPU_SHARE)


# The sharp canvas: a screen of two device pixels to the CSS pixel, at two
# sizes of window (CSS pixels); a moment of the show with a bright picture
# to hold paused, and a frame of it written at twice the show's size. The screen's
# scale is the browser's own: DevTools' emulated scale factor changes
# devicePixelRatio but not the device pixels a ResizeObserver reports
# (measured: 401 x 300 for a box of 400.5 x 300 CSS pixels at an emulated 2,
# 801 x 600 at a forced 2).
DEVICE_SCALE = ["--force-device-scale-factor=2"]
FIRST_WINDOW = (1000, 700)
SECOND_WINDOW = (700, 900)
HELD_SECOND = 95
BRIGHT = 40  # mean level (of 255) the held picture is above
SHARP_SIZE = (1600, 1200)
SHARP_CLOCK = HELD_SECOND * 100 + 10
# In the page: the mean colour level of a screenshot (PNG, base64) in the
# middle half (each way) of the show's canvas.
MIDDLE_LEVEL = """
(async (png) => {
  const blob = await (await fetch('data:image/png;base64,' + png)).blob();
  const bitmap = await createImageBitmap(blob);
  const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
  const context = canvas.getContext('2d');
  context.drawImage(bitmap, 0, 0);
  const scale = bitmap.width / innerWidth;
  const box = document.getElementById('show').getBoundingClientRect();
  const data = context.getImageData(
      Math.round((box.x + box.width / 4) * scale),
      Math.round((box.y + box.height / 4) * scale),
      Math.round(box.width / 2 * scale), Math.round(box.height / 2 * scale))
      .data;
  let sum = 0;
  for (let i = 0; i < data.length; i += 4) {
    sum += data[i] + data[i + 1] + data[i + 2];
  }
  return sum / (data.length / 4 * 3);
})(%s)
"""
BACKING_STORE = """
(() => {
  const canvas = document.getElementById('show');
  const box = canvas.getBoundingClientRect();
  return {width: canvas.width, height: canvas.height,
          wanted: [box.width * devicePixelRatio,
                   box.height * devicePixelRatio],
          box: [box.x, box.y, box.width, box.height],
          window: [innerWidth, innerHeight]};
})()
"""


def middle_level(browser):
    """The mean colour level of the screen in the middle of the canvas."""
    shot = browser.call("Page.captureScreenshot", format="png")
    return browser.evaluate(MIDDLE_LEVEL % js_string(shot["data"]))


def pause_on_a_bright_picture(browser, server, query="", second=HELD_SECOND):
    """A play paused at `second` once the start's seek has landed and the
    overlay has faded; the picture's middle level."""
    page = Page(browser, server, "start=%d&no-vsync%s" % (second, query))
    page.answer("#no")
    browser.wait_for("showMusic().playing", 60)
    browser.press(*SPACE)
    browser.wait_for("!showMusic().playing", 5)
    time.sleep(OVERLAY_GONE_AFTER)
    return page, middle_level(browser)


class SharpCanvas(unittest.TestCase):
    """The canvas's backing store follows its CSS size in device pixels; the
    software WebGL here keeps 800 x 600 frames, and a size asked for is kept
    in what is written."""

    @classmethod
    def setUpClass(cls):
        cls.server = PageServer(OPTIONS.page).__enter__()
        cls.browser = Chromium(flags=DEVICE_SCALE)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.__exit__(None, None, None)

    def emulate_window(self, size):
        """A window of that size in CSS pixels at the screen's own scale."""
        self.browser.call("Emulation.setDeviceMetricsOverride", width=size[0],
                          height=size[1], deviceScaleFactor=0, mobile=False)

    def assert_backing_store_follows_the_canvas(self, size):
        store = self.browser.wait_for(
            "(() => { const s = %s; return s.window[0] === %d &&"
            " Math.abs(s.width - s.wanted[0]) <= 1 &&"
            " Math.abs(s.height - s.wanted[1]) <= 1 && s; })()" %
            (BACKING_STORE, size[0]), 10)
        # The 4:3 picture is as large as the window lets it be, in its
        # middle.
        x, y, width, height = store["box"]
        across, down = store["window"]
        self.assertAlmostEqual(width, min(across, down * 4 / 3), delta=0.5)
        self.assertAlmostEqual(height, min(down, across * 3 / 4), delta=0.5)
        self.assertAlmostEqual(x, (across - width) / 2, delta=0.5)
        self.assertAlmostEqual(y, (down - height) / 2, delta=0.5)
        return store

    def middle_level(self):
        return middle_level(self.browser)

    def frame_lines(self):
        return [line for line in self.browser.evaluate("showReport.stderr")
                if line.startswith("demo: frames of ")]

    def test_backing_store_follows_the_window_and_a_paused_frame_stays(self):
        self.emulate_window(FIRST_WINDOW)
        page, held = pause_on_a_bright_picture(self.browser, self.server,
                                               "&verbose")
        store = self.assert_backing_store_follows_the_canvas(FIRST_WINDOW)
        self.assertGreater(store["width"], 800)
        # Software WebGL: the show's own frames, scaled to the canvas, and
        # the renderer named for what it is.
        lines = self.frame_lines()
        self.assertEqual(len(lines), 1, lines)
        self.assertRegex(lines[0], r"^demo: frames of 800 x 600 pixels .*"
                                   r"drawn by .*SwiftShader")
        self.assertGreater(held, BRIGHT)
        # A new size clears the canvas: the paused show presents its frame
        # again.
        presents = self.browser.evaluate("showReport.presents")
        self.emulate_window(SECOND_WINDOW)
        self.assert_backing_store_follows_the_canvas(SECOND_WINDOW)
        self.browser.wait_for("showReport.presents > %d" % presents, 2,
                              poll=0.05)
        time.sleep(0.5)
        self.assertAlmostEqual(self.middle_level(), held, delta=BRIGHT / 4)
        self.assertEqual(self.frame_lines(), lines)
        self.browser.press("Escape", "Escape", 27)
        page.wait_for_end(timeout=60)
        # The page's console has the program's stderr lines only.
        self.assertEqual([error for error in self.browser.errors
                          if error not in lines], [])

    def test_a_frame_written_at_a_size_asked_for_matches_the_natives(self):
        self.emulate_window(FIRST_WINDOW)
        size = "%dx%d" % SHARP_SIZE
        native_dir = tempfile.mkdtemp(prefix="show-native-frames-")
        subprocess.run(
            [OPTIONS.demo, "--headless", "--fps", str(SITE_FPS), "--data",
             OPTIONS.data, "--start", str(HELD_SECOND), "--frames",
             str(SHARP_CLOCK), "--out", native_dir, "--until",
             str(SHARP_CLOCK), "--size", size],
            capture_output=True, check=True)
        page = Page(self.browser, self.server,
                    "fps=%d&start=%d&frames=%d&until=%d&size=%s&no-vsync" %
                    (SITE_FPS, HELD_SECOND, SHARP_CLOCK, SHARP_CLOCK, size))
        page.answer("#no")
        report = page.wait_for_end(timeout=300)
        self.assertEqual(report["exitCode"], 0, report["stderr"])
        name = frame_name(SHARP_CLOCK)
        self.assertIn(name, report["frames"])
        page_png = report["frames"][name]
        # A PNG's size: the first chunk's (IHDR) first two words.
        header = base64.b64decode(page_png)[16:24]
        self.assertEqual(struct.unpack(">II", header), SHARP_SIZE)
        with open(os.path.join(native_dir, name), "rb") as png:
            native_png = base64.b64encode(png.read()).decode()
        shutil.rmtree(native_dir, ignore_errors=True)
        channels = frame_difference(self.browser, page_png, native_png)
        print("frame %s at %s: mean, %% off by more than %d, per channel: %s"
              % (name, size, OFF, " ".join("%.3f %.3f" % tuple(c)
                                           for c in channels)))
        self.assertTrue(frames_match(channels), channels)
        self.assertEqual(self.browser.errors, [])

# A 3D step (11400 to 13000) from its start, at the page's display rate: the
# context is lost about LOST_AT_PRESENT frames in, given back RESTORED_AFTER
# seconds later, long before the frame written at LOST_CLOCK.
LOST_START = 114
LOST_CLOCK = 12600
LOST_UNTIL = 12700
LOST_AT_PRESENT = 20
RESTORED_AFTER = 0.5
# How long the page waits for a restore, with a margin for the teardown; the
# play whose context is not restored must not have reached its end by then,
# at the display's 60 frames a second. A play of the step may take as long
# as PLAYED_WITHIN seconds on a busy machine.
GIVEN_UP_WITHIN = 5 + 25
GIVEN_UP_UNTIL = 15500
# A bright moment early in the show, paused when its context is lost, and
# how soon it has been drawn again after the restore (the show runs again
# from its start to it, hidden: 5-6 s here for these 25 s).
REDRAWN_SECOND = 25
REDRAWN_WITHIN = 60
PLAYED_WITHIN = 400
LOSE = """
window.lostContext = document.getElementById('show').getContext('webgl2')
    .getExtension('WEBGL_lose_context');
lostContext.loseContext();
0
"""


class LostContext(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.native_dir = tempfile.mkdtemp(prefix="show-native-frames-")
        run_native([LOST_CLOCK], cls.native_dir, until=LOST_UNTIL,
                   start=LOST_START)
        with open(os.path.join(cls.native_dir, frame_name(LOST_CLOCK)),
                  "rb") as png:
            cls.native_png = base64.b64encode(png.read()).decode()

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.native_dir, ignore_errors=True)

    def lose_in_the_step(self, browser, server, until):
        page = Page(browser, server, "fps=%d&start=%d&frames=%d&until=%d" %
                    (FPS, LOST_START, LOST_CLOCK, until))
        page.answer("#no")
        browser.wait_for("showReport.presents > %d" % LOST_AT_PRESENT, 120,
                         poll=0.02)
        browser.evaluate(LOSE)
        return page

    def assert_frame_is_the_native_one(self, browser, report):
        name = frame_name(LOST_CLOCK)
        self.assertEqual(report["exitCode"], 0, report["stderr"])
        self.assertIn(name, report["frames"])
        channels = frame_difference(browser, report["frames"][name],
                                    self.native_png)
        self.assertIsNotNone(channels, "the frames' sizes differ")
        self.assertTrue(frames_match(channels), channels)

    def test_a_restored_context_draws_the_native_frame_again(self):
        with PageServer(OPTIONS.page) as server, Chromium() as browser:
            page = self.lose_in_the_step(browser, server, LOST_UNTIL)
            time.sleep(RESTORED_AFTER)
            browser.evaluate("lostContext.restoreContext(); 0")
            # The frame compared is drawn after the restore: the second
            # present is the step's first frame, one frame apart 10
            # hundredths.
            presents = browser.evaluate("showReport.presents")
            self.assertLess(LOST_START * 100 + (presents - 2) * (100 // FPS),
                            LOST_CLOCK - 100)
            report = page.wait_for_end(timeout=PLAYED_WITHIN)
            self.assert_frame_is_the_native_one(browser, report)
            self.assertEqual(browser.errors, [])

    def test_a_paused_show_draws_its_picture_again_after_a_restore(self):
        with PageServer(OPTIONS.page) as server, Chromium() as browser:
            page, held = pause_on_a_bright_picture(
                browser, server, second=REDRAWN_SECOND)
            self.assertGreater(held, BRIGHT)
            browser.evaluate(LOSE)
            time.sleep(RESTORED_AFTER)
            browser.evaluate("lostContext.restoreContext(); 0")
            # The show runs again to the held clock, hidden, as a seek does.
            deadline = time.monotonic() + REDRAWN_WITHIN
            while (abs(middle_level(browser) - held) > BRIGHT / 4 and
                   time.monotonic() < deadline):
                time.sleep(0.25)
            self.assertAlmostEqual(middle_level(browser), held,
                                   delta=BRIGHT / 4)
            self.assertFalse(music(browser)["playing"])
            browser.press("Escape", "Escape", 27)
            page.wait_for_end(timeout=60)
            self.assertEqual(browser.errors, [])

    def test_a_context_not_restored_is_said_and_the_next_play_draws(self):
        with PageServer(OPTIONS.page) as server, Chromium() as browser:
            page = self.lose_in_the_step(browser, server, GIVEN_UP_UNTIL)
            report = page.wait_for_end(timeout=GIVEN_UP_WITHIN)
            self.assertEqual(report["exitCode"], 0, report["stderr"])
            self.assertTrue(shown(browser, "#ended"))
            self.assertFalse(shown(browser, "#show"))
            self.assertEqual(browser.evaluate(
                "document.getElementById('ending').textContent"),
                "The graphics were lost and did not come back.")
            browser.click("#again")
            browser.wait_for("showReport.state === 'asking'", 60)
            page.answer("#no")
            report = page.wait_for_end(timeout=PLAYED_WITHIN)
            self.assert_frame_is_the_native_one(browser, report)
            self.assertEqual(browser.evaluate(
                "document.getElementById('ending').textContent"),
                "The show has ended.")
            self.assertEqual(browser.errors, [])


def main():
    global OPTIONS
    parser = argparse.ArgumentParser()
    parser.add_argument("--page", required=True, help="the built page")
    parser.add_argument("--demo", required=True, help="the native demo")
    parser.add_argument("--data", required=True, help="its data folder")
    parser.add_argument("--keep", required=True,
                        help="where frames that do not match are kept")
    OPTIONS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
