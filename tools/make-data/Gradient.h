// Colour ramps: colours at positions along 0..1, blended smoothly between.
#pragma once

#include <initializer_list>
#include <vector>

#include "make-data/Color.h"

namespace make_data {

struct GradientStop {
  float position;
  Color color;
};

class Gradient {
 public:
  // Stops in rising order of position.
  Gradient(std::initializer_list<GradientStop> stops) : stops_(stops) {}

  // Below the first stop its colour, above the last its colour; between
  // two stops an eased (smoothstep) blend.
  Color At(float t) const;

 private:
  std::vector<GradientStop> stops_;
};

float SmoothStep(float edge0, float edge1, float x);

}  // namespace make_data
