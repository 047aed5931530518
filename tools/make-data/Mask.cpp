// Blurring of coverage rasters.
#include "make-data/Mask.h"

#include <cmath>

namespace make_data {
namespace {

// One sliding-window box pass of half-width `radius` over n values spaced
// `stride` apart, treating everything outside as 0.
void BoxPass(float* values, int n, int stride, int radius,
             std::vector<float>& scratch) {
  scratch.assign(n, 0.0f);
  const float scale = 1.0f / static_cast<float>(2 * radius + 1);
  float sum = 0.0f;
  for (int i = 0; i < radius && i < n; ++i) sum += values[i * stride];
  for (int i = 0; i < n; ++i) {
    if (i + radius < n) sum += values[(i + radius) * stride];
    scratch[i] = sum * scale;
    if (i - radius >= 0) sum -= values[(i - radius) * stride];
  }
  for (int i = 0; i < n; ++i) values[i * stride] = scratch[i];
}

}  // namespace

Mask Mask::Blurred(float sigma) const {
  // Three boxes of width w have variance 3 (w^2 - 1) / 12 = sigma^2.
  const int radius = static_cast<int>(
      std::lround((std::sqrt(4.0f * sigma * sigma + 1.0f) - 1.0f) * 0.5f));
  Mask result = *this;
  if (radius < 1) return result;
  for (int pass = 0; pass < 3; ++pass) {
    result.BoxBlurRows(radius);
    result.BoxBlurColumns(radius);
  }
  return result;
}

void Mask::BoxBlurRows(int radius) {
  std::vector<float> scratch;
  for (int y = 0; y < height_; ++y) {
    BoxPass(&values_[index(0, y)], width_, 1, radius, scratch);
  }
}

void Mask::BoxBlurColumns(int radius) {
  std::vector<float> scratch;
  for (int x = 0; x < width_; ++x) {
    BoxPass(&values_[index(x, 0)], height_, width_, radius, scratch);
  }
}

}  // namespace make_data
