// A context's life: its state cache, and its resource copies at its end.
#include "platform/gl/GlContext.h"

#include "platform/gl/GlMirror.h"

GlContext::GlContext(std::unique_ptr<platform::GlSurface> surface)
    : surface_(std::move(surface)), state_(std::make_unique<GlStateCache>()) {}

GlContext::~GlContext() {
  MakeCurrent();
  for (GlMirror* mirror : mirrors_) mirror->LeaveHome();
  state_.reset();
}
