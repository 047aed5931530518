// Switching the show's window between captioned and full screen in place.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include "platform/sdl/SdlWindow.h"
#include "platform/win/PlatformSettings.h"
#include "platform/win/Win.h"

namespace {

// Makes a window in each of the two styles, swaps it to the other one and back through
// SetWindowLongA, and after each swap compares the returned old style and SDL's own full-screen
// state. The headless setting has to be on before InitVideo, and the class registered before the
// first window is made.
LRESULT PlainProcedure(HWND window, UINT message, WPARAM wParam,
                       LPARAM lParam) {
  return DefWindowProcA(window, message, wParam, lParam);
}

constexpr DWORD kCaptioned = WS_VISIBLE | WS_CAPTION | WS_SYSMENU;
constexpr DWORD kFullScreen = WS_POPUP | WS_VISIBLE;

// (SDL's offscreen driver keeps no border state to ask about.)
bool CoversTheDisplay(SDL_Window* window) {
  // SDL_WINDOW_FULLSCREEN_DESKTOP contains the SDL_WINDOW_FULLSCREEN bit, so the whole mask is
  // compared: a plain nonzero test would also accept the other kind of full screen.
  return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) ==
         SDL_WINDOW_FULLSCREEN_DESKTOP;
}

}  // namespace

TEST(WindowStyle, PopupCoversTheDisplayAndBackGivesTheWindowAgain) {
  platform::CurrentSettings().headless = true;
  ASSERT_TRUE(platform::InitVideo());
  WNDCLASSEXA windowClass{};
  windowClass.lpfnWndProc = PlainProcedure;
  windowClass.lpszClassName = "WindowStyleTest";
  ASSERT_NE(RegisterClassExA(&windowClass), 0);
  for (const DWORD created : {kCaptioned, kFullScreen}) {
    SCOPED_TRACE(created);
    HWND window = CreateWindowExA(0, "WindowStyleTest", "", created, 0, 0, 800,
                                  600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    SDL_Window* sdl = platform::SdlWindowOf(window);
    const DWORD other = created == kCaptioned ? kFullScreen : kCaptioned;
    EXPECT_EQ(SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(other)),
              static_cast<LONG>(created));
    EXPECT_EQ(CoversTheDisplay(sdl), other == kFullScreen);
    EXPECT_EQ(SetWindowLongA(window, GWL_STYLE, static_cast<LONG>(created)),
              static_cast<LONG>(other));
    EXPECT_EQ(CoversTheDisplay(sdl), created == kFullScreen);
    // Checked only for the window that began captioned: full screen and back must restore its 800
    // x 600.
    if (created == kCaptioned) {
      int width = 0, height = 0;
      SDL_GetWindowSize(sdl, &width, &height);
      EXPECT_EQ(width, 800);
      EXPECT_EQ(height, 600);
    }
  }
  // Without a window there is no old style to give, so the answer is 0.
  EXPECT_EQ(SetWindowLongA(nullptr, GWL_STYLE, 0), 0);
  platform::CurrentSettings().headless = false;
}
