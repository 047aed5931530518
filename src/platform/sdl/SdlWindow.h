// Inside the SDL window system: what a window handle points to (the SDL
// window and the procedure of the class it was created from), and the video
// subsystem the windows live in.
#pragma once

#include "platform/win/Win.h"

struct SDL_Window;

struct PlatformWindow {
  SDL_Window* sdl = nullptr;
  WNDPROC procedure = nullptr;
  bool destroyed = false;
  DWORD style = 0;
  // Where the captioned window was before it covered the display (outer
  // corner and size); none while it never was captioned.
  bool hasWindowedPlace = false;
  int windowedX = 0, windowedY = 0, windowedWidth = 0, windowedHeight = 0;
};

namespace platform {

// Brings up SDL's video subsystem (offscreen when headless); false on failure,
// with SDL's reason on stderr.
bool InitVideo();

// The first window created, or null.
HWND FirstWindow();

// Asks for the GL 3.3 core context every window is made for.
void SetGlContextAttributes();

// The SDL window behind a window handle; null for none.
SDL_Window* SdlWindowOf(HWND window);

}  // namespace platform
