// A context's lives: its state cache, and its resource copies at the end of
// each.
#include "platform/gl/GlContext.h"

#include "platform/gl/GlMirror.h"

GlContext::GlContext(std::unique_ptr<platform::GlSurface> surface)
    : surface_(std::move(surface)),
      state_(std::make_unique<GlStateCache>()),
      life_(surface_->ContextGeneration()) {}

GlContext::~GlContext() {
  MakeCurrent();
  for (GlMirror* mirror : mirrors_) mirror->LeaveHome();
  state_.reset();
}

void GlContext::MakeCurrent() {
  surface_->MakeCurrent();
  const unsigned generation = surface_->ContextGeneration();
  if (generation != life_) BeginLife(generation);
}

void GlContext::BeginLife(unsigned life) {
  life_ = life;
  // The new context is in GL's initial state, which the cache sets anew.
  *state_ = GlStateCache();
  for (GlMirror* mirror : mirrors_) mirror->Abandon();
  mirrors_.clear();
}
