// Windows on SDL: the native windows behind the window layer's handles.
#include "platform/sdl/SdlWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/sdl/SdlGlSurface.h"
#include "platform/win/PlatformSettings.h"
#include "platform/win/PlatformWindow.h"

namespace platform {
namespace {

constexpr char kHandle[] = "window";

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
void CoverDisplayBounds(int& x, int& y, int& width, int& height) {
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

}  // namespace

SdlWindow::SdlWindow(SDL_Window* sdl, HWND handle) : sdl_(sdl) {
  SDL_SetWindowData(sdl_, kHandle, handle);
}

std::unique_ptr<SdlWindow> SdlWindow::Open(HWND handle,
                                           const WindowRequest& request) {
  if (!InitVideo()) return nullptr;
  SetGlContextAttributes();
  int x = request.x, y = request.y;
  int width = request.width, height = request.height;
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
  if (request.fullScreen) {
    // The window itself covers the display, so that it does so also where
    // no window manager acts on the full-screen request.
    CoverDisplayBounds(x, y, width, height);
    flags |= SDL_WINDOW_BORDERLESS | SDL_WINDOW_FULLSCREEN_DESKTOP;
  } else {
    flags |= SDL_WINDOW_RESIZABLE;
  }
  SDL_Window* sdl = SDL_CreateWindow(request.title, x, y, width, height, flags);
  if (!sdl) {
    std::fprintf(stderr, "demo: cannot create the window: %s\n",
                 SDL_GetError());
    return nullptr;
  }
  if (request.icon) SetShowIcon(sdl);
  if (!request.fullScreen) PlaceOuterCorner(sdl, x, y);
  if (request.visible) SDL_ShowWindow(sdl);
  return std::make_unique<SdlWindow>(sdl, handle);
}

bool SdlWindow::Show(bool shown) {
  const bool wasVisible = (SDL_GetWindowFlags(sdl_) & SDL_WINDOW_HIDDEN) == 0;
  if (shown) {
    SDL_ShowWindow(sdl_);
  } else {
    SDL_HideWindow(sdl_);
  }
  return wasVisible;
}

void SdlWindow::SetTitle(const char* title) { SDL_SetWindowTitle(sdl_, title); }

void SdlWindow::SetFullScreen(bool fullScreen) {
  if (fullScreen) {
    CoverDisplay();
  } else {
    MakeCaptioned();
  }
}

std::unique_ptr<GlSurface> SdlWindow::CreateGlSurface(bool vsync,
                                                      std::string& error) {
  return CreateSdlGlSurface(sdl_, vsync, error);
}

void SdlWindow::CoverDisplay() {
  OuterCorner(sdl_, windowedX_, windowedY_);
  SDL_GetWindowSize(sdl_, &windowedWidth_, &windowedHeight_);
  hasWindowedPlace_ = true;
  int x = windowedX_, y = windowedY_, width = 0, height = 0;
  CoverDisplayBounds(x, y, width, height);
  SDL_SetWindowBordered(sdl_, SDL_FALSE);
  SDL_SetWindowResizable(sdl_, SDL_FALSE);
  if (width > 0 && height > 0) {
    SDL_SetWindowPosition(sdl_, x, y);
    SDL_SetWindowSize(sdl_, width, height);
  }
  SDL_SetWindowFullscreen(sdl_, SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlWindow::MakeCaptioned() {
  SDL_SetWindowFullscreen(sdl_, 0);
  SDL_SetWindowBordered(sdl_, SDL_TRUE);
  SDL_SetWindowResizable(sdl_, SDL_TRUE);
  if (!hasWindowedPlace_) {
    windowedX_ = windowedY_ = 0;
    windowedWidth_ = 800;
    windowedHeight_ = 600;
  }
  SDL_SetWindowSize(sdl_, windowedWidth_, windowedHeight_);
  PlaceOuterCorner(sdl_, windowedX_, windowedY_);
}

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

void SetGlContextAttributes() {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
}

SDL_Window* SdlWindowOf(HWND window) {
  if (!window || !window->native) return nullptr;
  return static_cast<SdlWindow&>(*window->native).sdl();
}

HWND WindowOfId(unsigned windowId) {
  SDL_Window* sdl = SDL_GetWindowFromID(windowId);
  if (sdl) return static_cast<HWND>(SDL_GetWindowData(sdl, kHandle));
  // The show has one window; events without a known window go to it.
  return FirstWindow();
}

}  // namespace platform
