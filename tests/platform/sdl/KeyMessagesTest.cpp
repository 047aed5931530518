// Keys reach the window procedure as WM_KEYDOWN with their virtual-key codes,
// or as WM_SYSKEYDOWN while Alt is held.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlWindow.h"
#include "platform/win/PlatformSettings.h"
#include "platform/win/Win.h"

TEST(KeyMessages, CarryTheVirtualKeyCodes) {
  platform::CurrentSettings().headless = true;
  ASSERT_TRUE(platform::InitVideo());
  const struct {
    SDL_Keycode key;
    WPARAM virtualKey;
  } cases[] = {
      {SDLK_ESCAPE, VK_ESCAPE},
      {SDLK_SPACE, VK_SPACE},
      {SDLK_HOME, VK_HOME},
      {SDLK_LEFT, VK_LEFT},
      {SDLK_RIGHT, VK_RIGHT},
      {SDLK_UP, VK_UP},
      {SDLK_DOWN, VK_DOWN},
      {SDLK_PAGEUP, VK_PRIOR},
      {SDLK_PAGEDOWN, VK_NEXT},
      {SDLK_RETURN, VK_RETURN},
      {SDLK_KP_ENTER, VK_RETURN},
      {SDLK_q, 'Q'},
      {SDLK_5, '5'},
      // No code of its own here: it must not pass for the letter its scan
      // code's low byte spells ('I').
      {SDLK_INSERT, 0},
  };
  std::vector<WPARAM> expected;
  for (const auto& c : cases) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = c.key;
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    expected.push_back(c.virtualKey);
  }
  // SDL ends each round of polling with a marker, so a round may come back
  // empty while events wait behind it.
  std::vector<WPARAM> keys;
  MSG message{};
  for (int round = 0; round < 100 && keys.size() < expected.size(); ++round) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_KEYDOWN) keys.push_back(message.wParam);
    }
  }
  EXPECT_EQ(keys, expected);
  platform::CurrentSettings().headless = false;
}

TEST(KeyMessages, WithAltHeldComeAsSystemKeys) {
  platform::CurrentSettings().headless = true;
  ASSERT_TRUE(platform::InitVideo());
  for (const SDL_Keymod modifier : {KMOD_LALT, KMOD_NONE}) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym.sym = SDLK_RETURN;
    event.key.keysym.mod = static_cast<Uint16>(modifier);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  std::vector<MSG> keys;
  MSG message{};
  for (int round = 0; round < 100 && keys.size() < 2; ++round) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message != WM_QUIT) keys.push_back(message);
    }
  }
  ASSERT_EQ(keys.size(), 2u);
  EXPECT_EQ(keys[0].message, WM_SYSKEYDOWN);
  EXPECT_EQ(keys[0].wParam, VK_RETURN);
  EXPECT_EQ(keys[0].lParam >> 16 & KF_ALTDOWN, KF_ALTDOWN);
  EXPECT_EQ(keys[1].message, WM_KEYDOWN);
  EXPECT_EQ(keys[1].lParam, 0);
  platform::CurrentSettings().headless = false;
}
