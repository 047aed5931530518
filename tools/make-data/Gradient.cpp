// Gradient sampling.
#include "make-data/Gradient.h"

#include <algorithm>

namespace make_data {

// Finds the first stop at or beyond t and blends from the stop before it, with SmoothStep
// supplying the weight.
float SmoothStep(float edge0, float edge1, float x) {
  const float t = std::clamp((x - edge0) / (edge1 - edge0), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

Color Gradient::At(float t) const {
  if (t <= stops_.front().position) return stops_.front().color;
  for (std::size_t i = 1; i < stops_.size(); ++i) {
    if (t <= stops_[i].position) {
      const GradientStop& a = stops_[i - 1];
      const GradientStop& b = stops_[i];
      // Between stops at 0.2 and 0.4, t = 0.25 is a quarter of the way and gets weight 0.156.
      return Mix(a.color, b.color, SmoothStep(a.position, b.position, t));
    }
  }
  return stops_.back().color;
}

}  // namespace make_data
