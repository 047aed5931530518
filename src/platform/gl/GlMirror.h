// The GL copy of a device resource: a texture or a buffer object, filled
// from the resource's system-memory contents and filled again whenever the
// resource's revision moves on. A copy made in another context is replaced.
//
// Once a texture's levels are loaded, GL holds the only copy: the texture's
// own is released and read back from GL when someone asks for it. A context
// that ends first gives every texture it holds its levels back. Where the
// context can be lost (GlOffers().contextLasts) nothing could be read back
// after the loss: there the texture keeps its own copy.
#pragma once

#include "platform/gl/GlApi.h"

#include <memory>

#include "platform/d3d/Resources.h"
#include "platform/gl/GlContext.h"

class GlMirror : public BackendResource {
 public:
  enum class Kind { kTexture, kBuffer };

  // A new GL object in `home`, which must be current.
  GlMirror(Kind kind, DeviceResource& resource, GlContext& home);
  ~GlMirror() override;
  GlMirror(const GlMirror&) = delete;
  GlMirror& operator=(const GlMirror&) = delete;

  // The texture's GL name, up to date, bound to `unit`; the texture's
  // system copy is released where the context lasts.
  static GLuint SyncTexture(IDirect3DTexture8& texture,
                            const std::shared_ptr<GlContext>& context,
                            unsigned unit);
  // The buffer's GL name, up to date and bound (as the element buffer when
  // `indices`, else as the array buffer).
  static GLuint SyncBuffer(LockableBuffer& buffer,
                           const std::shared_ptr<GlContext>& context,
                           bool indices);

  void ReadTextureLevel(UINT level, DWORD* into) override;
  // Called by the home context as it ends, while still usable: the resource
  // takes its contents back; the GL object goes with the context.
  void LeaveHome();
  // Called by the home context as its life ends with its GL objects: the
  // resource's next use makes a new copy.
  void Abandon() { home_ = nullptr; }

 private:
  // The resource's mirror in `context`, made when missing; `fresh` tells
  // whether its contents must be (re)loaded.
  static GlMirror& MirrorIn(DeviceResource& resource, Kind kind,
                            GlContext& context, bool& fresh);
  // Loads the texture's levels held in system memory; all of them the first
  // time, afterwards those brought back (the others are current in GL).
  void LoadTexture(const IDirect3DTexture8& texture);

  Kind kind_;
  DeviceResource& resource_;  // owns this mirror
  GlContext* home_;           // null once the context or its life has ended
  GLuint name_ = 0;
  unsigned revision_ = 0;  // resource revisions start at 1
  bool loaded_ = false;
};
