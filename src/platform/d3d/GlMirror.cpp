// Loading device resources into GL objects.
#include "platform/d3d/GlMirror.h"

#include "platform/d3d/GlCheck.h"

// Keeps a GL texture or buffer in step with the device resource that owns it. Both Sync methods go
// through MirrorIn, which finds or replaces the copy and compares revisions; they then bind the
// copy and upload if the revision differs. The link to the context is weak, so a copy can outlive
// its context and then skips the GL deletion.
GlMirror::GlMirror(Kind kind, const std::shared_ptr<GlContext>& owner)
    : kind_(kind), owner_(owner) {
  if (kind_ == Kind::kTexture) {
    GL_CALL(glGenTextures(1, &name_));
  } else {
    GL_CALL(glGenBuffers(1, &name_));
  }
}

GlMirror::~GlMirror() {
  const std::shared_ptr<GlContext> owner = owner_.lock();
  if (!owner) return;  // the objects went with their context
  owner->makeCurrent();
  if (kind_ == Kind::kTexture) {
    // GL may hand a deleted name out again, so the cache must drop it first or it could take a new
    // texture for one already bound.
    owner->state().forgetTexture(name_);
    GL_CALL(glDeleteTextures(1, &name_));
  } else {
    owner->state().forgetBuffer(name_);
    GL_CALL(glDeleteBuffers(1, &name_));
  }
}

// Sets `fresh` when the contents must be loaded. The new revision is recorded here, before any
// upload, so a caller that ignores `fresh` leaves the copy stale until the resource changes again.
GlMirror& GlMirror::MirrorIn(DeviceResource& resource, Kind kind,
                             const std::shared_ptr<GlContext>& context,
                             bool& fresh) {
  auto* mirror = static_cast<GlMirror*>(resource.backendResource());
  // An owner that has ended locks to null, which also differs from `context`, so its copy is
  // replaced too.
  if (!mirror || mirror->owner_.lock() != context) {
    auto made = std::make_unique<GlMirror>(kind, context);
    mirror = made.get();
    // Dropping a copy from another context makes that context current.
    resource.setBackendResource(std::move(made));
    context->makeCurrent();
  }
  fresh = mirror->revision_ != resource.revision();
  mirror->revision_ = resource.revision();
  return *mirror;
}

GLuint GlMirror::SyncTexture(IDirect3DTexture8& texture,
                             const std::shared_ptr<GlContext>& context,
                             unsigned unit) {
  bool fresh = false;
  GlMirror& mirror = MirrorIn(texture, Kind::kTexture, context, fresh);
  // Binding comes before the early return because callers get the texture bound to `unit` either
  // way, and the uploads below act on the bound texture.
  context->state().bindTexture(unit, GL_TEXTURE_2D, mirror.name_);
  if (!fresh) return mirror.name_;
  const GLint levels = static_cast<GLint>(texture.GetLevelCount());
  if (!mirror.loaded_) {
    // GL's default top level is 1000, which would leave a short mipmap chain incomplete; 3 levels
    // give a maximum of 2.
    GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1));
    // Without an alpha channel in memory, alpha reads as 1.
    const GLint alpha = texture.format() == D3DFMT_X8R8G8B8 ? GL_ONE : GL_ALPHA;
    GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, alpha));
  }
  for (GLint level = 0; level < levels; ++level) {
    const auto width = static_cast<GLsizei>(texture.width(level));
    const auto height = static_cast<GLsizei>(texture.height(level));
    const DWORD* pixels = texture.pixels(level);
    // Memory row 0 becomes t = 0, which the stages look up as v = 0.
    if (mirror.loaded_) {
      // Storage from the first load is reused, which needs level sizes and count to stay the same.
      GL_CALL(glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height,
                              GL_BGRA, GL_UNSIGNED_BYTE, pixels));
    } else {
      GL_CALL(glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0,
                           GL_BGRA, GL_UNSIGNED_BYTE, pixels));
    }
  }
  mirror.loaded_ = true;
  return mirror.name_;
}

GLuint GlMirror::SyncBuffer(LockableBuffer& buffer,
                            const std::shared_ptr<GlContext>& context,
                            bool indices) {
  bool fresh = false;
  GlMirror& mirror = MirrorIn(buffer, Kind::kBuffer, context, fresh);
  GlStateCache& state = context->state();
  if (indices) {
    state.bindElementBuffer(mirror.name_);
  } else {
    state.bindArrayBuffer(mirror.name_);
  }
  if (!fresh) return mirror.name_;
  // Contents that change after the first load are likely to change again.
  const GLenum usage = mirror.loaded_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  const GLenum target = indices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
  // Replaces the whole store, so the size and usage hint may differ from the previous load.
  GL_CALL(glBufferData(target, buffer.length(), buffer.data(), usage));
  mirror.loaded_ = true;
  return mirror.name_;
}
