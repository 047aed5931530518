// Plain OpenGL pieces for the baselines that the benches hold the device
// against: a hidden window with a GL 3.3 core context of its own, an
// offscreen 800 x 600 frame finished as the device finishes its frames on a
// hidden window (wait for the rasteriser), shader programs and textures.
#pragma once

#include <epoxy/gl.h>

#include <cstdint>

struct SDL_Window;

namespace rawgl {

constexpr int kFrameWidth = 800;
constexpr int kFrameHeight = 600;

// A linked program of the two sources; 0 when either does not compile or the
// program does not link (the log goes to stderr).
GLuint MakeProgram(const char* vertexSource, const char* fragmentSource);

// A 2D texture of 0xAARRGGBB pixels, top row first, filtered linearly; with a
// full mip chain sampled trilinearly when `mipmaps` is set.
GLuint MakeTexture(int width, int height, const std::uint32_t* pixels,
                   bool mipmaps);

class RawGlWindow {
 public:
  RawGlWindow();
  ~RawGlWindow();
  RawGlWindow(const RawGlWindow&) = delete;
  RawGlWindow& operator=(const RawGlWindow&) = delete;

  // The context exists, is current and its offscreen frame is complete.
  bool ready() const { return ready_; }
  // Makes the context current (another may have been made current since)
  // and binds the offscreen frame with its viewport.
  void BeginFrame();
  // Waits until the frame is drawn.
  void Present();

 private:
  SDL_Window* window_ = nullptr;
  void* context_ = nullptr;
  GLuint framebuffer_ = 0;
  GLuint renderbuffers_[2] = {};
  bool ready_ = false;
};

}  // namespace rawgl
