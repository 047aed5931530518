// Which keys reach the show as key messages, and with which virtual-key
// codes: the one place that decides it for every window-system backend. A
// backend describes a pressed key in the portable terms below (a key with a
// name of its own, or the character the key types); this turns that into
// the key message. A key that has no virtual-key code of its own here gives
// no key message at all: a character must never pass for the named key whose
// code happens to equal it ('$' is not Home, '\'' is not Right).
#pragma once

#include <optional>
#include <string_view>

#include "platform/win/Win.h"

namespace platform {

// A pressed key as a backend describes it.
struct Key {
  enum class Name : unsigned char {
    kOther,      // a key of neither kind below
    kCharacter,  // a key that types `value`, a Unicode code point
    kEnter,      // Enter, and Enter on the keypad
    kEscape,
    kLeft,
    kRight,
    kUp,
    kDown,
    kPageUp,
    kPageDown,
    kHome,
    kFunction,  // F1 to F24: `value` is the number
  };
  Name name = Name::kOther;
  char32_t value = 0;

  static constexpr Key Typing(char32_t character) {
    return Key{Name::kCharacter, character};
  }
  static constexpr Key Function(unsigned number) {
    return Key{Name::kFunction, number};
  }
  bool operator==(const Key&) const = default;
};

// The virtual-key code of `key`, 0 for a key that gives no key message:
// letters as their upper-case letter whatever the case typed, digits, Space,
// Enter, Escape, the arrows, Page Up and Page Down, Home and F1 to F24.
WPARAM VirtualKeyOf(Key key);

// The key a browser's KeyboardEvent.key value describes: a name of the DOM's
// standard vocabulary ("ArrowLeft", "PageUp", "Enter", "F5") or the
// character typed ("a", "A", " ", "$"). Names this does not know, and
// characters outside ASCII, are other keys.
Key KeyOfDomName(std::string_view name);

// The message of a key pressed in `window`, none for a key that gives no
// key message. As on the classic window system: WM_KEYDOWN with the
// virtual-key code, WM_SYSKEYDOWN while Alt is held with KF_ALTDOWN in the
// high word of lParam, and KF_REPEAT there when the key was already down
// (the keyboard's auto-repeat).
std::optional<MSG> KeyMessage(HWND window, Key key, bool alt, bool repeat);

}  // namespace platform
