// The overlay over the window's picture: the RGBA picture it is handed,
// blended at its opacity where its place puts it. It is drawn on the
// window's framebuffer after the frame, so it never enters the frame or what
// is read back from it.
#pragma once

#include "platform/d3d/Presentation.h"
#include "platform/gl/GlContext.h"

class GlOverlay {
 public:
  // Needs the context current; check valid() afterwards.
  explicit GlOverlay(GlContext& context);
  ~GlOverlay();
  GlOverlay(const GlOverlay&) = delete;
  GlOverlay& operator=(const GlOverlay&) = delete;

  bool valid() const { return program_ != 0; }
  // What to draw from now on; null: nothing. A picture like the last one is
  // not uploaded again.
  void Set(const platform::ScreenOverlay* overlay);
  bool shown() const { return shown_; }
  // Draws it onto the window's framebuffer, bound, of the given size.
  void Draw(int drawableWidth, int drawableHeight);
  // Its GL objects went with the context's last life: their names are
  // forgotten, never deleted, and it draws nothing until renewed.
  void Abandon() { program_ = vertexArray_ = texture_ = 0; }
  // After Abandon: its objects made in the context's new life, the picture
  // loaded again.
  void Renew();

 private:
  // The program, vertex array and texture; none when the program cannot be
  // made.
  void MakeObjects();
  void Upload();

  GlContext& context_;
  GLuint program_ = 0;
  GLint rectangleLocation_ = -1;
  GLint opacityLocation_ = -1;
  GLuint vertexArray_ = 0;
  GLuint texture_ = 0;
  platform::RgbaPicture uploaded_;  // what the texture holds
  platform::OverlayPlace place_;
  float opacity_ = 1.0f;
  bool shown_ = false;
};
