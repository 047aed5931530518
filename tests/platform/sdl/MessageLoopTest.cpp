// The show's loop takes one message per pass. However much the pointer
// moves, Escape, the close box and a posted quit end it within two passes:
// the pass that takes the key or the close, and the pass that takes the quit.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/SdlWindow.h"
#include "platform/win/PlatformSettings.h"
#include "platform/win/Win.h"

namespace {

int cursorMessages = 0;

LRESULT ShowLikeProcedure(HWND window, UINT message, WPARAM wParam,
                          LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_SETCURSOR:
      ++cursorMessages;
      return TRUE;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE) PostQuitMessage(0);
      break;
    default:
      break;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

class MessageLoop : public testing::Test {
 protected:
  void SetUp() override {
    platform::CurrentSettings().headless = true;
    ASSERT_TRUE(platform::InitVideo());
    static const bool registered = [] {
      WNDCLASSEXA windowClass{};
      windowClass.lpfnWndProc = ShowLikeProcedure;
      windowClass.lpszClassName = "MessageLoopTest";
      return RegisterClassExA(&windowClass) != 0;
    }();
    ASSERT_TRUE(registered);
    window_ = CreateWindowExA(0, "MessageLoopTest", "", 0, 0, 0, 64, 48,
                              nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    Drain();
    cursorMessages = 0;
  }
  void TearDown() override { platform::CurrentSettings().headless = false; }

  static void Drain() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  Uint32 windowId() const {
    return SDL_GetWindowID(platform::SdlWindowOf(window_));
  }

  void PushMotion(int count) const {
    for (int i = 0; i < count; ++i) {
      SDL_Event event{};
      event.type = SDL_MOUSEMOTION;
      event.motion.windowID = windowId();
      event.motion.x = i % 64;
      event.motion.y = i % 48;
      ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
  }

  // Runs passes of the show's loop until it takes WM_QUIT; the number of
  // passes, or limit + 1 when the quit never came.
  static int PassesUntilQuit(int limit) {
    MSG message{};
    for (int pass = 1; pass <= limit; ++pass) {
      if (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
      }
      if (message.message == WM_QUIT) return pass;
    }
    return limit + 1;
  }

  HWND window_ = nullptr;
};

TEST_F(MessageLoop, EndsWithinTwoPassesWhateverThePointerDid) {
  enum class Ending { Escape, CloseBox, EndOfShow };
  // The close box goes last: it destroys the window.
  for (const Ending ending :
       {Ending::Escape, Ending::EndOfShow, Ending::CloseBox}) {
    SCOPED_TRACE(static_cast<int>(ending));
    cursorMessages = 0;
    PushMotion(5000);
    SDL_Event event{};
    switch (ending) {
      case Ending::Escape:
        event.type = SDL_KEYDOWN;
        event.key.windowID = windowId();
        event.key.keysym.sym = SDLK_ESCAPE;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        PushMotion(5000);
        break;
      case Ending::CloseBox:
        event.type = SDL_WINDOWEVENT;
        event.window.windowID = windowId();
        event.window.event = SDL_WINDOWEVENT_CLOSE;
        ASSERT_EQ(SDL_PushEvent(&event), 1);
        PushMotion(5000);
        break;
      case Ending::EndOfShow:  // the director's last step posts the quit
        PostQuitMessage(0);
        break;
    }
    EXPECT_LE(PassesUntilQuit(100), ending == Ending::EndOfShow ? 1 : 2);
    EXPECT_LE(cursorMessages, 2) << "one cursor message per take at most";
    Drain();
  }
}

TEST_F(MessageLoop, MotionSendsTheCursorMessageWithoutQueueingIt) {
  PushMotion(1000);
  MSG message{};
  EXPECT_FALSE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
      << "motion queues no message";
  EXPECT_EQ(cursorMessages, 1) << "the window hears of it once";
}

}  // namespace
