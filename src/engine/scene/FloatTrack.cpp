// Float tracks on the shared spline code.
#include "engine/scene/FloatTrack.h"

#include "engine/scene/KeyInterpolation.h"

void FloatTrack::Prepare() { PrepareTangents(keys); }

std::optional<float> FloatTrack::Evaluate(float t) const {
  return SplineValue(keys, t);
}
