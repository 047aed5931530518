// What a window handle points to: the SDL window and the procedure of the
// class it was created from.
#pragma once

#include "platform/win/Win.h"

struct PlatformWindow {
  SDL_Window* sdl = nullptr;
  WNDPROC procedure = nullptr;
  bool destroyed = false;
};

namespace platform {

// Brings up SDL's video subsystem (offscreen when headless); false on failure,
// with SDL's reason on stderr.
bool InitVideo();

// The first window created, or null.
HWND FirstWindow();

}  // namespace platform
