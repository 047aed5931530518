// Whatever a viewer does with the player's keys, every frame the show then
// shows is the frame a run from the start shows at the same clock, and the
// music stays with the picture. Random sequences of keys from a fixed seed
// (seeks both ways, step jumps, Home, pauses, keys held down and repeating,
// keys that arrive while a seek runs) are played at a virtual frame rate;
// every frame shown is compared, by the digest of its draws, with the same
// clock of a plain run from the start. A few sequences compare GL frames.
#include <gtest/gtest.h>

#include <deque>
#include <map>
#include <random>
#include <sstream>

#include "FrameDigest.h"
#include "ShowOnDevice.h"
#include "host/ShowPlayer.h"
#include "support/GlTestDevice.h"

namespace {

using test_support::FrameDigest;
using test_support::ShowOnDevice;

// Frames a second: frame n shows clock 20n. Few frames keep every seek
// back, which runs the show from its start, short.
constexpr unsigned kRate = 5;

// The sequences run in shards, each a show and a seed of its own, which the
// test runner plays side by side.
constexpr int kShards = 4;
#if defined(__SANITIZE_ADDRESS__)
constexpr int kSequencesPerShard = 3;
#else
constexpr int kSequencesPerShard = 50;
#endif
constexpr int kActs = 3;  // each sequence's keys and plays
constexpr int kGlSequences = 4;

// Real key messages: times in ms, repeats flagged as the window system does.
MSG Key(WPARAM key, DWORD time, bool repeated = false) {
  const LPARAM flags = repeated ? LPARAM{KF_REPEAT} << 16 : 0;
  return MSG{nullptr, WM_KEYDOWN, key, flags, time};
}

// A player of a show on a given device, fed keys from a queue of the test's,
// as the program's loop feeds it from the window system's.
class PlayedShow {
 public:
  // Called for every frame shown; `landed` when it ended a seek's run of
  // hidden frames.
  using FrameCheck = std::function<void(ShowClock clock, bool landed)>;

  PlayedShow(ComPtr<IDirect3DDevice8> device, FrameCheck onShown)
      : show_(std::move(device), kRate),
        player_(
            show_.host, {},
            [this](ShowClock clock, bool shown) {
              if (shown) onShown_(clock, afterHidden_);
              afterHidden_ = !shown;
            },
            [this](MSG* message, UINT remove) {
              return Take(message, remove);
            }),
        onShown_(std::move(onShown)) {
    player_.StartMusic();
  }

  void Queue(const MSG& message) { queued_.push_back(message); }
  // One pass of the program's loop.
  void LoopPass() {
    MSG message;
    if (Take(&message, PM_REMOVE)) player_.Handle(message);
    player_.Pass();
  }
  // Passes until `passes` have run and the queued keys are taken, or the
  // show has ended with none left.
  void Play(int passes) {
    while (passes-- > 0 || !queued_.empty()) {
      if (ended() && queued_.empty()) return;
      LoopPass();
    }
  }
  bool ended() const { return show_.host.show.showState == kQuitStep; }
  // Seconds between the music's position and the next frame's clock.
  double MusicApart() const {
    const double music = show_.host.music->Position().value_or(-1);
    return std::abs(music - player_.director().NextClock() / 100.0);
  }
  ShowPlayer& player() { return player_; }
  Host& host() { return show_.host; }

 private:
  // The test's keys. The quit the show posts at its end is dropped: the
  // viewer goes on pressing keys.
  BOOL Take(MSG* message, UINT remove) {
    while (PeekMessageA(message, nullptr, 0, 0, PM_REMOVE)) {
    }
    if (queued_.empty()) return FALSE;
    *message = queued_.front();
    if (remove & PM_REMOVE) queued_.pop_front();
    return TRUE;
  }

  ShowOnDevice show_;
  ShowPlayer player_;
  FrameCheck onShown_;
  std::deque<MSG> queued_;
  bool afterHidden_ = false;
};

// Random viewers' hands: each step of a sequence queues keys, plays some
// frames, or both, and the log says what was done.
class Hands {
 public:
  explicit Hands(unsigned seed) : random_(seed) {}

  // Queues what the hands do next on `show`; returns the passes to run.
  int Act(PlayedShow& show, std::ostringstream& log) {
    static constexpr WPARAM kKeys[] = {VK_LEFT, VK_RIGHT, VK_PRIOR, VK_NEXT,
                                       VK_HOME, VK_SPACE, VK_SPACE, 'M',
                                       VK_UP,   VK_DOWN};
    const int kind = Pick(10);
    if (kind < 6) {  // a key, pressed once
      const WPARAM key = kKeys[Pick(std::size(kKeys))];
      show.Queue(Key(key, Tick(400)));
      log << " key " << key;
    } else if (kind < 8) {  // a seek key held down, repeating
      const WPARAM key = kKeys[Pick(4)];
      const int repeats = Pick(40);
      show.Queue(Key(key, Tick(400)));
      time_ += 500;
      for (int i = 0; i < repeats; ++i) show.Queue(Key(key, Tick(33), true));
      log << " held " << key << " x" << repeats;
    } else {  // several keys at once, so some arrive while a seek runs
      const int keys = 2 + Pick(4);
      for (int i = 0; i < keys; ++i) {
        show.Queue(Key(kKeys[Pick(std::size(kKeys))], Tick(20)));
      }
      log << " burst " << keys;
    }
    const int passes = Pick(40);
    log << " play " << passes << ";";
    return passes;
  }

 private:
  int Pick(std::size_t count) { return static_cast<int>(random_() % count); }
  DWORD Tick(DWORD most) {
    time_ += 1 + static_cast<DWORD>(random_() % most);
    return time_;
  }

  std::mt19937 random_;
  DWORD time_ = 1000;
};

// Digests of every frame a run from the start shows, by show clock, made
// once for all the sequences.
const std::map<ShowClock, std::uint64_t>& PlainRunDigests() {
  static const std::map<ShowClock, std::uint64_t> digests = [] {
    std::map<ShowClock, std::uint64_t> frames;
    auto* digest = new FrameDigest;
    PlayedShow show(
        ComPtr<IDirect3DDevice8>(
            new IDirect3DDevice8(std::unique_ptr<DeviceBackend>(digest))),
        [&](ShowClock clock, bool) { frames[clock] = digest->lastScene(); });
    while (!show.ended()) show.LoopPass();
    return frames;
  }();
  return digests;
}

}  // namespace

class PlayerProperty : public testing::TestWithParam<int> {};

TEST_P(PlayerProperty, EveryFrameShownIsThatOfARunFromTheStart) {
  const auto& plain = PlainRunDigests();
  ASSERT_GT(plain.size(), 1900u);
  auto* digest = new FrameDigest;
  std::ostringstream log;
  int mismatches = 0;
  std::string firstMismatch;
  int landings = 0;
  double musicApart = 0;
  PlayedShow* played = nullptr;
  PlayedShow show(
      ComPtr<IDirect3DDevice8>(
          new IDirect3DDevice8(std::unique_ptr<DeviceBackend>(digest))),
      [&](ShowClock clock, bool landed) {
        if (landed) {
          ++landings;
          musicApart = std::max(musicApart, played->MusicApart());
        }
        const auto want = plain.find(clock);
        if (want == plain.end() || want->second == digest->lastScene()) return;
        if (mismatches++ == 0) {
          firstMismatch =
              "clock " + std::to_string(clock) + " after" + log.str();
        }
      });
  played = &show;
  Hands hands(20261217 + GetParam());
  for (int sequence = 0; sequence < kSequencesPerShard; ++sequence) {
    log.str("");
    for (int act = 0; act < kActs; ++act) show.Play(hands.Act(show, log));
    if (show.player().paused()) show.Queue(Key(VK_SPACE, 0));
    show.Play(1);
    ASSERT_EQ(mismatches, 0) << "first at " << firstMismatch;
  }
  // The show ran in virtual time and the music in real time, so they meet
  // only where a seek put the music where the picture is.
  EXPECT_GT(landings, kSequencesPerShard / 2);
  EXPECT_LE(musicApart, 1.0 / kRate);
}

INSTANTIATE_TEST_SUITE_P(Shards, PlayerProperty, testing::Range(0, kShards));

// The frames a GL device draws after random sequences equal those it draws
// when a run from the start reaches the same clocks.
TEST(PlayerPropertyGl, FramesAfterKeysAreThoseOfARunFromTheStart) {
  std::map<ShowClock, std::vector<std::uint32_t>> landed;
  {
    ComPtr<IDirect3DDevice8> device;
    ASSERT_NO_FATAL_FAILURE(test_support::CreateGlTestDevice(device));
    PlayedShow show(std::move(device), [](ShowClock, bool) {});
    Hands hands(7);
    std::ostringstream log;
    for (int sequence = 0; sequence < kGlSequences; ++sequence) {
      for (int act = 0; act < kActs; ++act) show.Play(hands.Act(show, log));
      if (show.player().paused()) show.Queue(Key(VK_SPACE, 0));
      show.Play(1);
      if (show.ended()) continue;
      landed[show.player().director().showClock()] =
          platform::PresentationOf(*show.host().device).ReadFrame();
    }
  }
  ASSERT_FALSE(landed.empty());
  ComPtr<IDirect3DDevice8> device;
  ASSERT_NO_FATAL_FAILURE(test_support::CreateGlTestDevice(device));
  PlayedShow plain(std::move(device), [](ShowClock, bool) {});
  for (const auto& [clock, pixels] : landed) {
    plain.player().SeekTo(clock);
    plain.LoopPass();
    ASSERT_EQ(plain.player().director().showClock(), clock);
    EXPECT_TRUE(platform::PresentationOf(*plain.host().device).ReadFrame() ==
                pixels)
        << "the frame at clock " << clock;
  }
}
