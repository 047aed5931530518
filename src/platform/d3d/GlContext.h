// An OpenGL 3.3 core context on an SDL window, with the cache of the state
// set in it. Shared by the backend and, weakly, by the GL copies of device
// resources, which must be deleted in their own context, and only while it
// lives.
#pragma once

#include <memory>
#include <string>

#include "platform/d3d/GlStateCache.h"

struct SDL_Window;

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

 private:
  SDL_Window* window_;
  void* context_;
  std::unique_ptr<GlStateCache> state_;
};
