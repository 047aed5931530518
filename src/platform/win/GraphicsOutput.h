// What the graphics device asks of the window system: a GL context drawing
// to a window, and the desktop's display mode. The window system's backend
// provides them (SDL natively), so the device backend needs no window system
// of its own.
#pragma once

#include <memory>
#include <string>

#include "platform/base/BaseTypes.h"

namespace platform {

// A GL context made on a window, and the window's default framebuffer.
class GlSurface {
 public:
  virtual ~GlSurface() = default;

  // Makes the context current on the calling thread if it is not.
  virtual void MakeCurrent() = 0;
  // Shows what was drawn to the default framebuffer.
  virtual void Swap() = 0;
  // The default framebuffer's size in pixels.
  virtual void DrawableSize(int& width, int& height) const = 0;
  // Whether anyone can see the window: it is shown, on a real display.
  // Frames of a window nobody sees need not reach its framebuffer.
  virtual bool Visible() const = 0;
  // How many times the context was lost and made again (a WebGL context on
  // a GPU reset); every GL object made before a change is gone with the
  // context it was made in. A native context lasts: always 0.
  virtual unsigned ContextGeneration() const { return 0; }
};

// An OpenGL 3.3 core context on the window, current on return, swapping
// with the display's refresh when `vsync`; null, with the reason in `error`,
// when none can be made.
std::unique_ptr<GlSurface> CreateGlSurface(HWND window, bool vsync,
                                           std::string& error);

struct DisplayMode {
  unsigned width;
  unsigned height;
  unsigned refreshRate;  // in hertz; 0 when unknown
};

// The desktop's mode on the first display; false when there is no display.
bool DesktopDisplayMode(DisplayMode& mode);

}  // namespace platform
