// A plain OpenGL baseline: an offscreen window with an 800 x 600 framebuffer
// and the simplest program that draws textured, alpha-blended screen quads.
// It measures what this machine's GL can do for the show's sprite steps.
#pragma once

#include "support/RawGlWindow.h"

class RawGl {
 public:
  RawGl();

  bool ready() const { return ready_; }
  // One frame: clear, `quads` full-screen textured quads blended over each
  // other, then the frame shown on the window as the device shows its own.
  void Frame(int quads);

 private:
  rawgl::RawGlWindow window_;
  bool ready_ = false;
};
