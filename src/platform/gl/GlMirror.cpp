// Loading device resources into GL objects, and reading textures back.
#include "platform/gl/GlMirror.h"

#include "platform/gl/GlCheck.h"

GlMirror::GlMirror(Kind kind, DeviceResource& resource, GlContext& home)
    : kind_(kind), resource_(resource), home_(&home) {
  if (kind_ == Kind::kTexture) {
    GL_CALL(glGenTextures(1, &name_));
  } else {
    GL_CALL(glGenBuffers(1, &name_));
  }
  home_->Attach(this);
}

GlMirror::~GlMirror() {
  if (!home_) return;  // the objects went with their context
  home_->Detach(this);
  home_->MakeCurrent();
  if (kind_ == Kind::kTexture) {
    home_->state().ForgetTexture(name_);
    GL_CALL(glDeleteTextures(1, &name_));
  } else {
    home_->state().ForgetBuffer(name_);
    GL_CALL(glDeleteBuffers(1, &name_));
  }
}

void GlMirror::ReadTextureLevel(UINT level, DWORD* into) {
  if (!home_) return;
  home_->MakeCurrent();
  home_->state().BindTexture(0, GL_TEXTURE_2D, name_);
  // The bytes come back as loaded: the alpha swizzle applies to sampling only.
  GL_CALL(glGetTexImage(GL_TEXTURE_2D, static_cast<GLint>(level), GL_BGRA,
                        GL_UNSIGNED_BYTE, into));
}

void GlMirror::LeaveHome() {
  resource_.RestoreContents();
  home_ = nullptr;
}

GlMirror& GlMirror::MirrorIn(DeviceResource& resource, Kind kind,
                             GlContext& context, bool& fresh) {
  auto* mirror = static_cast<GlMirror*>(resource.backendResource());
  if (!mirror || mirror->home_ != &context) {
    auto made = std::make_unique<GlMirror>(kind, resource, context);
    mirror = made.get();
    // Dropping a copy from another context makes that context current.
    resource.SetBackendResource(std::move(made));
    context.MakeCurrent();
  }
  fresh = mirror->revision_ != resource.revision();
  mirror->revision_ = resource.revision();
  return *mirror;
}

GLuint GlMirror::SyncTexture(IDirect3DTexture8& texture,
                             const std::shared_ptr<GlContext>& context,
                             unsigned unit) {
  bool fresh = false;
  GlMirror& mirror = MirrorIn(texture, Kind::kTexture, *context, fresh);
  context->state().BindTexture(unit, GL_TEXTURE_2D, mirror.name_);
  if (fresh) mirror.LoadTexture(texture);
  texture.ReleaseLevels();
  return mirror.name_;
}

void GlMirror::LoadTexture(const IDirect3DTexture8& texture) {
  const GLint levels = static_cast<GLint>(texture.GetLevelCount());
  if (!loaded_) {
    GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1));
    // Without an alpha channel in memory, alpha reads as 1.
    const GLint alpha = texture.format() == D3DFMT_X8R8G8B8 ? GL_ONE : GL_ALPHA;
    GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, alpha));
  }
  for (GLint level = 0; level < levels; ++level) {
    if (!texture.resident(level)) continue;
    const auto width = static_cast<GLsizei>(texture.width(level));
    const auto height = static_cast<GLsizei>(texture.height(level));
    const DWORD* pixels = texture.Pixels(level);
    // Memory row 0 becomes t = 0, which the stages look up as v = 0.
    if (loaded_) {
      GL_CALL(glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height,
                              GL_BGRA, GL_UNSIGNED_BYTE, pixels));
    } else {
      GL_CALL(glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0,
                           GL_BGRA, GL_UNSIGNED_BYTE, pixels));
    }
  }
  loaded_ = true;
}

GLuint GlMirror::SyncBuffer(LockableBuffer& buffer,
                            const std::shared_ptr<GlContext>& context,
                            bool indices) {
  bool fresh = false;
  GlMirror& mirror = MirrorIn(buffer, Kind::kBuffer, *context, fresh);
  GlStateCache& state = context->state();
  if (indices) {
    state.BindElementBuffer(mirror.name_);
  } else {
    state.BindArrayBuffer(mirror.name_);
  }
  if (!fresh) return mirror.name_;
  // Contents that change after the first load are likely to change again.
  const GLenum usage = mirror.loaded_ ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
  const GLenum target = indices ? GL_ELEMENT_ARRAY_BUFFER : GL_ARRAY_BUFFER;
  GL_CALL(glBufferData(target, buffer.length(), buffer.data(), usage));
  mirror.loaded_ = true;
  return mirror.name_;
}
