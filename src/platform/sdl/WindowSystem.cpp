// Windows on SDL and the cursor (window classes and stock objects are the
// portable ones).
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/sdl/SdlWindow.h"
#include "platform/win/PlatformSettings.h"
#include "platform/win/Win.h"
#include "platform/win/WindowClasses.h"

namespace {

std::vector<std::unique_ptr<PlatformWindow>>& Windows() {
  static std::vector<std::unique_ptr<PlatformWindow>> windows;
  return windows;
}

// The window icon: a small disc shading from amber to crimson, drawn here so
// the program needs no resource file.
void SetShowIcon(SDL_Window* window) {
  constexpr int kSize = 32;
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  auto* pixels = static_cast<Uint32*>(icon->pixels);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      const float dx = (x + 0.5f) / kSize * 2 - 1;
      const float dy = (y + 0.5f) / kSize * 2 - 1;
      const float edge =
          std::clamp((0.95f - std::hypot(dx, dy)) * 16, 0.f, 1.f);
      const float t = (dy + 1) / 2;
      const auto alpha = static_cast<Uint32>(edge * 255);
      const auto red = static_cast<Uint32>(255 - 40 * t);
      const auto green = static_cast<Uint32>(190 - 170 * t);
      const auto blue = static_cast<Uint32>(40 + 30 * t);
      pixels[y * icon->pitch / 4 + x] =
          alpha << 24 | red << 16 | green << 8 | blue;
    }
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

// The window's border above and to the left of its client area; none where
// the window system cannot tell.
SDL_Point BorderOffset(SDL_Window* window) {
  int top = 0, left = 0;
  if (SDL_GetWindowBordersSize(window, &top, &left, nullptr, nullptr) != 0) {
    return SDL_Point{0, 0};
  }
  return SDL_Point{left, top};
}

// Places a captioned window so that its outer top-left corner is at (x, y).
void PlaceOuterCorner(SDL_Window* window, int x, int y) {
  const SDL_Point border = BorderOffset(window);
  SDL_SetWindowPosition(window, x + border.x, y + border.y);
}

// Widens (x, y, width, height) to the bounds of the display that holds the
// point (x, y); unchanged when the display cannot be asked.
void CoverDisplay(int& x, int& y, int& width, int& height) {
  const SDL_Point corner{x, y};
  const int count = SDL_GetNumVideoDisplays();
  for (int display = 0; display < count; ++display) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) != 0) continue;
    if (display + 1 < count && !SDL_PointInRect(&corner, &bounds)) continue;
    x = bounds.x;
    y = bounds.y;
    width = bounds.w;
    height = bounds.h;
    return;
  }
}

// The window's outer top-left corner.
void OuterCorner(SDL_Window* window, int& x, int& y) {
  const SDL_Point border = BorderOffset(window);
  SDL_GetWindowPosition(window, &x, &y);
  x -= border.x;
  y -= border.y;
}

// The window covers the display it is on, as a full-screen window is made.
void CoverDisplayWith(PlatformWindow& window) {
  SDL_Window* sdl = window.sdl;
  OuterCorner(sdl, window.windowedX, window.windowedY);
  SDL_GetWindowSize(sdl, &window.windowedWidth, &window.windowedHeight);
  window.hasWindowedPlace = true;
  int x = window.windowedX, y = window.windowedY, width = 0, height = 0;
  CoverDisplay(x, y, width, height);
  SDL_SetWindowBordered(sdl, SDL_FALSE);
  SDL_SetWindowResizable(sdl, SDL_FALSE);
  if (width > 0 && height > 0) {
    SDL_SetWindowPosition(sdl, x, y);
    SDL_SetWindowSize(sdl, width, height);
  }
  SDL_SetWindowFullscreen(sdl, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// The captioned window again, where it was, or 800 x 600 at the top left.
void MakeCaptioned(PlatformWindow& window) {
  SDL_Window* sdl = window.sdl;
  SDL_SetWindowFullscreen(sdl, 0);
  SDL_SetWindowBordered(sdl, SDL_TRUE);
  SDL_SetWindowResizable(sdl, SDL_TRUE);
  if (!window.hasWindowedPlace) {
    window.windowedX = window.windowedY = 0;
    window.windowedWidth = 800;
    window.windowedHeight = 600;
  }
  SDL_SetWindowSize(sdl, window.windowedWidth, window.windowedHeight);
  PlaceOuterCorner(sdl, window.windowedX, window.windowedY);
}

}  // namespace

namespace platform {

bool InitVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (CurrentSettings().headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "demo: cannot open the display: %s\n", SDL_GetError());
    return false;
  }
  return true;
}

HWND FirstWindow() {
  return Windows().empty() ? nullptr : Windows().front().get();
}

void SetGlContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

SDL_Window* SdlWindowOf(HWND window) { return window ? window->sdl : nullptr; }

}  // namespace platform

HWND CreateWindowExA(DWORD, const char* className, const char* title,
                     DWORD style, int x, int y, int width, int height, HWND,
                     HMENU, HINSTANCE, void*) {
  const WNDCLASSEXA* found = platform::FindWindowClass(className);
  if (!found || !platform::InitVideo()) return nullptr;

  platform::SetGlContextAttributes();
  const bool fullScreen = (style & WS_POPUP) != 0;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  if (fullScreen) {
    // The window itself covers the display, so that it does so also where
    // no window manager acts on the full-screen request.
    CoverDisplay(x, y, width, height);
    flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  SDL_Window* sdl =
      SDL_CreateWindow(title ? title : "", x, y, width, height, flags);
  if (!sdl) {
    std::fprintf(stderr, "demo: cannot create the window: %s\n",
                 SDL_GetError());
    return nullptr;
  }
  if (found->hIcon) SetShowIcon(sdl);
  if (!fullScreen) PlaceOuterCorner(sdl, x, y);
  if (style & WS_VISIBLE) SDL_ShowWindow(sdl);

  auto window = std::make_unique<PlatformWindow>();
  window->sdl = sdl;
  window->procedure = found->lpfnWndProc;
  window->style = style;
  SDL_SetWindowData(sdl, "window", window.get());
  Windows().push_back(std::move(window));
  return Windows().back().get();
}

BOOL ShowWindow(HWND window, int command) {
  if (!window || !window->sdl) return FALSE;
  const bool wasVisible =
      (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_HIDDEN) == 0;
  if (command == SW_HIDE) {
    SDL_HideWindow(window->sdl);
  } else {
    SDL_ShowWindow(window->sdl);
  }
  return wasVisible ? TRUE : FALSE;
}

BOOL SetWindowTextA(HWND window, const char* text) {
  if (!window || !window->sdl) return FALSE;
  SDL_SetWindowTitle(window->sdl, text ? text : "");
  return TRUE;
}

LONG SetWindowLongA(HWND window, int index, LONG value) {
  if (!window || !window->sdl || index != GWL_STYLE) return 0;
  const auto previous = static_cast<LONG>(window->style);
  const auto style = static_cast<DWORD>(value);
  const bool wasFullScreen = (window->style & WS_POPUP) != 0;
  const bool fullScreen = (style & WS_POPUP) != 0;
  window->style = style;
  if (fullScreen && !wasFullScreen) CoverDisplayWith(*window);
  if (!fullScreen && wasFullScreen) MakeCaptioned(*window);
  return previous;
}

HCURSOR SetCursor(HCURSOR cursor) {
  static HCURSOR current = IDC_ARROW;
  const HCURSOR previous = current;
  current = cursor;
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    SDL_ShowCursor(cursor ? SDL_ENABLE : SDL_DISABLE);
  }
  return previous;
}
