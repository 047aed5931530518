// The GL copy of a device resource: a texture or a buffer object, filled
// from the resource's system-memory contents and filled again whenever the
// resource's revision moves on. A copy made in another context is replaced.
#pragma once

#include <epoxy/gl.h>

#include <memory>

#include "platform/d3d/GlContext.h"
#include "platform/d3d/Resources.h"

class GlMirror : public BackendResource {
 public:
  enum class Kind { kTexture, kBuffer };

  GlMirror(Kind kind, const std::shared_ptr<GlContext>& owner);
  ~GlMirror() override;

  // The texture's GL name, up to date, bound to `unit`.
  static GLuint SyncTexture(IDirect3DTexture8& texture,
                            const std::shared_ptr<GlContext>& context,
                            unsigned unit);
  // The buffer's GL name, up to date and bound (as the element buffer when
  // `indices`, else as the array buffer).
  static GLuint SyncBuffer(LockableBuffer& buffer,
                           const std::shared_ptr<GlContext>& context,
                           bool indices);

 private:
  // The resource's mirror in `context`, made when missing; `fresh` tells
  // whether its contents must be (re)loaded.
  static GlMirror& MirrorIn(DeviceResource& resource, Kind kind,
                            const std::shared_ptr<GlContext>& context,
                            bool& fresh);

  Kind kind_;
  std::weak_ptr<GlContext> owner_;
  GLuint name_ = 0;
  unsigned revision_ = 0;  // resource revisions start at 1
  bool loaded_ = false;
};
