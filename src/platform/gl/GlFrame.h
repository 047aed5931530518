// The frame every device renders into: an 800 x 600 offscreen framebuffer
// with colour and 24-bit depth. Present scales it onto the window keeping
// its 4:3 shape (black bars fill the rest); the frame can be read back.
#pragma once

#include "platform/gl/GlApi.h"

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/gl/GlContext.h"

class GlFrame {
 public:
  // Needs the context current; check complete() afterwards.
  explicit GlFrame(GlContext& context);
  ~GlFrame();
  GlFrame(const GlFrame&) = delete;
  GlFrame& operator=(const GlFrame&) = delete;

  bool complete() const { return complete_; }
  // Makes the frame the target of drawing and clearing.
  void Bind();
  // Draws the frame onto the window's drawable (of the given size), then
  // what `over` draws on top of it there, and swaps; the frame keeps its
  // contents.
  void Present(int drawableWidth, int drawableHeight,
               const std::function<void()>& over = nullptr);
  // The frame's pixels as opaque 0xFFRRGGBB, top row first.
  std::vector<std::uint32_t> Read();

 private:
  GlContext& context_;
  GLuint framebuffer_ = 0;
  GLuint color_ = 0;
  GLuint depth_ = 0;
  bool complete_ = false;
};

// Where a 4:3 frame goes in a drawable: the largest centred rectangle of
// that shape (x, y from the bottom-left, as GL counts).
struct FramePlacement {
  int x, y, width, height;
};
FramePlacement PlaceFrame(int drawableWidth, int drawableHeight);
