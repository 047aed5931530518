// The player's keys and options on a device that draws nothing, with the
// generated data set and the virtual clock at 100 frames a second (frame n
// shows clock n): what each key does to the show clock, the step, the music
// and the overlay.
#include "host/ShowPlayer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <deque>
#include <functional>
#include <thread>

#include "ShowOnDevice.h"
#include "host/PlayerOverlayPicture.h"
#include "platform/d3d/NullBackend.h"
#include "platform/win/Clock.h"
#include "platform/win/PlatformSettings.h"
#include "platform/win/PlayerControls.h"
#include "timeline/Schedule.h"

namespace {

constexpr unsigned kFps = 100;

// Keeps every overlay the device is handed (none: cleared) and counts the
// presents; a present may be made to take a while. `stale` stands for a
// window that lost what it showed, until the next present.
class OverlayRecorder final : public NullBackend {
 public:
  void SetOverlay(const platform::ScreenOverlay* overlay) override {
    overlays.push_back(overlay ? std::optional(*overlay) : std::nullopt);
  }
  void Present() override {
    ++presents;
    stale = false;
    std::this_thread::sleep_for(presentTime);
  }
  bool windowStale() const override { return stale; }
  // `lost` stands for a frame whose picture went with its context, until
  // the next clear or draw.
  bool pictureLost() const override { return lost; }
  void Clear(const DeviceState&, DWORD, D3DCOLOR, float, DWORD) override {
    lost = false;
  }
  void Draw(const DeviceState&, const DrawCall&) override { lost = false; }
  std::vector<std::optional<platform::ScreenOverlay>> overlays;
  std::chrono::milliseconds presentTime{};
  unsigned presents = 0;
  bool stale = false;
  bool lost = false;
};

// The settings of --volume and --mute.
ShowPlayer::Settings Sound(std::optional<unsigned> volume, bool mute = false) {
  return ShowPlayer::Settings{false, volume, mute};
}

struct RunFrame {
  ShowClock clock;
  bool shown;
};

class ShowPlayerTest : public testing::Test {
 protected:
  explicit ShowPlayerTest(unsigned fps = kFps)
      : recorder_(new OverlayRecorder),
        show_(ComPtr<IDirect3DDevice8>(new IDirect3DDevice8(
                  std::unique_ptr<DeviceBackend>(recorder_))),
              fps) {
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  ShowPlayer& Play(const ShowPlayer::Settings& settings = {}) {
    player_.emplace(
        show_.host, settings,
        [this](ShowClock clock, bool shown) {
          frames_.push_back({clock, shown});
          if (shown) lastShownAt_ = std::chrono::steady_clock::now();
        },
        [this](MSG* message, UINT remove) { return Take(message, remove); });
    player_->StartMusic();
    return *player_;
  }
  // The loop's messages: a quit posted by the show first, then the keys the
  // test has queued.
  BOOL Take(MSG* message, UINT remove) {
    if (PeekMessageA(message, nullptr, 0, 0, remove)) return TRUE;
    if (queued_.empty()) return FALSE;
    *message = queued_.front();
    if (remove & PM_REMOVE) queued_.pop_front();
    return TRUE;
  }
  static MSG Key(WPARAM key, DWORD time = 0, bool repeated = false) {
    const LPARAM flags = repeated ? LPARAM{KF_REPEAT} << 16 : 0;
    return MSG{nullptr, WM_KEYDOWN, key, flags, time};
  }
  void Press(WPARAM key, UINT message = WM_KEYDOWN, LPARAM flags = 0) {
    player_->Handle(MSG{nullptr, message, key, flags});
  }
  void PressWithAlt(WPARAM key) {
    Press(key, WM_SYSKEYDOWN, LPARAM{KF_ALTDOWN} << 16);
  }
  // One pass of the program's loop: at most one queued message, then the
  // player's pass.
  void LoopPass() {
    MSG message;
    if (Take(&message, PM_REMOVE)) player_->Handle(message);
    player_->Pass();
  }
  // Passes of the loop until `count` more frames have been shown.
  void ShowFrames(int count) {
    for (int shown = 0; shown < count;) {
      const std::size_t before = frames_.size();
      LoopPass();
      for (std::size_t i = before; i < frames_.size(); ++i) {
        shown += frames_[i].shown;
      }
    }
  }
  // Goes to the clock and shows its frame.
  void ShowAt(ShowClock clock) {
    player_->SeekTo(clock);
    ShowFrames(1);
    ASSERT_EQ(LastShown(), clock);
  }
  ShowClock LastShown() const {
    for (auto frame = frames_.rbegin(); frame != frames_.rend(); ++frame) {
      if (frame->shown) return frame->clock;
    }
    return ~ShowClock{0};
  }
  // How often the frames since `from` started the show again.
  int RestartsSince(std::size_t from) const {
    int restarts = 0;
    for (std::size_t i = from; i < frames_.size(); ++i) {
      restarts += !frames_[i].shown && frames_[i].clock == 0;
    }
    return restarts;
  }
  // The music's position against the clock of the next frame, in seconds.
  double MusicAhead() const {
    const auto music = show_.host.music->Position();
    EXPECT_TRUE(music);
    return music.value_or(0) - player_->director().NextClock() / 100.0;
  }
  // The playing music with the picture within `tolerance` seconds. The
  // picture keeps to the virtual clock and the music plays on in real time
  // from where the frame shown put it, its position moving a buffer of the
  // sound output at a time (tens of milliseconds): it may be ahead by one
  // buffer and by as long as the test has taken since, however busy the
  // machine.
  // (The end picture comes with the music's last milliseconds, after which
  // it loops to its top: it is no place to compare the two.)
  void ExpectPlayingMusicWithThePicture(double tolerance) const {
    constexpr double kOutputBuffer = 0.1;
    const double ahead = MusicAhead();
    const std::chrono::duration<double> since =
        std::chrono::steady_clock::now() - lastShownAt_;
    EXPECT_GE(ahead, -tolerance) << "the music behind the picture";
    EXPECT_LE(ahead, tolerance + kOutputBuffer + since.count())
        << "the music ahead of the picture";
  }
  const std::optional<platform::ScreenOverlay>& LastOverlay() const {
    return recorder_->overlays.back();
  }
  // Whether the last overlay shows the lines with no progress bar.
  bool LastOverlaySays(const std::vector<std::string>& lines) const {
    return LastOverlay() &&
           LastOverlay()->picture == DrawOverlayPicture(lines, std::nullopt);
  }
  int step() const { return show_.host.show.showState; }
  bool QuitsAfterTheEnd();
  static float Volume() { return BASS_GetVolume(); }

  OverlayRecorder* recorder_;  // owned by the device
  test_support::ShowOnDevice show_;
  std::optional<ShowPlayer> player_;
  std::vector<RunFrame> frames_;
  std::chrono::steady_clock::time_point lastShownAt_;
  std::deque<MSG> queued_;
};

// Ordinary hands on the player, at 20 frames a second (frames at clocks
// that are multiples of 5), so that the long seeks stay short.
class PlayerHandsTest : public ShowPlayerTest {
 protected:
  static constexpr unsigned kHandsFps = 20;
  PlayerHandsTest() : ShowPlayerTest(kHandsFps) {}
};

}  // namespace

TEST_F(ShowPlayerTest, PlaysEveryFrameAndShowsNoOverlayUntilAPlayerKey) {
  Play();
  ShowFrames(5);
  Press('Q');
  Press(VK_ESCAPE);  // the window procedure's, not the player's
  ShowFrames(5);
  for (ShowClock clock = 0; clock < 10; ++clock) {
    EXPECT_EQ(frames_[clock].clock, clock);
    EXPECT_TRUE(frames_[clock].shown);
  }
  EXPECT_TRUE(recorder_->overlays.empty());

  Press(VK_DOWN);
  ShowFrames(1);
  ASSERT_EQ(recorder_->overlays.size(), 1u);
  ASSERT_TRUE(LastOverlay());
  EXPECT_TRUE(LastOverlaySays({"0:00 / 6:20", "STEP 1 / 21", "VOLUME 90%"}));
  EXPECT_EQ(LastOverlay()->opacity, 1.0f);
}

TEST_F(ShowPlayerTest, OverlayGoesAboutASecondAndAHalfAfterTheKey) {
  Play();
  Press('M');
  ShowFrames(1);
  EXPECT_TRUE(LastOverlaySays({"0:00 / 6:20", "STEP 1 / 21", "MUTED"}));
  std::this_thread::sleep_for(OverlayFade::kShown + OverlayFade::kFading);
  ShowFrames(1);
  EXPECT_FALSE(LastOverlay()) << "cleared once faded";
}

TEST_F(ShowPlayerTest, SpaceHoldsTheClockAndTheMusicUntilPressedAgain) {
  Play();
  ShowFrames(10);
  Press(VK_SPACE);
  player_->Pass();
  const std::size_t framesRun = frames_.size();
  const DWORD timer = timeGetTime();
  const auto music = show_.host.music->Position();
  for (int pass = 0; pass < 5; ++pass) player_->Pass();
  EXPECT_EQ(frames_.size(), framesRun) << "no frame runs while paused";
  EXPECT_EQ(timeGetTime(), timer);
  EXPECT_EQ(show_.host.music->Position(), music);
  EXPECT_TRUE(
      LastOverlaySays({"0:00 / 6:20  PAUSED", "STEP 1 / 21", "VOLUME 100%"}));

  Press(VK_SPACE);
  ShowFrames(1);
  EXPECT_EQ(LastShown(), 10u) << "the next frame, as if never paused";
}

TEST_F(ShowPlayerTest, PausedPassesPresentOnlyWhatTheOverlayChanges) {
  Play();
  ShowFrames(3);
  unsigned presents = recorder_->presents;
  Press(VK_SPACE);
  player_->Pass();
  EXPECT_EQ(recorder_->presents, presents + 1) << "the held frame, PAUSED";
  presents = recorder_->presents;
  for (int pass = 0; pass < 5; ++pass) player_->Pass();
  EXPECT_EQ(recorder_->presents, presents) << "nothing changed";

  // Each step of the fade is presented once, the cleared overlay too.
  std::this_thread::sleep_for(OverlayFade::kShown);
  const std::size_t overlays = recorder_->overlays.size();
  while (LastOverlay()) player_->Pass();
  const std::size_t fadeSteps = recorder_->overlays.size() - overlays;
  EXPECT_GT(fadeSteps, 1u);
  EXPECT_EQ(recorder_->presents, presents + fadeSteps);

  presents = recorder_->presents;
  constexpr int kIdlePasses = 3;
  const auto idleFrom = std::chrono::steady_clock::now();
  for (int pass = 0; pass < kIdlePasses; ++pass) player_->Pass();
  EXPECT_EQ(recorder_->presents, presents) << "faded: nothing to show";
  EXPECT_GE(std::chrono::steady_clock::now() - idleFrom,
            kIdlePasses * ShowPlayer::kIdlePass)
      << "each idle pass waits for input";
}

// The overlay stays as it was (fully shown, the same lines), so only the
// window's own change asks for the held frame.
TEST_F(ShowPlayerTest, WhilePausedASwitchedOrStaleWindowGetsTheHeldFrame) {
  Play();
  ShowFrames(3);
  Press(VK_SPACE);
  player_->Pass();
  player_->Pass();
  struct Change {
    const char* what;
    std::function<void()> make;
  };
  const Change changes[] = {
      {"F", [this] { Press('F'); }},
      {"Alt+Enter", [this] { PressWithAlt(VK_RETURN); }},
      {"a resized window or one seen again",
       [this] { recorder_->stale = true; }},
  };
  for (const Change& change : changes) {
    const unsigned presents = recorder_->presents;
    const std::size_t overlays = recorder_->overlays.size();
    change.make();
    player_->Pass();
    player_->Pass();
    EXPECT_EQ(recorder_->presents, presents + 1) << change.what;
    EXPECT_EQ(recorder_->overlays.size(), overlays) << change.what;
  }
}

// A paused show whose held picture went with a lost graphics context draws
// it again as a run from the start does, and stays paused; a picture that
// is there is only presented again.
TEST_F(ShowPlayerTest, WhilePausedAPictureLostWithItsContextIsDrawnAgain) {
  Play();
  ShowAt(12345);
  Press(VK_SPACE);
  player_->Pass();
  const std::size_t before = frames_.size();
  recorder_->lost = true;
  player_->Pass();
  player_->Pass();
  EXPECT_EQ(LastShown(), 12345u);
  EXPECT_EQ(RestartsSince(before), 1);
  EXPECT_FALSE(recorder_->lost) << "the frame was drawn";
  EXPECT_TRUE(player_->paused());
  const std::size_t drawn = frames_.size();
  player_->Pass();
  EXPECT_EQ(frames_.size(), drawn) << "held, not drawn again";
}

TEST_F(ShowPlayerTest, SeekWhilePausedShowsTheTargetAndStaysPaused) {
  Play();
  ShowFrames(10);
  Press(VK_SPACE);
  player_->Pass();
  Press(VK_RIGHT);
  player_->Pass();
  EXPECT_EQ(LastShown(), 1009u);
  const std::size_t framesRun = frames_.size();
  for (int pass = 0; pass < 3; ++pass) player_->Pass();
  EXPECT_EQ(frames_.size(), framesRun);
  EXPECT_TRUE(player_->paused());
  Press(VK_SPACE);
  ShowFrames(1);
  EXPECT_EQ(LastShown(), 1010u);
}

TEST_F(ShowPlayerTest, SeekKeysLandOnTheFrameARunFromTheStartShows) {
  // The first frame of a step follows the one past the previous step's end.
  const struct Case {
    const char* name;
    ShowClock from;
    WPARAM key;
    ShowClock landing;
    int step;
  } cases[] = {
      {"right", 500, VK_RIGHT, 1500, 0},
      {"left", 2500, VK_LEFT, 1500, 0},
      {"left before ten seconds", 400, VK_LEFT, 0, 0},
      {"right near the end", 37500, VK_RIGHT, 38000, kEndPictureStep},
      {"page down", 500, VK_NEXT, 2002, 1},
      {"page down into a step loaded in its first frame", 9000, VK_NEXT, 9302,
       4},
      {"page up", 4000, VK_PRIOR, 2002, 1},
      {"page up at the first step", 300, VK_PRIOR, 0, 0},
      {"home", 3000, VK_HOME, 0, 0},
  };
  Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowAt(c.from);
    const std::size_t before = frames_.size();
    Press(c.key);
    ShowFrames(1);
    EXPECT_EQ(LastShown(), c.landing);
    EXPECT_EQ(step(), c.step);
    // The frames on the way run hidden, one clock after the other, from the
    // start when the target lies behind.
    ShowClock expected = c.landing < c.from ? 0 : c.from + 1;
    for (std::size_t i = before; i + 1 < frames_.size(); ++i) {
      EXPECT_FALSE(frames_[i].shown);
      EXPECT_EQ(frames_[i].clock, expected++);
    }
    EXPECT_EQ(frames_.back().clock, expected) << "then the landing";
    if (c.landing < ShowEndClock())
      ExpectPlayingMusicWithThePicture(0.5 / kFps);
  }
}

TEST_F(ShowPlayerTest, ControlSeeksLandWhereARunFromTheStartIsAndKeepPause) {
  const struct Case {
    const char* name;
    ShowClock from;
    WPARAM clock;
    ShowClock landing;
    int restarts;
  } cases[] = {
      {"ahead", 500, 12345, 12345, 0},
      {"back, from the start", 3000, 1000, 1000, 1},
      {"past the end, on the end picture", 500, 50000, 38000, 0},
      {"a clock of more than 32 bits, too", 500, WPARAM{1} << 32, 38000, 0},
  };
  Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ShowAt(c.from);
    const std::size_t before = frames_.size();
    player_->Handle(MSG{nullptr, platform::kSeekMessage, c.clock, 0});
    ShowFrames(1);
    EXPECT_EQ(LastShown(), c.landing);
    EXPECT_EQ(RestartsSince(before), c.restarts);
    if (c.landing < ShowEndClock())
      ExpectPlayingMusicWithThePicture(0.5 / kFps);
  }
  // Paused, the landing frame is shown and held.
  Press(VK_SPACE);
  player_->Handle(MSG{nullptr, platform::kSeekMessage, 2500, 0});
  player_->Pass();
  EXPECT_EQ(LastShown(), 2500u);
  EXPECT_TRUE(player_->paused());
}

TEST_F(ShowPlayerTest, ControlVolumesSetAnyLevelAndEndAMute) {
  const struct Case {
    ShowPlayer::Settings settings;
    WPARAM percent;
    float volume;
  } cases[] = {
      {Sound(std::nullopt), 30, 0.3f},
      {Sound(40, true), 70, 0.7f},
      {Sound(40, true), 0, 0.0f},
      {Sound(40), 250, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.percent);
    Play(c.settings);
    player_->Handle(MSG{nullptr, platform::kVolumeMessage, c.percent, 0});
    EXPECT_NEAR(Volume(), c.volume, 1e-6);
    EXPECT_FALSE(player_->muted());
    EXPECT_EQ(player_->volume(), std::min<WPARAM>(c.percent, 100));
  }
}

TEST_F(ShowPlayerTest, SeekingBackRebuildsTheStateOfARunFromTheStart) {
  Play();
  // Zoom echo and metaballs: both move a step each frame.
  ShowAt(3000);
  const float phase = show_.host.show.zoomEcho->phaseA();
  ShowAt(4500);
  const Metaball charge = show_.host.show.metaballs->field()->metaball(3);
  ShowAt(9000);
  ShowAt(3000);
  EXPECT_EQ(show_.host.show.zoomEcho->phaseA(), phase);
  ShowAt(4500);
  const Metaball again = show_.host.show.metaballs->field()->metaball(3);
  for (int axis = 0; axis < 3; ++axis) {
    EXPECT_EQ(again.position[axis], charge.position[axis]) << axis;
    EXPECT_EQ(again.velocity[axis], charge.velocity[axis]) << axis;
  }
}

// Runs on from 37990 until the show quits, at most 20 passes; whether it did.
bool ShowPlayerTest::QuitsAfterTheEnd() {
  ShowAt(37990);
  MSG message{};
  for (int pass = 0; pass < 20; ++pass) {
    player_->Pass();
    if (Take(&message, PM_REMOVE) && message.message == WM_QUIT) return true;
  }
  return false;
}

TEST_F(ShowPlayerTest, AtTheEndTheShowQuits) {
  Play();
  EXPECT_TRUE(QuitsAfterTheEnd());
}

TEST_F(ShowPlayerTest, AtTheEndLoopStartsAgainInstead) {
  ShowPlayer::Settings settings;
  settings.loop = true;
  Play(settings);
  EXPECT_FALSE(QuitsAfterTheEnd());
  // 38000 shows the end picture, 38001 ends it, the pass after starts again.
  EXPECT_EQ(LastShown(), 8u) << "0 to 8 follow 37991 to 38001";
  EXPECT_EQ(step(), 0);
  EXPECT_NE(show_.host.show.endPicture, nullptr) << "made again";
}

TEST_F(ShowPlayerTest, VolumeKeysAndOptionsReachTheMusic) {
  const struct Case {
    const char* name;
    ShowPlayer::Settings settings;
    std::vector<WPARAM> keys;
    float volume;
  } cases[] = {
      {"as the output starts", Sound(std::nullopt), {}, 1.0f},
      {"--volume", Sound(30), {}, 0.3f},
      {"--mute", Sound(30, true), {}, 0.0f},
      {"down", Sound(30), {VK_DOWN}, 0.2f},
      {"down to silence", Sound(10), {VK_DOWN, VK_DOWN}, 0.0f},
      {"up, at most full", Sound(95), {VK_UP}, 1.0f},
      {"m mutes", Sound(std::nullopt), {'M'}, 0.0f},
      {"m again", Sound(40), {'M', 'M'}, 0.4f},
      {"a volume key ends muting", Sound(std::nullopt, true), {VK_DOWN}, 0.9f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    BASS_SetVolume(1.0f);
    Play(c.settings);
    for (WPARAM key : c.keys) Press(key);
    EXPECT_NEAR(Volume(), c.volume, 1e-6);
  }
}

TEST_F(ShowPlayerTest, FAndAltEnterSwitchTheScreenOtherAltKeysDoNothing) {
  Play();
  Host& host = show_.host;
  Press('F');
  EXPECT_TRUE(host.fullscreen);
  PressWithAlt(VK_RETURN);
  EXPECT_FALSE(host.fullscreen);
  Press(VK_RETURN);
  PressWithAlt('F');
  Press(VK_RETURN, WM_SYSKEYDOWN);  // without Alt
  EXPECT_FALSE(host.fullscreen);
  ShowFrames(1);
  ASSERT_FALSE(recorder_->overlays.empty()) << "the two switches show it";
}

TEST_F(PlayerHandsTest, SeeksThatWouldLandOnTheShownFrameDoNothing) {
  const struct Case {
    const char* name;
    ShowClock at;
    WPARAM key;
  } cases[] = {
      {"left at the start", 0, VK_LEFT},
      {"page up at the first frame", 0, VK_PRIOR},
      {"page down in the last step", 37500, VK_NEXT},
      {"right at the end picture's last frame", 38000, VK_RIGHT},
  };
  Play();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (LastShown() != c.at) ShowAt(c.at);
    const std::size_t before = frames_.size();
    Press(c.key);
    EXPECT_EQ(frames_.size(), before) << "no frame run, the show not started";
    EXPECT_EQ(player_->director().showClock(), c.at);
  }
}

// Seen in a window: --start 376, Space, Right, Right, Space replayed the
// whole show hidden on the second Right and lost the last Space.
TEST_F(PlayerHandsTest, RightAtTheEndStaysOnTheEndPicture) {
  Play();
  ShowAt(37600);
  const std::size_t before = frames_.size();
  for (WPARAM key : {VK_SPACE, VK_RIGHT, VK_RIGHT}) {
    queued_.push_back(Key(key));
    LoopPass();
  }
  EXPECT_EQ(LastShown(), 38000u);
  EXPECT_EQ(step(), kEndPictureStep);
  EXPECT_TRUE(player_->paused());
  EXPECT_EQ(RestartsSince(before), 0);
  queued_.push_back(Key(VK_SPACE));
  LoopPass();
  EXPECT_FALSE(player_->paused());
}

// At a frame rate whose frames step over the show's last clock, a seek
// towards the end lands on the last frame before it, not on the frame that
// ends the show. The frames of play here take 30 ms each, so the seek's
// frames step 3 to 4 hundredths from wherever play stopped.
TEST_F(PlayerHandsTest, ASeekNeverLandsPastTheEnd) {
  platform::CurrentSettings().virtualFps.reset();
  Play();
  for (int attempt = 0; attempt < 4; ++attempt) {
    SCOPED_TRACE(attempt);
    player_->SeekTo(37900);
    recorder_->presentTime = std::chrono::milliseconds(30 + attempt);
    ShowFrames(3);
    Press(VK_RIGHT);
    recorder_->presentTime = {};
    ShowFrames(1);
    EXPECT_LE(LastShown(), ShowEndClock());
    EXPECT_EQ(step(), kEndPictureStep);
  }
}

TEST_F(PlayerHandsTest, AHeldSeekKeyScrubsInOneSeek) {
  Play();
  ShowAt(36000);
  const std::size_t before = frames_.size();
  // Held for a second: the press, then the window system's repeats from
  // half a second on, 30 a second. All arrive while the seek back runs.
  queued_.push_back(Key(VK_LEFT, 1000));
  for (DWORD time = 1500; time <= 2000; time += 33) {
    queued_.push_back(Key(VK_LEFT, time, true));
  }
  ShowFrames(1);
  EXPECT_TRUE(queued_.empty()) << "every key taken during the seek";
  EXPECT_EQ(RestartsSince(before), 1);
  EXPECT_EQ(LastShown(), 33000u) << "the press and two held steps";
}

TEST_F(PlayerHandsTest, KeysDuringASeekActWhenTheyArrive) {
  Play();
  ShowAt(36000);
  const std::size_t before = frames_.size();
  for (WPARAM key : {VK_LEFT, VK_SPACE, WPARAM{'M'}, VK_NEXT}) {
    queued_.push_back(Key(key));
  }
  ShowFrames(1);
  EXPECT_EQ(RestartsSince(before), 1);
  EXPECT_TRUE(player_->paused());
  EXPECT_TRUE(player_->muted());
  EXPECT_EQ(step(), kLastSceneStep) << "Page Down from the step of 350 s";
  EXPECT_NEAR(MusicAhead(), 0, 0.5 / kHandsFps);
}

TEST_F(PlayerHandsTest, AQuitDuringASeekEndsItAtOnce) {
  Play();
  ShowAt(38000);
  const std::size_t before = frames_.size();
  queued_.push_back(Key(VK_LEFT));
  queued_.push_back(MSG{nullptr, WM_QUIT, 0, 0});
  LoopPass();
  EXPECT_LE(frames_.size() - before, 3u) << "the seek back stops at once";
  MSG message;
  ASSERT_TRUE(Take(&message, PM_REMOVE));
  EXPECT_EQ(message.message, static_cast<UINT>(WM_QUIT)) << "left for the loop";
}

TEST_F(PlayerHandsTest, AHeldKeyRepeatsOnlyWhatCanBeRepeated) {
  Play(Sound(50));
  ShowFrames(2);
  for (WPARAM key : {VK_SPACE, VK_HOME, WPARAM{'M'}, WPARAM{'F'}}) {
    player_->Handle(Key(key, 1000, true));
  }
  PressWithAlt(VK_RETURN);
  const bool fullscreen = show_.host.fullscreen;
  player_->Handle(MSG{nullptr, WM_SYSKEYDOWN, VK_RETURN,
                      LPARAM{KF_ALTDOWN | KF_REPEAT} << 16, 1000});
  EXPECT_EQ(show_.host.fullscreen, fullscreen);
  player_->Handle(Key(VK_UP, 1000, true));
  ShowFrames(1);
  EXPECT_EQ(LastShown(), 10u) << "no pause, no seek: the third frame";
  EXPECT_FALSE(player_->paused() || player_->muted());
  EXPECT_EQ(player_->volume(), 60u) << "the volume does repeat";
}

// The landing frame of a seek while paused may take long (a scene loads in
// it); the music must wait for it, or it ends up behind the picture by
// that time once play resumes.
TEST_F(PlayerHandsTest, ASeekWhilePausedKeepsPictureAndMusicTogether) {
  platform::CurrentSettings().virtualFps.reset();
  Play();
  recorder_->presentTime = std::chrono::milliseconds(16);  // 60 a second
  ShowFrames(3);
  Press(VK_SPACE);
  Press(VK_NEXT);
  recorder_->presentTime = std::chrono::milliseconds(300);
  player_->Pass();
  recorder_->presentTime = {};
  EXPECT_EQ(step(), 1);
  EXPECT_NEAR(MusicAhead(), 0, 1.0 / ShowPlayer::kAssumedFrameRate);
}

// Frames a seek runs assume the rate of play; a pause is no play, even when
// a seek landed in it.
TEST_F(PlayerHandsTest, APauseIsNotCountedAsAFrameOfPlay) {
  platform::CurrentSettings().virtualFps.reset();
  Play();
  recorder_->presentTime = std::chrono::milliseconds(10);
  ShowFrames(20);
  Press(VK_SPACE);
  Press(VK_RIGHT);
  player_->Pass();
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  Press(VK_SPACE);
  ShowFrames(3);
  const std::size_t before = frames_.size();
  Press(VK_RIGHT);
  recorder_->presentTime = {};
  ShowFrames(1);
  ShowClock widest = 0;
  for (std::size_t i = before + 1; i < frames_.size(); ++i) {
    widest = std::max(widest, frames_[i].clock - frames_[i - 1].clock);
  }
  EXPECT_LE(widest, 3u) << "hidden frames at about 100 a second";
}
