// What an SDL key press says to the show: SDL's key described in the
// portable terms of platform/win/KeyTranslation.h, which decide the message.
#pragma once

#include <SDL2/SDL_events.h>

#include "platform/win/WindowBackend.h"

namespace platform {

// The key event of a key press in `window`. A key's character is the one
// SDL names it by: what the key types without modifiers in the keyboard's
// layout.
WindowEvent SdlKeyEvent(HWND window, const SDL_KeyboardEvent& key);

}  // namespace platform
