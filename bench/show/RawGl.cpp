// The raw OpenGL baseline.
#include "RawGl.h"

#include <cstdint>
#include <vector>

namespace {

using rawgl::kFrameHeight;
using rawgl::kFrameWidth;

// Does all GL setup once in the constructor, so that a frame is only a clear and a run of
// identical draws. The texture, program, vertex array and blend state are left bound in the
// window's context, and Frame counts on finding them there. ready_ turns true only at the very
// end, so check ready() before calling Frame.
const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 position;
layout(location = 1) in vec2 uv;
out vec2 texcoord;
void main() { texcoord = uv; gl_Position = vec4(position, 0.0, 1.0); })";

const char* kFragmentShader = R"(#version 330 core
in vec2 texcoord;
uniform sampler2D picture;
uniform vec4 tint;
out vec4 colour;
void main() { colour = texture(picture, texcoord) * tint; })";

}  // namespace

RawGl::RawGl() {
  if (!window_.ready()) return;
  // An 800 x 600 picture with a gradient, like the show's full-screen ones,
  // sampled as the show samples its pictures: a full mip chain, trilinear.
  std::vector<std::uint32_t> pixels(kFrameWidth * kFrameHeight);
  for (int y = 0; y < kFrameHeight; ++y) {
    for (int x = 0; x < kFrameWidth; ++x) {
      // Red grows with x and green with y, both staying below 255: x = 799 gives 799 * 255 / 800 =
      // 254.
      pixels[y * kFrameWidth + x] = 0xFF000000u |
                                    (x * 255 / kFrameWidth) << 16 |
                                    (y * 255 / kFrameHeight) << 8 | 0x40;
    }
  }
  rawgl::MakeTexture(kFrameWidth, kFrameHeight, pixels.data(), true);

  const GLuint program = rawgl::MakeProgram(kVertexShader, kFragmentShader);
  if (program == 0) return;
  glUseProgram(program);
  glUniform1i(glGetUniformLocation(program, "picture"), 0);
  // The picture is opaque, so this alpha alone sets the blend: each quad puts 0.25 of itself over
  // 0.75 of what is there.
  glUniform4f(glGetUniformLocation(program, "tint"), 1, 1, 1, 0.25f);

  const float quad[] = {-1, -1, 0, 1, 1, -1, 1, 1, 1,  1, 1, 0,
                        -1, -1, 0, 1, 1, 1,  1, 0, -1, 1, 0, 0};
  GLuint vao = 0, vbo = 0;
  glGenVertexArrays(1, &vao);
  glBindVertexArray(vao);
  glGenBuffers(1, &vbo);
  glBindBuffer(GL_ARRAY_BUFFER, vbo);
  glBufferData(GL_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
  // Each vertex is four floats, x, y, u, v: 16 bytes, with u at byte 8.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 16, nullptr);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 16,
                        reinterpret_cast<void*>(8));
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  ready_ = true;
}

void RawGl::Frame(int quads) {
  window_.BeginFrame();
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  for (int quad = 0; quad < quads; ++quad) glDrawArrays(GL_TRIANGLES, 0, 6);
  window_.Present();
}
