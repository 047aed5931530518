// SDL's keys in the portable terms of the key translation.
#include "platform/sdl/SdlKeyEvent.h"

namespace platform {
namespace {

Key KeyOf(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return Key{Key::Name::kEnter};
    case SDLK_ESCAPE:
      return Key{Key::Name::kEscape};
    case SDLK_LEFT:
      return Key{Key::Name::kLeft};
    case SDLK_RIGHT:
      return Key{Key::Name::kRight};
    case SDLK_UP:
      return Key{Key::Name::kUp};
    case SDLK_DOWN:
      return Key{Key::Name::kDown};
    case SDLK_PAGEUP:
      return Key{Key::Name::kPageUp};
    case SDLK_PAGEDOWN:
      return Key{Key::Name::kPageDown};
    case SDLK_HOME:
      return Key{Key::Name::kHome};
    default:
      break;
  }
  // Function keys come in two runs of scan codes.
  if (sym >= SDLK_F1 && sym <= SDLK_F12) {
    return Key::Function(static_cast<unsigned>(sym - SDLK_F1) + 1);
  }
  if (sym >= SDLK_F13 && sym <= SDLK_F24) {
    return Key::Function(static_cast<unsigned>(sym - SDLK_F13) + 13);
  }
  // Other keys without a character have codes made from their scan codes.
  if (sym & SDLK_SCANCODE_MASK) return Key{};
  return Key::Typing(static_cast<char32_t>(sym));
}

}  // namespace

WindowEvent SdlKeyEvent(HWND window, const SDL_KeyboardEvent& key) {
  return WindowEvent::KeyPress(window, KeyOf(key.keysym.sym),
                               (key.keysym.mod & KMOD_ALT) != 0,
                               key.repeat != 0);
}

}  // namespace platform
