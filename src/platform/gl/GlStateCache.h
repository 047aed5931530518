// The GL state the backend sets, remembered so that a call that would not
// change anything is not made. Everything is set to a known value when the
// cache is made, so the cache never has to ask GL.
#pragma once

#include "platform/gl/GlApi.h"

#include <array>
#include <cstdint>

// Where a vertex attribute reads from; buffer 0: the attribute is off and
// reads its constant value.
struct GlAttribute {
  GLuint buffer = 0;
  GLint size = 0;
  GLenum type = 0;
  bool normalized = false;
  GLsizei stride = 0;
  std::uintptr_t offset = 0;
  bool operator==(const GlAttribute&) const = default;
};

class GlStateCache {
 public:
  static constexpr unsigned kTextureUnits = 4;
  static constexpr unsigned kAttributes = 8;

  GlStateCache();

  void SetBlend(bool on);
  void SetBlendFunction(GLenum source, GLenum destination);
  void SetBlendEquation(GLenum equation);
  void SetDepthTest(bool on);
  void SetDepthFunction(GLenum function);
  void SetDepthMask(bool on);
  // Bits 0..3: red, green, blue, alpha.
  void SetColorMask(unsigned mask);
  // GL_NONE: no culling; otherwise the face to cull.
  void SetCullFace(GLenum face);
  // Without effect on WebGL2, which fills every polygon.
  void SetPolygonMode(GLenum mode);
  void SetScissorTest(bool on);
  void SetViewport(GLint x, GLint y, GLsizei width, GLsizei height);
  void SetScissor(GLint x, GLint y, GLsizei width, GLsizei height);
  void SetDepthRange(float nearZ, float farZ);

  void UseProgram(GLuint program);
  // For sampling: each unit is used with one target only. The active unit
  // is left as it is when the texture is bound there already.
  void BindTexture(unsigned unit, GLenum target, GLuint texture);
  // The same, and the unit made active in any case: what every glTex* call
  // that loads, changes or reads the texture must come after.
  void BindTextureToChange(unsigned unit, GLenum target, GLuint texture);
  void BindSampler(unsigned unit, GLuint sampler);
  void BindArrayBuffer(GLuint buffer);
  void BindElementBuffer(GLuint buffer);
  void BindFramebuffer(GLuint framebuffer);
  GLuint framebuffer() const { return framebuffer_; }
  // Needs the one vertex array object bound.
  void SetAttribute(unsigned location, const GlAttribute& attribute);

  // A deleted object's name may come back for a new object: forget it.
  void ForgetTexture(GLuint texture);
  void ForgetBuffer(GLuint buffer);

 private:
  struct Rect {
    GLint x, y;
    GLsizei width, height;
    bool operator==(const Rect&) const = default;
  };
  struct Bound {
    GLenum target;
    GLuint name;
  };

  void SetCapability(GLenum capability, bool on, bool& cached);
  void ActivateUnit(unsigned unit);

  bool blend_ = false;
  GLenum blendSource_ = GL_ONE;
  GLenum blendDestination_ = GL_ZERO;
  GLenum blendEquation_ = GL_FUNC_ADD;
  bool depthTest_ = false;
  GLenum depthFunction_ = GL_LESS;
  bool depthMask_ = true;
  unsigned colorMask_ = 0xF;
  GLenum cullFace_ = GL_NONE;
  GLenum polygonMode_ = GL_FILL;
  bool scissorTest_ = false;
  Rect viewport_{0, 0, 0, 0};
  Rect scissor_{0, 0, 0, 0};
  float depthNear_ = 0.0f;
  float depthFar_ = 1.0f;
  GLuint program_ = 0;
  unsigned activeUnit_ = 0;
  std::array<Bound, kTextureUnits> textures_{};
  std::array<GLuint, kTextureUnits> samplers_{};
  GLuint arrayBuffer_ = 0;
  GLuint elementBuffer_ = 0;
  GLuint framebuffer_ = 0;
  std::array<GlAttribute, kAttributes> attributes_{};
};
