// Context creation on SDL.
#include "platform/d3d/GlContext.h"

#include <SDL2/SDL.h>

#include "platform/d3d/GlMirror.h"

// Makes a core-profile context on a window and ties a state cache and the registered GL copies to
// its lifetime. Teardown runs in order: the copies leave first, then the cache goes, and the
// context is deleted last.
std::shared_ptr<GlContext> GlContext::Create(SDL_Window* window,
                                             std::string& error) {
  if (!window) {
    error = "no window";
    return nullptr;
  }
  // SDL reads these attributes when a context is created, so they must be set beforehand.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GLContext context = SDL_GL_CreateContext(window);
  if (!context) {
    error = SDL_GetError();
    return nullptr;
  }
  return std::make_shared<GlContext>(window, context);
}

GlContext::GlContext(SDL_Window* window, void* context)
    : window_(window), context_(context) {
  makeCurrent();
  state_ = std::make_unique<GlStateCache>();
}

GlContext::~GlContext() {
  makeCurrent();
  // GL objects can be reached only while their context exists and is current.
  for (GlMirror* mirror : mirrors_) mirror->leaveHome();
  state_.reset();
  if (SDL_GL_GetCurrentContext() == context_) {
    SDL_GL_MakeCurrent(window_, nullptr);
  }
  SDL_GL_DeleteContext(context_);
}

void GlContext::makeCurrent() {
  if (SDL_GL_GetCurrentContext() != context_) {
    SDL_GL_MakeCurrent(window_, context_);
  }
}
