// A GL context (OpenGL 3.3 core, or WebGL2 in the web build) on a window's
// GL surface, with the cache of the state set in it. It keeps track of the
// GL copies of device resources made in it, which must be deleted in their
// own context, and only while it lives: as it ends, each copy is told to
// hand its contents back to its resource.
//
// The surface's context may be lost and made again (GlSurface's
// ContextGeneration): each time, a new life of this context begins, with
// none of the GL objects of the last. The state cache starts afresh and the
// copies are cut loose, to be made again from their resources when next
// used; whoever holds other GL objects asks life() to know when to make
// them again.
//
// Context and copies know each other: a copy needs its context to be current
// to delete its GL object, and the context must reach every copy still alive
// when it ends. The copies only register and unregister themselves here.
#pragma once

#include <memory>
#include <unordered_set>

#include "platform/gl/GlStateCache.h"
#include "platform/win/GraphicsOutput.h"

class GlMirror;

class GlContext {
 public:
  // `surface` must be current.
  explicit GlContext(std::unique_ptr<platform::GlSurface> surface);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  // Makes this context current on the calling thread if it is not, and
  // begins its new life if the surface's context was made again since.
  void MakeCurrent();
  platform::GlSurface& surface() { return *surface_; }
  GlStateCache& state() { return *state_; }
  // The life the GL objects made now belong to. A name made in an earlier
  // one names nothing and must never be used nor deleted: the new life may
  // give the same number to an object of its own.
  unsigned life() const { return life_; }

  // GL copies of resources living in this context.
  void Attach(GlMirror* mirror) { mirrors_.insert(mirror); }
  void Detach(GlMirror* mirror) { mirrors_.erase(mirror); }

 private:
  void BeginLife(unsigned life);

  std::unique_ptr<platform::GlSurface> surface_;
  std::unique_ptr<GlStateCache> state_;
  std::unordered_set<GlMirror*> mirrors_;
  unsigned life_;
};
