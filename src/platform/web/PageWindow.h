// Inside the browser window system: the native window behind the show's
// window handle, which is the page's canvas.
#pragma once

#include <memory>
#include <string>

#include "platform/win/WindowBackend.h"

namespace platform {

class PageWindow final : public NativeWindow {
 public:
  // The canvas is shown at once when the request is visible; position and
  // size are the page's (its backing store has its size in device pixels).
  explicit PageWindow(const WindowRequest& request);

  bool Show(bool shown) override;
  void SetTitle(const char* title) override;
  void SetFullScreen(bool fullScreen) override;
  std::unique_ptr<GlSurface> CreateGlSurface(bool vsync,
                                             std::string& error) override;
};

// A WebGL2 context on the canvas (see platform::CreateGlSurface).
std::unique_ptr<GlSurface> CreatePageGlSurface(bool vsync, std::string& error);

}  // namespace platform
