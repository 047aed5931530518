"""The page's control bar on an emulated phone (touch only, held sideways at
844 x 390 CSS pixels unless a test turns it), in headless chromium.

The start screen's buttons and every control are large enough for a
finger, and the picture and the bar fit the screen in both orientations
without scrolling. A tap on the picture brings up the bar without pausing,
a tap on its pause button holds the picture and the music, and the bar
hides by itself. A seek dragged on the bar lands on the frame a run from
the start shows (compared with the native program's, which the bar, shown
over the canvas, never reaches). Tab reaches every control, and Enter,
Space and the arrows work the one focused, not the show.

Run by CTest in the web build (see CMakeLists.txt here):
    controls_test.py --page DIR --demo NATIVE_DEMO --data NATIVE_DATA --keep DIR
"""

import base64
import os
import shutil
import tempfile
import time
import unittest

import page_test
from devtools import Chromium, PageServer
from page_test import Page, frame_difference, frame_name, frames_match

# The seek's frame, on the virtual clock at 100 frames a second (frame n
# shows clock n), slow enough that the show is still in its first step when
# it is paused. The other plays run on the real clock, and end before the
# second step, whose loading holds the page for a while.
FPS = 100
SIDEWAYS = (844, 390)
UPRIGHT = (390, 844)
FINGER = 44  # CSS pixels each way, as touch guidelines ask
HIDE_AFTER = 2.0  # seconds without input
SEEK_TARGET = 15000  # a multiple of the seek bar's step, a second

BAR = "#controls"
SEEK = BAR + " .seek"
TIME = BAR + " .time"
CONTROLS = BAR + " button:not([hidden]), " + BAR + " input"

# Keeps the page's music player where a test can see it.
AUDIO_SPY = """
(() => {
  const Base = window.Audio;
  window.Audio = function (...args) {
    const audio = new Base(...args);
    window.testAudio = audio;
    return audio;
  };
})();
"""

def js(selector):
    return "document.querySelector(%r)" % selector


class PhoneTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.server = PageServer(page_test.OPTIONS.page).__enter__()
        cls.browser = Chromium()
        cls.browser.call("Page.addScriptToEvaluateOnNewDocument",
                         source=AUDIO_SPY)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        cls.server.__exit__(None, None, None)

    def setUp(self):
        self.browser.emulate_phone(*SIDEWAYS)
        self.browser.errors.clear()

    def play(self, query=""):
        """A play from the start screen, answered with a tap, once the
        music plays."""
        page = Page(self.browser, self.server, query)
        self.browser.tap("#no")
        self.browser.wait_for("showReport.state === 'playing'", 10)
        self.browser.wait_for(
            "window.testAudio && !testAudio.paused && "
            "%s.textContent.length > 0" % js(TIME), 60)
        return page

    def bar_shown(self):
        return self.browser.evaluate("!%s.hidden" % js(BAR))

    def label(self, selector):
        return self.browser.evaluate(
            "%s.getAttribute('aria-label')" % js(selector))

    def held_for(self, seconds):
        """Whether the bar's clock (in whole seconds) and the music stay
        where they are for `seconds`."""
        where = "[%s.value, showMusic().place]" % js(SEEK)
        before = self.browser.evaluate(where)
        time.sleep(seconds)
        return self.browser.evaluate(where) == before

    def music_plays(self):
        before = self.browser.evaluate("showMusic().place")
        time.sleep(0.5)
        return (not self.browser.evaluate("testAudio.paused") and
                self.browser.evaluate("showMusic().place") > before)

    def bring_up_bar(self):
        if not self.bar_shown():
            self.browser.tap("#show")
            self.browser.wait_for("!%s.hidden" % js(BAR), 5)

    def tap_on_bar(self, control):
        self.bring_up_bar()
        self.browser.tap(BAR + " " + control)

    def end(self, page):
        self.tap_on_bar(".end")
        return page.wait_for_end(timeout=60)

    def assert_ended_through_the_teardown(self, report):
        self.assertEqual(report["exitCode"], 0, report["stderr"])
        self.assertEqual(report["stdout"][-1],
                         "- load screen init- bass init...ok")
        self.assertFalse(self.bar_shown())
        self.assertEqual(self.browser.errors, [])

    def assert_fits(self, box, outer):
        x, y, width, height = box
        self.assertGreaterEqual(x, outer[0] - 0.5)
        self.assertGreaterEqual(y, outer[1] - 0.5)
        self.assertLessEqual(x + width, outer[0] + outer[2] + 0.5)
        self.assertLessEqual(y + height, outer[1] + outer[3] + 0.5)

    def assert_no_scrolling(self, screen):
        scroll = self.browser.evaluate(
            "[document.documentElement.scrollWidth,"
            " document.documentElement.scrollHeight]")
        self.assertLessEqual(scroll[0], screen[0])
        self.assertLessEqual(scroll[1], screen[1])

    def test_start_screen_buttons_are_large_enough_for_a_finger(self):
        for screen in (SIDEWAYS, UPRIGHT):
            with self.subTest(screen=screen):
                self.browser.emulate_phone(*screen)
                Page(self.browser, self.server, "")
                for button in ("#yes", "#no"):
                    _, _, width, height = self.browser.box(button)
                    self.assertGreaterEqual(width, FINGER, button)
                    self.assertGreaterEqual(height, FINGER, button)
                self.assert_no_scrolling(screen)

    def test_picture_and_bar_fit_the_screen_in_both_orientations(self):
        page = self.play()
        for screen in (SIDEWAYS, UPRIGHT):
            with self.subTest(screen=screen):
                self.browser.emulate_phone(*screen)
                self.bring_up_bar()
                picture = self.browser.box("#show")
                # 4:3, as large as the screen lets it, between black bars.
                self.assertAlmostEqual(picture[2] * 3, picture[3] * 4, delta=2)
                self.assertAlmostEqual(
                    picture[2], min(screen[0], screen[1] * 4 / 3), delta=1)
                self.assert_fits(picture, (0, 0) + screen)
                self.assert_no_scrolling(screen)
                count = self.browser.evaluate(
                    "document.querySelectorAll(%r).length" % CONTROLS)
                for i in range(count):
                    box = self.browser.evaluate(
                        "(() => { const r = document.querySelectorAll(%r)[%d]"
                        ".getBoundingClientRect(); return [r.x, r.y, r.width,"
                        " r.height]; })()" % (CONTROLS, i))
                    self.assertGreaterEqual(box[2], FINGER, i)
                    self.assertGreaterEqual(box[3], FINGER, i)
                    self.assert_fits(box, picture)
        self.assert_ended_through_the_teardown(self.end(page))

    def test_tap_brings_up_the_bar_and_pause_holds_picture_and_music(self):
        page = self.play()
        self.assertFalse(self.bar_shown())
        # A tap on the picture only brings the bar up: the show plays on.
        self.bring_up_bar()
        self.assertEqual(self.label(BAR + " .pause"), "Pause")
        self.assertTrue(self.music_plays(), "the show plays on")

        self.tap_on_bar(".pause")
        self.browser.wait_for("testAudio.paused", 10)
        self.browser.wait_for(
            "%s.getAttribute('aria-label') === 'Play'" % js(BAR + " .pause"),
            10)
        self.assertTrue(self.held_for(2.5), "picture and music held")

        self.tap_on_bar(".pause")
        self.browser.wait_for("!testAudio.paused", 10)
        self.assertTrue(self.music_plays(), "and go on")
        self.assert_ended_through_the_teardown(self.end(page))

    def test_bar_hides_by_itself_and_keys_bring_it_up(self):
        page = self.play()
        self.browser.tap("#show")
        shown = time.monotonic()
        self.browser.wait_for("!%s.hidden" % js(BAR), 5)
        self.browser.wait_for("%s.hidden" % js(BAR), HIDE_AFTER + 3)
        self.assertGreater(time.monotonic() - shown, HIDE_AFTER - 0.5)
        self.assertTrue(self.music_plays())
        # A key of the player still works, and brings the bar up too.
        volume = self.browser.evaluate("testAudio.volume")
        self.browser.press("ArrowDown", "ArrowDown", 40)
        self.browser.wait_for("!%s.hidden" % js(BAR), 5)
        self.browser.wait_for("testAudio.volume < %r" % (volume - 0.05), 10)
        self.assert_ended_through_the_teardown(self.end(page))

    def drag_seek_to(self, clock):
        """A finger on the seek bar, moved until the bar shows `clock`; the
        finger is still down."""
        x, y, width, height = self.browser.box(SEEK)
        end = self.browser.evaluate("Number(%s.max)" % js(SEEK))
        half_thumb = 8
        at = x + half_thumb + (width - 2 * half_thumb) * clock / end
        middle = y + height / 2
        self.browser.touch("touchStart", at, middle)
        for _ in range(20):
            value = self.browser.evaluate("Number(%s.value)" % js(SEEK))
            if value == clock:
                return
            at += 0.5 if value < clock else -0.5
            self.browser.touch("touchMove", at, middle)
        self.fail("the seek bar never showed %d" % clock)

    def test_seek_on_the_bar_lands_on_the_frame_of_a_run_from_the_start(self):
        native_dir = tempfile.mkdtemp(prefix="show-native-frames-")
        page_test.run_native([SEEK_TARGET], native_dir, FPS, SEEK_TARGET)
        page = self.play("fps=%d&frames=%d" % (FPS, SEEK_TARGET))
        self.tap_on_bar(".pause")
        self.browser.wait_for("testAudio.paused", 10)
        held = self.browser.evaluate("showMusic().place")

        self.bring_up_bar()
        self.drag_seek_to(SEEK_TARGET)
        # Dragging shows the target; the show goes there on release only.
        self.assertEqual(self.browser.evaluate("%s.textContent" % js(TIME)),
                         "2:30 / 6:20")
        time.sleep(0.5)
        self.assertEqual(self.browser.evaluate("showMusic().place"), held)
        self.browser.touch("touchEnd")
        # The music waits where the next frame will be.
        self.browser.wait_for(
            "Math.abs(showMusic().place - %r) < 0.2" % (SEEK_TARGET / 100),
            60)
        self.assertTrue(self.browser.evaluate("testAudio.paused"),
                        "still paused")
        self.assertEqual(self.browser.evaluate("%s.textContent" % js(TIME)),
                         "2:30 / 6:20")
        report = self.end(page)
        self.assert_ended_through_the_teardown(report)

        name = frame_name(SEEK_TARGET)
        self.assertIn(name, report["frames"])
        with open(os.path.join(native_dir, name), "rb") as png:
            native_png = base64.b64encode(png.read()).decode()
        shutil.rmtree(native_dir, ignore_errors=True)
        channels = frame_difference(self.browser, report["frames"][name],
                                    native_png)
        self.assertIsNotNone(channels, "the frames' sizes differ")
        if not frames_match(channels):
            os.makedirs(page_test.OPTIONS.keep, exist_ok=True)
            with open(os.path.join(page_test.OPTIONS.keep, "controls-" + name),
                      "wb") as kept:
                kept.write(base64.b64decode(report["frames"][name]))
        self.assertTrue(frames_match(channels), channels)

    def focus_by_tab(self, label):
        """Presses Tab until the control named `label` has the focus; the
        names met on the way."""
        met = []
        for _ in range(20):
            self.browser.press("Tab", "Tab", 9)
            name = self.browser.evaluate(
                "document.activeElement.getAttribute('aria-label')")
            if name == label:
                return met
            met.append(name)
        self.fail("Tab never reached %s, only %s" % (label, met))

    def test_keyboard_reaches_every_control_and_works_the_focused_one(self):
        page = self.play()
        labels = self.browser.evaluate(
            "Array.from(document.querySelectorAll(%r), (control) =>"
            " control.getAttribute('aria-label'))" % CONTROLS)
        self.assertTrue({"Pause", "Previous step", "Next step", "Seek",
                         "Mute", "Volume", "End the show"} <= set(labels),
                        labels)
        # Tab brings up the hidden bar and goes round all its controls.
        met = self.focus_by_tab(labels[-1])
        self.assertTrue(self.bar_shown())
        self.assertEqual(met[-(len(labels) - 1):], labels[:-1])

        volume = self.browser.evaluate("testAudio.volume")
        self.focus_by_tab("Mute")
        self.browser.type_key("Enter", "Enter", 13, "\r")
        self.browser.wait_for("testAudio.volume === 0", 10)
        # Space works the button, and does not pause the show as its key.
        self.focus_by_tab("Unmute")
        self.browser.type_key(" ", "Space", 32, " ")
        self.browser.wait_for("testAudio.volume === %r" % volume, 10)
        self.assertTrue(self.music_plays())
        # An arrow on the volume slider moves it a step, not the show.
        self.focus_by_tab("Volume")
        self.browser.press("ArrowLeft", "ArrowLeft", 37)
        self.browser.wait_for(
            "Math.abs(testAudio.volume - %r) < 1e-6" % (volume - 0.1), 10)
        self.assert_ended_through_the_teardown(self.end(page))


if __name__ == "__main__":
    # The page test's command line, and its options for both; the tests run
    # are this file's.
    page_test.main()
