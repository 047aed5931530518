// Redundant GL state changes filtered out.
#include "platform/gl/GlStateCache.h"

#include "platform/gl/GlCheck.h"

// Remembers GL state and calls GL when a setter asks for something different. The constructor
// brings GL to the members' initial values; after that the record holds as long as the state it
// covers is changed through these setters, or put back by whoever bypasses them. Objects are
// compared by name, and GL reuses names, so deleting a texture or buffer must go together with
// ForgetTexture or ForgetBuffer. The context must be current for the calls to reach the right
// state.
GlStateCache::GlStateCache() {
  // Put GL into the state the members describe.
  GL_CALL(glDisable(GL_BLEND));
  GL_CALL(glBlendFunc(blendSource_, blendDestination_));
  GL_CALL(glBlendEquation(blendEquation_));
  GL_CALL(glDisable(GL_DEPTH_TEST));
  GL_CALL(glDepthFunc(depthFunction_));
  GL_CALL(glDepthMask(GL_TRUE));
  GL_CALL(glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE));
  GL_CALL(glDisable(GL_CULL_FACE));
  GL_CALL(glFrontFace(GL_CCW));
  if (GlOffers().polygonMode) GlPolygonMode(GL_FILL);
  GL_CALL(glDisable(GL_SCISSOR_TEST));
  // GL starts with the window's size here, which the cache does not know; zeros give both sides
  // the same known value.
  GL_CALL(glViewport(0, 0, 0, 0));
  GL_CALL(glScissor(0, 0, 0, 0));
  GlDepthRange(0.0f, 1.0f);
  GL_CALL(glUseProgram(0));
  GL_CALL(glActiveTexture(GL_TEXTURE0));
  GL_CALL(glBindBuffer(GL_ARRAY_BUFFER, 0));
  GL_CALL(glBindFramebuffer(GL_FRAMEBUFFER, 0));
}

// `cached` refers to the caller's record of the capability and is updated here along with GL.
void GlStateCache::SetCapability(GLenum capability, bool on, bool& cached) {
  if (cached == on) return;
  cached = on;
  if (on) {
    GL_CALL(glEnable(capability));
  } else {
    GL_CALL(glDisable(capability));
  }
}

void GlStateCache::SetBlend(bool on) { SetCapability(GL_BLEND, on, blend_); }

void GlStateCache::SetBlendFunction(GLenum source, GLenum destination) {
  if (source == blendSource_ && destination == blendDestination_) return;
  blendSource_ = source;
  blendDestination_ = destination;
  GL_CALL(glBlendFunc(source, destination));
}

void GlStateCache::SetBlendEquation(GLenum equation) {
  if (equation == blendEquation_) return;
  blendEquation_ = equation;
  GL_CALL(glBlendEquation(equation));
}

void GlStateCache::SetDepthTest(bool on) {
  SetCapability(GL_DEPTH_TEST, on, depthTest_);
}

void GlStateCache::SetDepthFunction(GLenum function) {
  if (function == depthFunction_) return;
  depthFunction_ = function;
  GL_CALL(glDepthFunc(function));
}

void GlStateCache::SetDepthMask(bool on) {
  if (on == depthMask_) return;
  depthMask_ = on;
  GL_CALL(glDepthMask(on ? GL_TRUE : GL_FALSE));
}

void GlStateCache::SetColorMask(unsigned mask) {
  if (mask == colorMask_) return;
  colorMask_ = mask;
  // Bits 0 to 3 are red, green, blue and alpha: 0x7 writes the color and keeps the stored alpha,
  // 0xF writes all four.
  GL_CALL(glColorMask((mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0,
                      (mask & 8) != 0));
}

void GlStateCache::SetCullFace(GLenum face) {
  if (face == cullFace_) return;
  // No separate flag is kept: whether culling is on follows from the old cullFace_, which is why
  // that is overwritten last. From GL_NONE to GL_BACK this enables culling and sets the face; from
  // GL_BACK to GL_FRONT it sets the face alone; back to GL_NONE it disables culling, as glCullFace
  // does not accept GL_NONE.
  bool culling = cullFace_ != GL_NONE;
  SetCapability(GL_CULL_FACE, face != GL_NONE, culling);
  if (face != GL_NONE) GL_CALL(glCullFace(face));
  cullFace_ = face;
}

void GlStateCache::SetPolygonMode(GLenum mode) {
  if (mode == polygonMode_) return;
  polygonMode_ = mode;
  // Where GL has no polygon mode, the value is recorded and nothing is called.
  if (GlOffers().polygonMode) GlPolygonMode(mode);
}

void GlStateCache::SetScissorTest(bool on) {
  SetCapability(GL_SCISSOR_TEST, on, scissorTest_);
}

void GlStateCache::SetViewport(GLint x, GLint y, GLsizei width,
                               GLsizei height) {
  const Rect wanted{x, y, width, height};
  if (wanted == viewport_) return;
  viewport_ = wanted;
  GL_CALL(glViewport(x, y, width, height));
}

void GlStateCache::SetScissor(GLint x, GLint y, GLsizei width, GLsizei height) {
  const Rect wanted{x, y, width, height};
  if (wanted == scissor_) return;
  scissor_ = wanted;
  GL_CALL(glScissor(x, y, width, height));
}

void GlStateCache::SetDepthRange(float nearZ, float farZ) {
  if (nearZ == depthNear_ && farZ == depthFar_) return;
  depthNear_ = nearZ;
  depthFar_ = farZ;
  GlDepthRange(nearZ, farZ);
}

void GlStateCache::UseProgram(GLuint program) {
  if (program == program_) return;
  program_ = program;
  GL_CALL(glUseProgram(program));
}

void GlStateCache::ActivateUnit(unsigned unit) {
  if (unit == activeUnit_) return;
  activeUnit_ = unit;
  GL_CALL(glActiveTexture(GL_TEXTURE0 + unit));
}

void GlStateCache::BindTexture(unsigned unit, GLenum target, GLuint texture) {
  Bound& bound = textures_[unit];
  // One target and name are remembered per unit, so alternating targets on a unit binds each time.
  // The early return leaves the active unit alone, which is enough for sampling.
  if (bound.target == target && bound.name == texture) return;
  ActivateUnit(unit);
  bound = Bound{target, texture};
  GL_CALL(glBindTexture(target, texture));
}

void GlStateCache::BindTextureToChange(unsigned unit, GLenum target,
                                       GLuint texture) {
  BindTexture(unit, target, texture);
  // BindTexture returns early for a texture already bound, whatever unit is active. With texture 5
  // on unit 2 and unit 0 active, a following glTexImage2D would otherwise change unit 0's texture.
  ActivateUnit(unit);
}

void GlStateCache::BindSampler(unsigned unit, GLuint sampler) {
  if (samplers_[unit] == sampler) return;
  samplers_[unit] = sampler;
  // Takes the unit's plain index and does not depend on the active unit.
  GL_CALL(glBindSampler(unit, sampler));
}

void GlStateCache::BindArrayBuffer(GLuint buffer) {
  if (buffer == arrayBuffer_) return;
  arrayBuffer_ = buffer;
  GL_CALL(glBindBuffer(GL_ARRAY_BUFFER, buffer));
}

void GlStateCache::BindElementBuffer(GLuint buffer) {
  // This binding belongs to the bound vertex array, so the record is right while the same array
  // stays bound.
  if (buffer == elementBuffer_) return;
  elementBuffer_ = buffer;
  GL_CALL(glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer));
}

void GlStateCache::BindFramebuffer(GLuint framebuffer) {
  if (framebuffer == framebuffer_) return;
  framebuffer_ = framebuffer;
  // Binds for drawing and reading at once, so code that rebinds the read side must restore this
  // name.
  GL_CALL(glBindFramebuffer(GL_FRAMEBUFFER, framebuffer));
}

void GlStateCache::SetAttribute(unsigned location,
                                const GlAttribute& attribute) {
  GlAttribute& current = attributes_[location];
  if (attribute == current) return;
  if (attribute.buffer == 0) {
    GL_CALL(glDisableVertexAttribArray(location));
  } else {
    // glVertexAttribPointer captures the array buffer bound at the time of the call, so the bind
    // must come first; the offset counts from that buffer's start.
    BindArrayBuffer(attribute.buffer);
    GL_CALL(glVertexAttribPointer(
        location, attribute.size, attribute.type,
        attribute.normalized ? GL_TRUE : GL_FALSE, attribute.stride,
        reinterpret_cast<const void*>(attribute.offset)));
    // Buffer 0 stands for a disabled array, so enabling is needed just when coming from there.
    if (current.buffer == 0) GL_CALL(glEnableVertexAttribArray(location));
  }
  current = attribute;
}

void GlStateCache::ForgetTexture(GLuint texture) {
  for (Bound& bound : textures_) {
    // GL unbinds a deleted texture from the current context's units, and the record follows.
    if (bound.name == texture) bound = Bound{};
  }
}

void GlStateCache::ForgetBuffer(GLuint buffer) {
  if (arrayBuffer_ == buffer) arrayBuffer_ = 0;
  if (elementBuffer_ == buffer) elementBuffer_ = 0;
  // Deleting a buffer detaches it from the bound vertex array, but leaves
  // its attribute arrays enabled.
  for (GlAttribute& attribute : attributes_) {
    // The nonzero buffer still marks the array as enabled, so a later buffer of 0 disables it. The
    // -1 keeps the record from matching a real attribute, so a new buffer under the same name gets
    // its pointer set.
    if (attribute.buffer == buffer) attribute = GlAttribute{buffer, -1};
  }
}
