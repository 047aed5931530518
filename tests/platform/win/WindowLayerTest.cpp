// The window layer over a backend that only reports events: the page's
// input records become the messages SDL's keys give, and the control bar's
// seeks and volumes the player's own messages; records of a kind the page
// does not send, or with values out of range, are refused; pointer movement
// sends one cursor message and queues nothing, a close destroys the window
// once, and a quit comes first. This program links no real backend, so it runs
// natively and in the web build alike.
#include <gtest/gtest.h>

#include <limits>
#include <string_view>
#include <vector>

#include "platform/win/PageInput.h"
#include "platform/win/PlatformWindow.h"
#include "platform/win/PlayerControls.h"
#include "platform/win/WindowBackend.h"
#include "platform/win/WindowSystem.h"

namespace {

using platform::PageInputEvent;
using platform::WindowEvent;

// Drives the window layer from both ends without a display. A test turns page records into events
// with Page, which leaves them in the backend's `pending`; Take then peeks until the queue is
// empty, and the layer pumps those events and makes messages of them. Queued messages come back
// from Take, while those sent straight to the window procedure are noted in `sent`. The backend,
// the window and `sent` are shared by the tests, so SetUp clears `sent` and wait counts are
// compared as differences.
struct FakeWindow final : platform::NativeWindow {
  bool Show(bool shown) override {
    // The answer is the state before this call, not the new one.
    const bool was = shown_;
    shown_ = shown;
    ++shows;
    return was;
  }
  void SetTitle(const char*) override {}
  void SetFullScreen(bool) override {}
  std::unique_ptr<platform::GlSurface> CreateGlSurface(
      bool, std::string& error) override {
    error = "none here";
    return nullptr;
  }
  bool shown_ = true;
  int shows = 0;
};

// Refuses to open, load or play, so no sound device is needed. The backend still has to own one,
// because music() returns a reference.
struct NoMusic final : platform::MusicOutput {
  bool Open(int) override { return false; }
  void Close() override {}
  bool Load(const std::string&, std::string&) override { return false; }
  void Unload() override {}
  bool Play(bool) override { return false; }
  bool Pause() override { return false; }
  bool Resume(bool) override { return false; }
  double Length() override { return -1; }
  double Position() override { return -1; }
  bool Seek(double) override { return false; }
  void SetVolume(float) override {}
};

// Hands out the events a test puts in `pending`; counts its waits.
struct ScriptedBackend final : platform::WindowBackend {
  bool DisplayAvailable() override { return true; }
  std::unique_ptr<platform::NativeWindow> OpenWindow(
      HWND, const platform::WindowRequest&) override {
    return std::make_unique<FakeWindow>();
  }
  void PumpEvents(std::vector<WindowEvent>& events) override {
    // Hands over everything pending in one go, in the order it was put there, and empties the list
    // so that no event is delivered twice.
    events.insert(events.end(), pending.begin(), pending.end());
    pending.clear();
  }
  // Returns at once, so a test can see that the layer would have waited without losing the time.
  void WaitForEvents(std::chrono::milliseconds) override { ++waits; }
  void ShowCursor(bool) override {}
  int Ask(const char*, const char*) override { return IDNO; }
  void Tell(const char*, const char*) override {}
  bool DesktopDisplayMode(platform::DisplayMode&) override { return false; }
  platform::MusicOutput& music() override { return music_; }
  void ShowPlayerState(const platform::PlayerState&,
                       const platform::ShowOutline&) override {}

  std::vector<WindowEvent> pending;
  int waits = 0;
  NoMusic music_;
};

ScriptedBackend& Backend() {
  // Built on first use, so the tests and the window layer get the same object whichever asks
  // first.
  static ScriptedBackend backend;
  return backend;
}

std::vector<UINT> sent;  // what the window procedure received, in order

LRESULT Procedure(HWND, UINT message, WPARAM, LPARAM) {
  sent.push_back(message);
  return 0;
}

class WindowLayer : public testing::Test {
 protected:
  void SetUp() override {
    // Made once, by the first test, and shared by the later ones. The test that closes it
    // therefore stands after those that expect messages for an open window.
    static HWND window = [] {
      WNDCLASSEXA windowClass{};
      windowClass.lpfnWndProc = Procedure;
      windowClass.lpszClassName = "WindowLayerTest";
      RegisterClassExA(&windowClass);
      return CreateWindowExA(0, "WindowLayerTest", "", WS_VISIBLE, 0, 0, 800,
                             600, nullptr, nullptr, nullptr, nullptr);
    }();
    window_ = window;
    ASSERT_TRUE(window_);
    // Drops what creating the window or an earlier test sent, so each test compares only its own
    // messages.
    sent.clear();
  }

  // Every message the queue hands out now.
  static std::vector<MSG> Take() {
    std::vector<MSG> taken;
    MSG message{};
    // A null window and a 0 to 0 range filter nothing out, and PM_REMOVE takes each message off
    // the queue, so the loop ends and the next Take starts empty.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      taken.push_back(message);
    }
    return taken;
  }

  static void Page(int kind, std::string_view key = "", bool alt = false,
                   double value = 0) {
    // A refused record gives no event and leaves nothing pending, so a test that must tell a
    // refusal from an event without a message calls PageInputEvent itself.
    if (auto event = PageInputEvent({kind, key, alt, false, value})) {
      Backend().pending.push_back(*event);
    }
  }

  HWND window_ = nullptr;
};

TEST_F(WindowLayer, PageKeysGiveTheKeyMessagesOfTheKeyTranslation) {
  const struct {
    std::string_view name;
    bool alt;
    UINT message;
    WPARAM key;
  } cases[] = {
      {"ArrowLeft", false, WM_KEYDOWN, VK_LEFT},
      {"a", false, WM_KEYDOWN, 'A'},
      {"PageDown", false, WM_KEYDOWN, VK_NEXT},
      {"F5", false, WM_KEYDOWN, VK_F1 + 4},
      {"Enter", true, WM_SYSKEYDOWN, VK_RETURN},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Page(static_cast<int>(platform::PageInputKind::kKey), c.name, c.alt);
    // Taken inside the loop, so each key is checked alone and a stray second message shows in the
    // size.
    const std::vector<MSG> taken = Take();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].hwnd, window_);
    EXPECT_EQ(taken[0].message, c.message);
    EXPECT_EQ(taken[0].wParam, c.key);
  }
  // Keys without a code of their own ('$' has Home's) give nothing.
  Page(static_cast<int>(platform::PageInputKind::kKey), "$");
  Page(static_cast<int>(platform::PageInputKind::kKey), "Shift");
  EXPECT_TRUE(Take().empty());
}

TEST_F(WindowLayer, RecordsOfKindsThePageDoesNotSendAreRefused) {
  for (const int kind : {-1, 0, 6, 17, 99}) {
    SCOPED_TRACE(kind);
    EXPECT_FALSE(PageInputEvent({kind, "ArrowLeft", false, false, 0}));
  }
  // Kind 17 is not the key kind cut to four bits, nor pointer motion.
  Page(17, "ArrowLeft");
  EXPECT_TRUE(Take().empty());
  EXPECT_TRUE(sent.empty());
}

TEST_F(WindowLayer, ControlBarSeeksAndVolumesGiveThePlayersMessages) {
  constexpr int kSeek = static_cast<int>(platform::PageInputKind::kSeek);
  constexpr int kVolume = static_cast<int>(platform::PageInputKind::kVolume);
  const struct {
    int kind;
    double value;
    UINT message;
    WPARAM carried;
  } given[] = {
      {kSeek, 0, platform::kSeekMessage, 0},
      {kSeek, 15000, platform::kSeekMessage, 15000},
      {kSeek, 4294967295.0, platform::kSeekMessage, 4294967295u},
      {kVolume, 0, platform::kVolumeMessage, 0},
      {kVolume, 70, platform::kVolumeMessage, 70},
      {kVolume, 100, platform::kVolumeMessage, 100},
  };
  for (const auto& c : given) {
    SCOPED_TRACE(c.value);
    Page(c.kind, "", false, c.value);
    const std::vector<MSG> taken = Take();
    ASSERT_EQ(taken.size(), 1u);
    EXPECT_EQ(taken[0].hwnd, window_);
    EXPECT_EQ(taken[0].message, c.message);
    EXPECT_EQ(taken[0].wParam, c.carried);
  }
  // Not whole numbers in range: refused, never rounded or cut to fit.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // The refused values lie just past the accepted ones: a seek of 4294967295, the largest 32-bit
  // number, passes and 4294967296 does not; a volume of 100 passes and 101 does not. NaN is listed
  // because each ordered comparison with it is false, so a test for "below 0 or above the limit"
  // alone would let it through.
  const struct {
    int kind;
    double value;
  } refused[] = {
      {kSeek, -1},    {kSeek, 0.5},      {kSeek, 4294967296.0},
      {kSeek, nan},   {kSeek, infinity}, {kVolume, 101},
      {kVolume, -10}, {kVolume, 12.5},   {kVolume, nan},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.value);
    EXPECT_FALSE(PageInputEvent({c.kind, "", false, false, c.value}));
  }
}

TEST_F(WindowLayer, PointerMotionSendsOneCursorMessageAndQueuesNothing) {
  // All fifty moves and the key after them are still pending when Take begins, so a single pump
  // delivers them together.
  for (int i = 0; i < 50; ++i) {
    Page(static_cast<int>(platform::PageInputKind::kPointer));
  }
  Page(static_cast<int>(platform::PageInputKind::kKey), "Escape");
  const std::vector<MSG> taken = Take();
  ASSERT_EQ(taken.size(), 1u);
  EXPECT_EQ(taken[0].wParam, VK_ESCAPE);
  // The cursor message goes directly to the procedure, which is why it shows here and not among
  // the taken ones.
  EXPECT_EQ(sent, std::vector<UINT>{WM_SETCURSOR});
}

TEST_F(WindowLayer, QuitComesFirstAndACloseDestroysTheWindowOnce) {
  Page(static_cast<int>(platform::PageInputKind::kClose));
  // Posted while the close is still pending in the backend, yet WM_QUIT has to be taken first.
  PostQuitMessage(3);
  const std::vector<MSG> taken = Take();
  ASSERT_EQ(taken.size(), 2u);
  EXPECT_EQ(taken[0].message, WM_QUIT);
  EXPECT_EQ(taken[0].wParam, 3u);
  EXPECT_EQ(taken[1].message, WM_CLOSE);
  EXPECT_EQ(taken[1].hwnd, window_);
  // The cast holds because ScriptedBackend opens no other kind of window. The reference is read
  // again after the close, so the native window must outlive WM_DESTROY.
  auto& native = static_cast<FakeWindow&>(*window_->native);
  const int shows = native.shows;
  DefWindowProcA(window_, WM_CLOSE, 0, 0);
  // The second close must find the window already destroyed: one WM_DESTROY and one call of Show
  // in all, not two.
  DefWindowProcA(window_, WM_CLOSE, 0, 0);
  EXPECT_EQ(sent, std::vector<UINT>{WM_DESTROY});
  EXPECT_EQ(native.shows, shows + 1);
  EXPECT_FALSE(native.shown_);
}

TEST_F(WindowLayer, WaitingForInputEndsAtOnceWhenAMessageWaits) {
  const int waits = Backend().waits;
  // A posted quit counts as a waiting message, so WaitForInput must return without reaching the
  // backend, and the count stays as it was.
  PostQuitMessage(0);
  platform::WaitForInput(std::chrono::milliseconds(10));
  EXPECT_EQ(Backend().waits, waits);
  EXPECT_EQ(Take().size(), 1u);
  // Take has emptied the queue, so this call does go to the backend, once.
  platform::WaitForInput(std::chrono::milliseconds(10));
  EXPECT_EQ(Backend().waits, waits + 1);
}

}  // namespace

namespace platform {

// Stands outside the unnamed namespace because the window layer finds its backend by this name at
// link time; a real backend linked in as well would define it twice.
WindowBackend& TheWindowBackend() { return Backend(); }

}  // namespace platform
