// The ease of time inside a segment.
#include "engine/scene/KeyInterpolation.h"

#include <cmath>

float Ease(float u, float easeFrom, float easeTo) {
  float a = easeFrom;
  float b = easeTo;
  const float sum = a + b;
  if (std::fabs(sum) <= 0.001f) return u;
  if (sum > 1.0f) {
    a /= sum;
    b /= sum;
  }
  const float k = 1.0f / (2.0f - a - b);
  if (u < a) return k / a * u * u;
  if (u < 1.0f - b) return k * (2.0f * u - b);
  const float rest = 1.0f - u;
  // The last piece ends at 1. Without an ease at the end (easeTo 0) it shrinks
  // to that end point, where its formula would be infinity times zero.
  if (rest == 0.0f) return 1.0f;
  return 1.0f - k / b * rest * rest;
}
