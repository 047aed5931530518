// An OpenGL 3.3 core context on an SDL window, with the cache of the state
// set in it. It keeps track of the GL copies of device resources made in it,
// which must be deleted in their own context, and only while it lives: as it
// ends, each copy is told to hand its contents back to its resource.
#pragma once

#include <memory>
#include <string>
#include <unordered_set>

#include "platform/d3d/GlStateCache.h"

struct SDL_Window;
class GlMirror;

class GlContext {
 public:
  // Null, with the reason in `error`, when no context can be made.
  static std::shared_ptr<GlContext> Create(SDL_Window* window,
                                           std::string& error);
  GlContext(SDL_Window* window, void* context);
  ~GlContext();
  GlContext(const GlContext&) = delete;
  GlContext& operator=(const GlContext&) = delete;

  // Makes this context current on the calling thread if it is not.
  void makeCurrent();
  SDL_Window* window() const { return window_; }
  GlStateCache& state() { return *state_; }

  // GL copies of resources living in this context.
  void attach(GlMirror* mirror) { mirrors_.insert(mirror); }
  void detach(GlMirror* mirror) { mirrors_.erase(mirror); }

 private:
  SDL_Window* window_;
  void* context_;
  std::unique_ptr<GlStateCache> state_;
  std::unordered_set<GlMirror*> mirrors_;
};
