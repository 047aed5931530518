// Inside the SDL window system: the native window behind a window handle,
// and the video subsystem the windows live in.
#pragma once

#include <memory>
#include <string>

#include "platform/win/WindowBackend.h"

struct SDL_Window;

namespace platform {

class SdlWindow final : public NativeWindow {
 public:
  // The SDL window is to name `handle` in its events. It lives as long as
  // the program, as the video subsystem does (it is never shut down).
  SdlWindow(SDL_Window* sdl, HWND handle);
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // A window for the request; null, with SDL's reason on stderr, when none
  // can be made.
  static std::unique_ptr<SdlWindow> Open(HWND handle,
                                         const WindowRequest& request);

  bool Show(bool shown) override;
  void SetTitle(const char* title) override;
  void SetFullScreen(bool fullScreen) override;
  std::unique_ptr<GlSurface> CreateGlSurface(bool vsync,
                                             std::string& error) override;

  SDL_Window* sdl() const { return sdl_; }

 private:
  // The window covers the display it is on, as a full-screen window is made.
  void CoverDisplay();
  // The captioned window again, where it was, or 800 x 600 at the top left.
  void MakeCaptioned();

  SDL_Window* sdl_;
  // Where the captioned window was before it covered the display (outer
  // corner and size); none while it never was captioned.
  bool hasWindowedPlace_ = false;
  int windowedX_ = 0, windowedY_ = 0, windowedWidth_ = 0, windowedHeight_ = 0;
};

// Brings up SDL's video subsystem (offscreen when headless); false on failure,
// with SDL's reason on stderr.
bool InitVideo();

// Asks for the GL 3.3 core context every window is made for.
void SetGlContextAttributes();

// The SDL window behind a window handle; null for none.
SDL_Window* SdlWindowOf(HWND window);

// The window handle an SDL event names by its window id; the first window
// for an id of no window.
HWND WindowOfId(unsigned windowId);

}  // namespace platform
