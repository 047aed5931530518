// The overlay's picture blended over the window's framebuffer.
#include "platform/gl/GlOverlay.h"

#include <string>

#include "platform/gl/GlCheck.h"
#include "platform/gl/GlProgram.h"
#include "platform/gl/PipelineShaders.h"

namespace {

// Blends one RGBA picture over the bound framebuffer as a four-vertex strip whose corners come
// from gl_VertexID, so it needs no vertex buffer. Set stores place and opacity and uploads the
// picture when it differs from the one held; Draw turns the place into a clip-space rectangle and
// draws through the context's state cache. program_ doubles as the validity flag: while it is 0,
// Set uploads nothing and Draw returns at once. When the context loses its objects, Abandon must
// come before Renew, which overwrites the names.
const char kVertexSource[] = R"(
uniform vec4 rectangle;  // left, bottom, right, top in clip space
out vec2 coordinate;
void main() {
  vec2 corner = vec2(float(gl_VertexID & 1), float(gl_VertexID >> 1));
  coordinate = vec2(corner.x, 1.0 - corner.y);
  gl_Position = vec4(mix(rectangle.xy, rectangle.zw, corner), 0.0, 1.0);
}
)";

// Opacity scales alpha alone. The color stays unmultiplied because the blend function in Draw
// multiplies it by the source alpha.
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
  // A linked program no longer needs its shaders, so they go whether or not linking worked; 0
  // marks one that did not compile.
  for (GLuint shader : {vertex, fragment}) {
    if (shader) GL_CALL(glDeleteShader(shader));
  }
  return program;
}

}  // namespace

GlOverlay::GlOverlay(GlContext& context) : context_(context) { MakeObjects(); }

void GlOverlay::MakeObjects() {
  program_ = MakeProgram();
  // The other names stay 0 as well, so there is nothing for the destructor to delete.
  if (!program_) return;
  rectangleLocation_ = GL_VALUE(glGetUniformLocation(program_, "rectangle"));
  opacityLocation_ = GL_VALUE(glGetUniformLocation(program_, "opacity"));
  // glUniform1i writes to the program in use. The program keeps the sampler's unit, so Draw need
  // not set it again.
  context_.state().UseProgram(program_);
  GL_CALL(glUniform1i(GL_VALUE(glGetUniformLocation(program_, "picture")),
                      static_cast<GLint>(kOverlayUnit)));
  GL_CALL(glGenVertexArrays(1, &vertexArray_));
  GL_CALL(glGenTextures(1, &texture_));
  context_.state().BindTextureToChange(kOverlayUnit, GL_TEXTURE_2D, texture_);
  // GL's default minifying filter expects mipmaps, and Upload provides a single level.
  GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST));
  GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST));
  GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE));
  GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE));
  GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0));
}

GlOverlay::~GlOverlay() {
  context_.MakeCurrent();
  // Tested after MakeCurrent, which may end the context's life; abandoned names are 0 and must not
  // be deleted.
  if (!program_) return;
  context_.state().UseProgram(0);
  GL_CALL(glDeleteProgram(program_));
  GL_CALL(glDeleteVertexArrays(1, &vertexArray_));
  // GL may hand the name out again, and a stale record would make the cache skip binding the new
  // texture.
  context_.state().ForgetTexture(texture_);
  GL_CALL(glDeleteTextures(1, &texture_));
}

void GlOverlay::Set(const platform::ScreenOverlay* overlay) {
  if (!overlay) {
    // The picture stays in the texture, so showing the same one again needs no upload.
    shown_ = false;
    return;
  }
  shown_ = true;
  opacity_ = overlay->opacity;
  place_ = overlay->place;
  // Place and opacity are already stored, so they change even when the picture does not. Without a
  // program uploaded_ keeps the earlier picture, and a later Set still sees the difference.
  if (overlay->picture == uploaded_ || !valid()) return;
  uploaded_ = overlay->picture;
  Upload();
}

void GlOverlay::Renew() {
  MakeObjects();
  if (valid()) Upload();
}

void GlOverlay::Upload() {
  context_.state().BindTextureToChange(kOverlayUnit, GL_TEXTURE_2D, texture_);
  GL_CALL(glPixelStorei(GL_UNPACK_ALIGNMENT, 4));
  GL_CALL(glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, uploaded_.width,
                       uploaded_.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                       uploaded_.rgba.data()));
}

void GlOverlay::Draw(int drawableWidth, int drawableHeight) {
  if (!shown_ || !valid()) return;
  const platform::PixelArea area = platform::OverlayArea(
      place_, uploaded_.width, uploaded_.height, drawableWidth, drawableHeight);
  if (area.width == 0) return;
  // In a drawable 800 wide, x = 0 gives -1, 400 gives 0 and 800 gives 1.
  const auto clipX = [&](int x) {
    return 2.0f * static_cast<float>(x) / static_cast<float>(drawableWidth) -
           1.0f;
  };
  // Rows from the top.
  const auto clipY = [&](int y) {
    // In a drawable 600 high, y = 0 gives 1, 150 gives 0.5 and 600 gives -1.
    return 1.0f -
           2.0f * static_cast<float>(y) / static_cast<float>(drawableHeight);
  };
  // Nothing set through the cache is put back: it records these values, so the next drawing's
  // setters reissue whatever differs.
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
  GL_CALL(glUniform4f(rectangleLocation_, clipX(area.left),
                      clipY(area.top + area.height),
                      clipX(area.left + area.width), clipY(area.top)));
  GL_CALL(glUniform1f(opacityLocation_, opacity_));
  // The cache does not track the vertex array, yet its element buffer and attribute records
  // describe the one bound here, so that one is bound again after the draw.
  GLint vertexArray = 0;
  GL_CALL(glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &vertexArray));
  state.BindTexture(kOverlayUnit, GL_TEXTURE_2D, texture_);
  GL_CALL(glBindVertexArray(vertexArray_));
  // Vertices 0 to 3 give the corners (0,0), (1,0), (0,1) and (1,1). The shader flips the second
  // coordinate, so the bottom edge samples the picture's last row.
  GL_CALL(glDrawArrays(GL_TRIANGLE_STRIP, 0, 4));
  GL_CALL(glBindVertexArray(static_cast<GLuint>(vertexArray)));
}
