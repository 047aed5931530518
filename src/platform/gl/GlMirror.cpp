// Loading device resources into GL objects, and reading textures back.
#include "platform/gl/GlMirror.h"

#include <vector>

#include "platform/gl/GlCheck.h"

namespace {

// Loads or refills one level of the bound texture from 0xAARRGGBB pixels.
// GL takes them as BGRA bytes, and the texture's swizzle makes a format
// without alpha read opaque. Without either, the pixels are put in RGBA
// order here, or made opaque where the format has no alpha.
void LoadLevel(GLint level, GLsizei width, GLsizei height, const DWORD* pixels,
               bool opaque, bool refill) {
  const bool swap = !GlOffers().bgraPixels;
  const std::uint32_t alpha =
      opaque && !GlOffers().alphaSwizzle ? 0xFF000000u : 0;
  std::vector<std::uint32_t> copy;
  const void* data = pixels;
  if (swap || alpha) {
    copy.assign(pixels, pixels + std::size_t(width) * height);
    for (std::uint32_t& pixel : copy) {
      pixel = (swap ? SwapRedAndBlue(pixel) : pixel) | alpha;
    }
    data = copy.data();
  }
  const GLenum order = swap ? GL_RGBA : GL_BGRA;
  if (refill) {
    GL_CALL(glTexSubImage2D(GL_TEXTURE_2D, level, 0, 0, width, height, order,
                            GL_UNSIGNED_BYTE, data));
  } else {
    GL_CALL(glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0,
                         order, GL_UNSIGNED_BYTE, data));
  }
}

}  // namespace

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
  // Making the context current may end its life, and this copy's with it.
  if (home_) home_->MakeCurrent();
  if (!home_) return;  // the objects went with their context
  home_->Detach(this);
  if (kind_ == Kind::kTexture) {
    home_->state().ForgetTexture(name_);
    GL_CALL(glDeleteTextures(1, &name_));
  } else {
    home_->state().ForgetBuffer(name_);
    GL_CALL(glDeleteBuffers(1, &name_));
  }
}

void GlMirror::ReadTextureLevel(UINT level, DWORD* into) {
  if (home_) home_->MakeCurrent();
  if (!home_) return;
  if (GlOffers().readsTextures) {
    home_->state().BindTextureToChange(0, GL_TEXTURE_2D, name_);
    // The bytes come back as loaded: the alpha swizzle applies to sampling
    // only.
    GlGetTexImage(static_cast<GLint>(level), into);
    return;
  }
  // Otherwise through a framebuffer, as RGBA bytes; a format without alpha
  // comes back opaque, as it was loaded.
  const auto& texture = static_cast<const IDirect3DTexture8&>(resource_);
  const auto width = static_cast<GLsizei>(texture.width(level));
  const auto height = static_cast<GLsizei>(texture.height(level));
  GLuint framebuffer = 0;
  GL_CALL(glGenFramebuffers(1, &framebuffer));
  GL_CALL(glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer));
  GL_CALL(glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                 GL_TEXTURE_2D, name_,
                                 static_cast<GLint>(level)));
  GL_CALL(glPixelStorei(GL_PACK_ALIGNMENT, 4));
  GL_CALL(glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, into));
  GL_CALL(glBindFramebuffer(GL_READ_FRAMEBUFFER, home_->state().framebuffer()));
  GL_CALL(glDeleteFramebuffers(1, &framebuffer));
  for (DWORD* pixel = into; pixel != into + std::size_t(width) * height;
       ++pixel) {
    *pixel = SwapRedAndBlue(*pixel);
  }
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
  GlStateCache& state = context->state();
  if (fresh) {
    state.BindTextureToChange(unit, GL_TEXTURE_2D, mirror.name_);
    mirror.LoadTexture(texture);
  } else {
    state.BindTexture(unit, GL_TEXTURE_2D, mirror.name_);
  }
  if (GlOffers().contextLasts) texture.ReleaseLevels();
  return mirror.name_;
}

void GlMirror::LoadTexture(const IDirect3DTexture8& texture) {
  const GLint levels = static_cast<GLint>(texture.GetLevelCount());
  // Without an alpha channel in memory, alpha reads as 1.
  const bool opaque = texture.format() == D3DFMT_X8R8G8B8;
  if (!loaded_) {
    GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1));
    if (GlOffers().alphaSwizzle) {
      GL_CALL(glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A,
                              opaque ? GL_ONE : GL_ALPHA));
    }
  }
  for (GLint level = 0; level < levels; ++level) {
    if (!texture.resident(level)) continue;
    // Memory row 0 becomes t = 0, which the stages look up as v = 0.
    LoadLevel(level, static_cast<GLsizei>(texture.width(level)),
              static_cast<GLsizei>(texture.height(level)),
              texture.Pixels(level), opaque, loaded_);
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
