// The keys that give key messages, their virtual-key codes, and the DOM's
// names of them.
#include "platform/win/KeyTranslation.h"

#include <array>
#include <charconv>
#include <utility>

namespace platform {
namespace {

constexpr unsigned kFunctionKeys = 24;

WPARAM VirtualKeyOfCharacter(char32_t character) {
  if (character >= 'a' && character <= 'z') return 'A' + (character - 'a');
  if ((character >= 'A' && character <= 'Z') ||
      (character >= '0' && character <= '9') || character == ' ') {
    return character;  // VK_SPACE is the space character
  }
  return 0;
}

// KeyboardEvent.key values of the named keys (the DOM's UI Events key
// values).
constexpr std::array<std::pair<std::string_view, Key::Name>, 9> kDomNames = {{
    {"Enter", Key::Name::kEnter},
    {"Escape", Key::Name::kEscape},
    {"ArrowLeft", Key::Name::kLeft},
    {"ArrowRight", Key::Name::kRight},
    {"ArrowUp", Key::Name::kUp},
    {"ArrowDown", Key::Name::kDown},
    {"PageUp", Key::Name::kPageUp},
    {"PageDown", Key::Name::kPageDown},
    {"Home", Key::Name::kHome},
}};

// "F1" to "F24" as a function key; other keys for anything else.
Key FunctionKeyOfDomName(std::string_view name) {
  if (name.size() < 2 || name.size() > 3 || name[0] != 'F' || name[1] == '0') {
    return {};
  }
  unsigned number = 0;
  const char* end = name.data() + name.size();
  const auto [stop, error] = std::from_chars(name.data() + 1, end, number);
  if (error != std::errc() || stop != end || number < 1 ||
      number > kFunctionKeys) {
    return {};
  }
  return Key::Function(number);
}

}  // namespace

WPARAM VirtualKeyOf(Key key) {
  switch (key.name) {
    case Key::Name::kCharacter:
      return VirtualKeyOfCharacter(key.value);
    case Key::Name::kEnter:
      return VK_RETURN;
    case Key::Name::kEscape:
      return VK_ESCAPE;
    case Key::Name::kLeft:
      return VK_LEFT;
    case Key::Name::kRight:
      return VK_RIGHT;
    case Key::Name::kUp:
      return VK_UP;
    case Key::Name::kDown:
      return VK_DOWN;
    case Key::Name::kPageUp:
      return VK_PRIOR;
    case Key::Name::kPageDown:
      return VK_NEXT;
    case Key::Name::kHome:
      return VK_HOME;
    case Key::Name::kFunction:
      return key.value >= 1 && key.value <= kFunctionKeys
                 ? VK_F1 + (key.value - 1)
                 : 0;
    case Key::Name::kOther:
      break;
  }
  return 0;
}

Key KeyOfDomName(std::string_view name) {
  // One byte is an ASCII character: printable keys are named by what they
  // type.
  if (name.size() == 1) {
    const auto byte = static_cast<unsigned char>(name[0]);
    return byte < 0x80 ? Key::Typing(byte) : Key{};
  }
  for (const auto& [domName, keyName] : kDomNames) {
    if (name == domName) return Key{keyName, 0};
  }
  return FunctionKeyOfDomName(name);
}

std::optional<MSG> KeyMessage(HWND window, Key key, bool alt, bool repeat) {
  const WPARAM code = VirtualKeyOf(key);
  if (code == 0) return std::nullopt;
  const WORD flags = (alt ? KF_ALTDOWN : 0) | (repeat ? KF_REPEAT : 0);
  return MSG{window, alt ? WM_SYSKEYDOWN : WM_KEYDOWN, code,
             LPARAM{flags} << 16};
}

}  // namespace platform
