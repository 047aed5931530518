// SDL's keys reach the window procedure as WM_KEYDOWN with their virtual-key
// codes, or as WM_SYSKEYDOWN while Alt is held, with the repeat bit on an
// auto-repeat; keys without a code of their own give no message at all.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/SdlKeyEvent.h"
#include "platform/sdl/SdlWindow.h"
#include "platform/win/KeyTranslation.h"
#include "platform/win/PlatformSettings.h"
#include "platform/win/Win.h"

namespace {

SDL_KeyboardEvent KeyPress(SDL_Keycode sym, Uint16 modifiers = KMOD_NONE,
                           bool repeat = false) {
  SDL_KeyboardEvent key{};
  key.type = SDL_KEYDOWN;
  key.state = SDL_PRESSED;
  key.repeat = repeat ? 1 : 0;
  key.keysym.sym = sym;
  key.keysym.mod = modifiers;
  return key;
}

// The message the window layer makes of the key's event.
std::optional<MSG> MessageOf(const SDL_KeyboardEvent& key) {
  const platform::WindowEvent event = platform::SdlKeyEvent(nullptr, key);
  return platform::KeyMessage(event.window, event.key, event.alt, event.repeat);
}

// The characters whose codes are those of Page Up, Page Down, End, Home,
// the arrows and the rest up to Help: SDL names a key by its character, so
// the apostrophe key is SDLK_QUOTE (0x27, Right's code), the dollar key of a
// French keyboard SDLK_DOLLAR (0x24, Home's).
TEST(KeyMessages, CharactersThatAliasAVirtualKeyGiveNoMessage) {
  for (SDL_Keycode sym = 0x21; sym <= 0x2F; ++sym) {
    SCOPED_TRACE(static_cast<char>(sym));
    EXPECT_FALSE(MessageOf(KeyPress(sym)));
  }
}

TEST(KeyMessages, CarryTheVirtualKeyCodes) {
  const struct {
    SDL_Keycode key;
    WPARAM virtualKey;  // 0: no message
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
      {SDLK_m, 'M'},
      {SDLK_0, '0'},
      {SDLK_5, '5'},
      {SDLK_F1, VK_F1},
      {SDLK_F12, VK_F1 + 11},
      {SDLK_F13, VK_F1 + 12},
      {SDLK_F24, VK_F24},
      // No code of their own here. Insert must not pass for the letter its
      // scan code's low byte spells ('I').
      {SDLK_INSERT, 0},
      {SDLK_END, 0},
      {SDLK_DELETE, 0},
      {SDLK_BACKSPACE, 0},
      {SDLK_TAB, 0},
      {SDLK_KP_4, 0},
      {SDLK_SEMICOLON, 0},
      {SDLK_AT, 0},
      {SDLK_LALT, 0},
      {0xE9, 0},  // é, a key of its own on a French keyboard
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(SDL_GetKeyName(c.key));
    const auto message = MessageOf(KeyPress(c.key));
    EXPECT_EQ(message ? message->wParam : 0, c.virtualKey);
  }
}

TEST(KeyMessages, CarryAltAndRepeat) {
  const struct {
    Uint16 modifiers;
    bool repeat;
    UINT message;
    LPARAM lParam;
  } cases[] = {
      {KMOD_NONE, false, WM_KEYDOWN, 0},
      {KMOD_LALT, false, WM_SYSKEYDOWN, LPARAM{KF_ALTDOWN} << 16},
      {KMOD_RALT, false, WM_SYSKEYDOWN, LPARAM{KF_ALTDOWN} << 16},
      {KMOD_LSHIFT, true, WM_KEYDOWN, LPARAM{KF_REPEAT} << 16},
      {KMOD_LALT, true, WM_SYSKEYDOWN, LPARAM{KF_ALTDOWN | KF_REPEAT} << 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.modifiers << " " << c.repeat);
    const auto message =
        MessageOf(KeyPress(SDLK_RETURN, c.modifiers, c.repeat));
    ASSERT_TRUE(message);
    EXPECT_EQ(message->message, c.message);
    EXPECT_EQ(message->wParam, VK_RETURN);
    EXPECT_EQ(message->lParam, c.lParam);
  }
}

// Through the queue: the keys that give no message leave no gap and hold
// nothing back.
TEST(KeyMessages, OnlyKeysWithCodesReachTheQueue) {
  platform::CurrentSettings().headless = true;
  ASSERT_TRUE(platform::InitVideo());
  for (const SDL_Keycode sym : {SDLK_QUOTE, SDLK_q, SDLK_DOLLAR, SDLK_ESCAPE}) {
    SDL_Event event{};
    event.key = KeyPress(sym);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
  }
  // SDL ends each round of polling with a marker, so a round may come back
  // empty while events wait behind it.
  std::vector<WPARAM> keys;
  MSG message{};
  for (int round = 0; round < 100 && keys.size() < 2; ++round) {
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_KEYDOWN) keys.push_back(message.wParam);
    }
  }
  EXPECT_EQ(keys, (std::vector<WPARAM>{'Q', VK_ESCAPE}));
  platform::CurrentSettings().headless = false;
}

}  // namespace
