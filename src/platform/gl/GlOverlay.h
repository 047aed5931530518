// The player's overlay over the window's picture: its lines in a small
// built-in font (capitals, digits and ": / % .") on a dark box at the top
// left, and a progress bar under them when it has one, blended at the
// overlay's opacity. It is drawn on the window's framebuffer after the
// frame, so it never enters the frame or what is read back from it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/d3d/DeviceBackend.h"
#include "platform/gl/GlContext.h"

// The overlay as a picture: RGBA bytes, top row first.
struct OverlayPicture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;
};

// What the overlay's lines and bar look like (the opacity is applied when
// the picture is drawn).
OverlayPicture DrawOverlayPicture(const ScreenOverlay& overlay);

class GlOverlay {
 public:
  // Needs the context current; check valid() afterwards.
  explicit GlOverlay(GlContext& context);
  ~GlOverlay();
  GlOverlay(const GlOverlay&) = delete;
  GlOverlay& operator=(const GlOverlay&) = delete;

  bool valid() const { return program_ != 0; }
  // What to draw from now on; null: nothing.
  void Set(const ScreenOverlay* overlay);
  bool shown() const { return overlay_.has_value(); }
  // Draws it onto the window's framebuffer, bound, of the given size.
  void Draw(int drawableWidth, int drawableHeight);

 private:
  void Upload(const OverlayPicture& picture);

  GlContext& context_;
  GLuint program_ = 0;
  GLint rectangleLocation_ = -1;
  GLint opacityLocation_ = -1;
  GLuint vertexArray_ = 0;
  GLuint texture_ = 0;
  int pictureWidth_ = 0;
  int pictureHeight_ = 0;
  std::optional<ScreenOverlay> overlay_;
};
