// Only keys with a virtual-key code of their own give key messages; a
// character never passes for the named key whose code equals it. The
// browser's key names are translated here too, so this runs natively and in
// the web build alike.
#include "platform/win/KeyTranslation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using platform::Key;
using platform::KeyMessage;
using platform::KeyOfDomName;
using platform::VirtualKeyOf;

// The characters whose codes are those of Page Up, Page Down, End, Home,
// the arrows, Select, Print, Execute, Print Screen, Insert, Delete and Help
// ("'" is Right, "$" is Home, "!" is Page Up).
TEST(KeyTranslation, CharactersThatAliasAVirtualKeyGiveNoMessage) {
  for (char c = 0x21; c <= 0x2F; ++c) {
    const std::string name(1, c);
    SCOPED_TRACE(name);
    EXPECT_EQ(KeyOfDomName(name), Key::Typing(static_cast<char32_t>(c)));
    EXPECT_EQ(VirtualKeyOf(Key::Typing(static_cast<char32_t>(c))), 0u);
    EXPECT_FALSE(KeyMessage(nullptr, KeyOfDomName(name), false, false));
  }
}

TEST(KeyTranslation, DomNamesOfTheKeysWithCodes) {
  const struct {
    const char* name;
    WPARAM code;  // 0: no key message
  } cases[] = {
      {"a", 'A'},
      {"A", 'A'},
      {"m", 'M'},
      {"z", 'Z'},
      {"0", '0'},
      {"9", '9'},
      {" ", VK_SPACE},
      {"Enter", VK_RETURN},
      {"Escape", VK_ESCAPE},
      {"ArrowLeft", VK_LEFT},
      {"ArrowRight", VK_RIGHT},
      {"ArrowUp", VK_UP},
      {"ArrowDown", VK_DOWN},
      {"PageUp", VK_PRIOR},
      {"PageDown", VK_NEXT},
      {"Home", VK_HOME},
      {"F1", VK_F1},
      {"F5", VK_F1 + 4},
      {"F24", VK_F24},
      // Keys without a code of their own here.
      {"F0", 0},
      {"F25", 0},
      {"F05", 0},
      {"End", 0},
      {"Insert", 0},
      {"Delete", 0},
      {"Tab", 0},
      {"Backspace", 0},
      {"Shift", 0},
      {"Dead", 0},
      {":", 0},
      {"@", 0},
      {"`", 0},
      {"\xC3\xA9", 0},  // é
      {"", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(VirtualKeyOf(KeyOfDomName(c.name)), c.code);
  }
}

// As on the classic window system: Alt makes a system key with KF_ALTDOWN,
// an auto-repeat has KF_REPEAT, both in the high word of lParam.
TEST(KeyTranslation, MessagesCarryAltAndRepeat) {
  const struct {
    bool alt, repeat;
    UINT message;
    LPARAM lParam;
  } cases[] = {
      {false, false, WM_KEYDOWN, 0},
      {true, false, WM_SYSKEYDOWN, LPARAM{KF_ALTDOWN} << 16},
      {false, true, WM_KEYDOWN, LPARAM{KF_REPEAT} << 16},
      {true, true, WM_SYSKEYDOWN, LPARAM{KF_ALTDOWN | KF_REPEAT} << 16},
  };
  const HWND window = reinterpret_cast<HWND>(std::uintptr_t{0x10});
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.alt << c.repeat);
    const auto message =
        KeyMessage(window, Key{Key::Name::kEnter}, c.alt, c.repeat);
    ASSERT_TRUE(message);
    EXPECT_EQ(message->hwnd, window);
    EXPECT_EQ(message->message, c.message);
    EXPECT_EQ(message->wParam, VK_RETURN);
    EXPECT_EQ(message->lParam, c.lParam);
  }
  // The bits are those of lParam the classic system documents.
  EXPECT_EQ(LPARAM{KF_ALTDOWN} << 16, LPARAM{1} << 29);
  EXPECT_EQ(LPARAM{KF_REPEAT} << 16, LPARAM{1} << 30);
}

}  // namespace
