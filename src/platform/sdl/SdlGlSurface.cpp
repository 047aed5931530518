// GL contexts on SDL windows, and the desktop's display mode.
#include <SDL2/SDL.h>

#include <cstring>

#include "platform/sdl/SdlWindow.h"
#include "platform/win/GraphicsOutput.h"

namespace platform {
namespace {

class SdlGlSurface final : public GlSurface {
 public:
  SdlGlSurface(SDL_Window* window, SDL_GLContext context)
      : window_(window), context_(context) {}
  ~SdlGlSurface() override {
    if (SDL_GL_GetCurrentContext() == context_) {
      SDL_GL_MakeCurrent(window_, nullptr);
    }
    SDL_GL_DeleteContext(context_);
  }
  SdlGlSurface(const SdlGlSurface&) = delete;
  SdlGlSurface& operator=(const SdlGlSurface&) = delete;

  void MakeCurrent() override {
    if (SDL_GL_GetCurrentContext() != context_) {
      SDL_GL_MakeCurrent(window_, context_);
    }
  }
  void Swap() override { SDL_GL_SwapWindow(window_); }
  void DrawableSize(int& width, int& height) const override {
    SDL_GL_GetDrawableSize(window_, &width, &height);
  }
  // SDL's offscreen driver draws to no screen.
  bool Visible() const override {
    const char* driver = SDL_GetCurrentVideoDriver();
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_HIDDEN) == 0 &&
           !(driver != nullptr && std::strcmp(driver, "offscreen") == 0);
  }

 private:
  SDL_Window* window_;
  SDL_GLContext context_;
};

}  // namespace

std::unique_ptr<GlSurface> CreateGlSurface(HWND window, bool vsync,
                                           std::string& error) {
  SDL_Window* sdl = SdlWindowOf(window);
  if (!sdl) {
    error = "no window";
    return nullptr;
  }
  SetGlContextAttributes();
  SDL_GLContext context = SDL_GL_CreateContext(sdl);
  if (!context) {
    error = SDL_GetError();
    return nullptr;
  }
  auto surface = std::make_unique<SdlGlSurface>(sdl, context);
  surface->MakeCurrent();
  SDL_GL_SetSwapInterval(vsync ? 1 : 0);
  return surface;
}

bool DesktopDisplayMode(DisplayMode& mode) {
  SDL_DisplayMode desktop{};
  if (!InitVideo() || SDL_GetDesktopDisplayMode(0, &desktop) != 0) {
    return false;
  }
  mode = DisplayMode{static_cast<unsigned>(desktop.w),
                     static_cast<unsigned>(desktop.h),
                     static_cast<unsigned>(desktop.refresh_rate)};
  return true;
}

}  // namespace platform
