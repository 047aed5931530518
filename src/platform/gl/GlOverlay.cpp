// The overlay's picture and its drawing over the window's framebuffer.
#include "platform/gl/GlOverlay.h"

#include <algorithm>
#include <array>
#include <string>

#include "platform/gl/GlCheck.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/PipelineShaders.h"

namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kDot = 2;  // picture pixels per glyph pixel
constexpr int kAdvance = (kGlyphWidth + 1) * kDot;
constexpr int kLineHeight = (kGlyphHeight + 3) * kDot;
constexpr int kPadding = 8;
constexpr int kBarGap = 6;
constexpr int kBarHeight = 6;
constexpr int kBarWidth = 200;  // at least
constexpr int kMargin = 16;     // from the drawable's top-left corner

struct Rgba {
  std::uint8_t r, g, b, a;
};
constexpr Rgba kBox{0, 0, 0, 170};
constexpr Rgba kInk{255, 255, 255, 255};
constexpr Rgba kBarTrack{255, 255, 255, 70};
constexpr Rgba kBarFill{255, 255, 255, 230};

// Rows top first; bit 4 is the leftmost pixel.
struct Glyph {
  char character;
  std::array<std::uint8_t, kGlyphHeight> rows;
};

constexpr Glyph kGlyphs[] = {
    {'0', {0x0E, 0x11, 0x13, 0x15, 0x19, 0x11, 0x0E}},
    {'1', {0x04, 0x0C, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'2', {0x0E, 0x11, 0x01, 0x02, 0x04, 0x08, 0x1F}},
    {'3', {0x1E, 0x01, 0x01, 0x0E, 0x01, 0x01, 0x1E}},
    {'4', {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02, 0x02}},
    {'5', {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x11, 0x0E}},
    {'6', {0x06, 0x08, 0x10, 0x1E, 0x11, 0x11, 0x0E}},
    {'7', {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08, 0x08}},
    {'8', {0x0E, 0x11, 0x11, 0x0E, 0x11, 0x11, 0x0E}},
    {'9', {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x02, 0x0C}},
    {':', {0x00, 0x0C, 0x0C, 0x00, 0x0C, 0x0C, 0x00}},
    {'/', {0x01, 0x02, 0x02, 0x04, 0x08, 0x08, 0x10}},
    {'%', {0x19, 0x1A, 0x02, 0x04, 0x08, 0x0B, 0x13}},
    {'.', {0x00, 0x00, 0x00, 0x00, 0x00, 0x0C, 0x0C}},
    {'A', {0x0E, 0x11, 0x11, 0x1F, 0x11, 0x11, 0x11}},
    {'D', {0x1E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x1E}},
    {'E', {0x1F, 0x10, 0x10, 0x1E, 0x10, 0x10, 0x1F}},
    {'G', {0x0E, 0x11, 0x10, 0x17, 0x11, 0x11, 0x0F}},
    {'I', {0x0E, 0x04, 0x04, 0x04, 0x04, 0x04, 0x0E}},
    {'K', {0x11, 0x12, 0x14, 0x18, 0x14, 0x12, 0x11}},
    {'L', {0x10, 0x10, 0x10, 0x10, 0x10, 0x10, 0x1F}},
    {'M', {0x11, 0x1B, 0x15, 0x15, 0x11, 0x11, 0x11}},
    {'N', {0x11, 0x19, 0x15, 0x13, 0x11, 0x11, 0x11}},
    {'O', {0x0E, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'P', {0x1E, 0x11, 0x11, 0x1E, 0x10, 0x10, 0x10}},
    {'S', {0x0F, 0x10, 0x10, 0x0E, 0x01, 0x01, 0x1E}},
    {'T', {0x1F, 0x04, 0x04, 0x04, 0x04, 0x04, 0x04}},
    {'U', {0x11, 0x11, 0x11, 0x11, 0x11, 0x11, 0x0E}},
    {'V', {0x11, 0x11, 0x11, 0x11, 0x11, 0x0A, 0x04}},
};

// The glyph of a character; null for a blank.
const Glyph* GlyphOf(char character) {
  for (const Glyph& glyph : kGlyphs) {
    if (glyph.character == character) return &glyph;
  }
  return nullptr;
}

class PictureWriter {
 public:
  explicit PictureWriter(OverlayPicture& picture) : picture_(picture) {}

  void Fill(int x, int y, int width, int height, Rgba color) {
    for (int row = y; row < y + height; ++row) {
      for (int column = x; column < x + width; ++column) {
        std::uint8_t* pixel =
            &picture_.rgba[(static_cast<std::size_t>(row) * picture_.width +
                            column) *
                           4];
        pixel[0] = color.r;
        pixel[1] = color.g;
        pixel[2] = color.b;
        pixel[3] = color.a;
      }
    }
  }

  void Text(int x, int y, const std::string& text) {
    for (char character : text) {
      if (const Glyph* glyph = GlyphOf(character)) DrawGlyph(x, y, *glyph);
      x += kAdvance;
    }
  }

 private:
  void DrawGlyph(int x, int y, const Glyph& glyph) {
    for (int row = 0; row < kGlyphHeight; ++row) {
      for (int column = 0; column < kGlyphWidth; ++column) {
        if (glyph.rows[row] >> (kGlyphWidth - 1 - column) & 1) {
          Fill(x + column * kDot, y + row * kDot, kDot, kDot, kInk);
        }
      }
    }
  }

  OverlayPicture& picture_;
};

const char kVertexSource[] = R"(
uniform vec4 rectangle;  // left, bottom, right, top in clip space
out vec2 coordinate;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  coordinate = vec2(corner.x, 1.0 - corner.y);
  gl_Position = vec4(mix(rectangle.xy, rectangle.zw, corner), 0.0, 1.0);
}
)";

const char kFragmentSource[] = R"(
uniform sampler2D picture;
uniform float opacity;
in vec2 coordinate;
out vec4 color;
void main() {
  vec4 texel = texture(picture, coordinate);
  color = vec4(texel.rgb, texel.a * opacity);
}
)";

// The overlay's program; 0 when it cannot be made.
GLuint MakeProgram() {
  std::string error;
  const GLuint vertex =
      CompileShader(GL_VERTEX_SHADER, {kPipelinePrelude, kVertexSource}, error);
  const GLuint fragment = CompileShader(
      GL_FRAGMENT_SHADER, {kPipelinePrelude, kFragmentSource}, error);
  const GLuint program =
      vertex && fragment ? LinkProgram(vertex, fragment, error) : 0;
  for (GLuint shader : {vertex, fragment}) {
    if (shader) GL_CALL(glDeleteShader(shader));
  }
  return program;
}

}  // namespace

OverlayPicture DrawOverlayPicture(const ScreenOverlay& overlay) {
  std::size_t longest = 0;
  for (const std::string& line : overlay.lines) {
    longest = std::max(longest, line.size());
  }
  const int textWidth =
      longest == 0 ? 0 : static_cast<int>(longest) * kAdvance - kDot;
  const int lines = static_cast<int>(overlay.lines.size());
  OverlayPicture picture;
  picture.width =
      2 * kPadding + std::max(textWidth, overlay.progress ? kBarWidth : 0);
  picture.height = 2 * kPadding + lines * kLineHeight - 3 * kDot +
                   (overlay.progress ? kBarGap + kBarHeight : 0);
  picture.rgba.resize(static_cast<std::size_t>(picture.width) * picture.height *
                      4);
  PictureWriter writer(picture);
  writer.Fill(0, 0, picture.width, picture.height, kBox);
  for (int line = 0; line < lines; ++line) {
    writer.Text(kPadding, kPadding + line * kLineHeight, overlay.lines[line]);
  }
  if (overlay.progress) {
    const int barWidth = picture.width - 2 * kPadding;
    const int top = picture.height - kPadding - kBarHeight;
    const int filled =
        static_cast<int>(std::clamp(*overlay.progress, 0.0f, 1.0f) *
                         static_cast<float>(barWidth));
    writer.Fill(kPadding, top, barWidth, kBarHeight, kBarTrack);
    writer.Fill(kPadding, top, filled, kBarHeight, kBarFill);
  }
  return picture;
}

GlOverlay::GlOverlay(GlContext& context) : context_(context) {
  program_ = MakeProgram();
  if (!program_) return;
  rectangleLocation_ = GL_VALUE(glGetUniformLocation(program_, "rectangle"));
  opacityLocation_ = GL_VALUE(glGetUniformLocation(program_, "opacity"));
  context_.state().UseProgram(program_);
  GL_CALL(glUniform1i(GL_VALUE(glGetUniformLocation(program_, "picture")),
                      static_cast<GLint>(kOverlayUnit)));
  GL_CALL(glGenVertexArrays(1, &vertexArray_));
  GL_CALL(glGenTextures(1, &texture_));
  context_.state().BindTextureToChange(kOverlayUnit, GL_TEXTURE_2D, texture_);
  GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
  GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
  GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
  GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
  GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0));
}

GlOverlay::~GlOverlay() {
  context_.MakeCurrent();
  if (!program_) return;
  context_.state().UseProgram(0);
  GL_CALL(glDeleteProgram(program_));
  GL_CALL(glDeleteVertexArrays(1, &vertexArray_));
  context_.state().ForgetTexture(texture_);
  GL_CALL(glDeleteTextures(1, &texture_));
}

void GlOverlay::Set(const ScreenOverlay* overlay) {
  const bool newPicture =
      overlay && (!overlay_ || overlay_->lines != overlay->lines ||
                  overlay_->progress != overlay->progress);
  overlay_ = overlay ? std::optional(*overlay) : std::nullopt;
  if (newPicture && valid()) Upload(DrawOverlayPicture(*overlay));
}

void GlOverlay::Upload(const OverlayPicture& picture) {
  context_.state().BindTextureToChange(kOverlayUnit, GL_TEXTURE_2D, texture_);
  GL_CALL(glPixelStorei(GL_UNPACK_ALIGNMENT, 4));
  GL_CALL(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, picture.width,
                       picture.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       picture.rgba.data()));
  pictureWidth_ = picture.width;
  pictureHeight_ = picture.height;
}

// At the top left, a whole number of drawable pixels to each picture pixel
// (more on tall displays).
void GlOverlay::Draw(int drawableWidth, int drawableHeight) {
  if (!overlay_ || !valid() || pictureWidth_ == 0 || drawableWidth <= 0 ||
      drawableHeight <= 0) {
    return;
  }
  const int scale = std::max(1, drawableHeight / 500);
  const auto clipX = [&](int x) {
    return 2.0f * static_cast<float>(x) / static_cast<float>(drawableWidth) -
           1.0f;
  };
  const auto clipY = [&](int y) {
    return 2.0f * static_cast<float>(y) / static_cast<float>(drawableHeight) -
           1.0f;
  };
  const int left = kMargin * scale;
  const int top = drawableHeight - kMargin * scale;
  GlStateCache& state = context_.state();
  state.SetViewport(0, 0, drawableWidth, drawableHeight);
  state.SetScissorTest(false);
  state.SetDepthTest(false);
  state.SetCullFace(GL_NONE);
  state.SetPolygonMode(GL_FILL);
  state.SetColorMask(0xF);
  state.SetBlend(true);
  state.SetBlendEquation(GL_FUNC_ADD);
  state.SetBlendFunction(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  state.UseProgram(program_);
  GL_CALL(glUniform4f(rectangleLocation_, clipX(left),
                      clipY(top - pictureHeight_ * scale),
                      clipX(left + pictureWidth_ * scale), clipY(top)));
  GL_CALL(glUniform1f(opacityLocation_, overlay_->opacity));
  GLint vertexArray = 0;
  GL_CALL(glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray));
  state.BindTexture(kOverlayUnit, GL_TEXTURE_2D, texture_);
  GL_CALL(glBindVertexArray(vertexArray_));
  GL_CALL(glDrawArrays(GL_TRIANGLE_STRIP, 0, 4));
  GL_CALL(glBindVertexArray(static_cast<GLuint>(vertexArray)));
}
