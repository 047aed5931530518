// GL contexts on SDL windows.
#include "platform/sdl/SdlGlSurface.h"

#include <SDL2/SDL.h>

#include <cstring>

#include "platform/sdl/SdlWindow.h"

namespace platform {
namespace {

// Ties one GL context to an SDL window behind the GlSurface interface. CreateSdlGlSurface sets the
// attributes, creates the context and passes it to the surface, which owns it and deletes it on
// destruction. The window is only borrowed, so it has to outlive the surface.
class SdlGlSurface final : public GlSurface {
 public:
  SdlGlSurface(SDL_Window* window, SDL_GLContext context)
      : window_(window), context_(context) {}
  ~SdlGlSurface() override {
    // Unbinds only its own context, so destroying this surface leaves another surface's current
    // context in place.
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
  // The size is in pixels, which on a high-DPI display can exceed the window's size in screen
  // units.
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

std::unique_ptr<GlSurface> CreateSdlGlSurface(SDL_Window* window, bool vsync,
                                              std::string& error) {
  SetGlContextAttributes();
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    error = SDL_GetError();
    return nullptr;
  }
  auto surface = std::make_unique<SdlGlSurface>(window, context);
  surface->MakeCurrent();
  // The swap interval applies to the current context, so this has to come after MakeCurrent.
  SDL_GL_SetSwapInterval(vsync ? 1 : 0);
  return surface;
}

}  // namespace platform
