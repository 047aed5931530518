// A coverage raster (0 = empty, 1 = full), such as rendered lettering.
#pragma once

#include <vector>

namespace make_data {

class Mask {
 public:
  Mask() = default;
  Mask(int width, int height)
      : width_(width),
        height_(height),
        values_(static_cast<std::size_t>(width) * height, 0.0f) {}

  int width() const { return width_; }
  int height() const { return height_; }
  float at(int x, int y) const { return values_[index(x, y)]; }
  float& at(int x, int y) { return values_[index(x, y)]; }

  // Close to a Gaussian blur with the given standard deviation in pixels
  // (three box passes each way); coverage beyond the edges counts as 0.
  Mask Blurred(float sigma) const;

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * width_ + x;
  }
  void BoxBlurRows(int radius);
  void BoxBlurColumns(int radius);

  int width_ = 0;
  int height_ = 0;
  std::vector<float> values_;
};

}  // namespace make_data
