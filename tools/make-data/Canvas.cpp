// Blending, shape coverage and conversion to bytes.
#include "make-data/Canvas.h"

#include <algorithm>
#include <cmath>

#include "make-data/Random.h"

namespace make_data {
namespace {

std::uint8_t ToByte(float value, float dither) {
  // A value of 100/255 becomes 100.5, and a dither of 0.49 either way still floors to 100; only
  // values between steps are spread over both neighbours.
  const float scaled = std::floor(value * 255.0f + 0.5f + dither);
  return static_cast<std::uint8_t>(std::clamp(scaled, 0.0f, 255.0f));
}

// Within +-0.49 of a step: added before rounding, it leaves every value
// that lies on a step (or a float's error away from one) where it is.
float Dither(int x, int y) {
  // Hashing the position instead of drawing random numbers gives the same bytes on every run.
  const float unit = UnitFloat(
      Hash(static_cast<std::uint32_t>(x), static_cast<std::uint32_t>(y)));
  return 0.98f * (unit - 0.5f);
}

}  // namespace

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      pixels_(static_cast<std::size_t>(width) * height) {}

// Pixels are stored with their colour multiplied by alpha; this divides it out again. Zero alpha
// is caught first, as it would divide by zero.
Color Canvas::pixel(int x, int y) const {
  const Color p = pixels_[index(x, y)];
  if (p.a <= 0.0f) return {};
  return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

// Replaces the pixel without blending and, unlike BlendPixel, does no bounds check here.
void Canvas::Store(int x, int y, Color c) {
  pixels_[index(x, y)] = {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

void Canvas::BlendPixel(int x, int y, Color c, float coverage, Blend mode) {
  // Lets Stamp place a mask partly or wholly off the canvas.
  if (x < 0 || y < 0 || x >= width_ || y >= height_ || coverage <= 0.0f) {
    return;
  }
  const float a = c.a * coverage;
  Color& p = pixels_[index(x, y)];
  // Over fades what lies beneath, add leaves it whole. White at half alpha on an opaque 0.4 gives
  // 0.2 + 0.5 = 0.7 with over and 0.9 with add.
  const float keep = mode == Blend::kOver ? 1.0f - a : 1.0f;
  p.r = p.r * keep + c.r * a;
  p.g = p.g * keep + c.g * a;
  p.b = p.b * keep + c.b * a;
  // Only alpha is capped. Added colour may pass 1 and is clipped in ToByte.
  p.a = std::min(1.0f, p.a * keep + a);
}

template <class Coverage>
void Canvas::Cover(const Bounds& bounds, Color c, Blend mode,
                   Coverage coverage) {
  const int x0 = std::max(0, static_cast<int>(std::floor(bounds.left)));
  const int y0 = std::max(0, static_cast<int>(std::floor(bounds.top)));
  // The end is exclusive, hence the 1: a right edge at 10.2 gives 12, and pixel 11 is the last one
  // tried.
  const int x1 =
      std::min(width_, static_cast<int>(std::ceil(bounds.right)) + 1);
  const int y1 =
      std::min(height_, static_cast<int>(std::ceil(bounds.bottom)) + 1);
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      // Coverage is measured at the pixel's centre.
      BlendPixel(
          x, y, c,
          coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f),
          mode);
    }
  }
}

void Canvas::Paint(const Shape& shape, Color c, Blend mode, float softness) {
  // The edge ramp is `softness` wide and centred on the outline: full coverage half of it inside,
  // 0.5 on the line, none half of it outside. It must be above zero.
  Cover(shape.bounds().Grown(softness), c, mode, [&](float x, float y) {
    return std::clamp(0.5f - shape.DistanceAt(x, y) / softness, 0.0f, 1.0f);
  });
}

void Canvas::Glow(const Shape& shape, Color c, float radius, Blend mode) {
  // At three radii the falloff is exp(-4.5), about 0.01, so little is lost by stopping there.
  // Inside the shape the distance counts as 0 and the glow is full.
  Cover(shape.bounds().Grown(3.0f * radius), c, mode, [&](float x, float y) {
    const float d = std::max(0.0f, shape.DistanceAt(x, y)) / radius;
    return std::exp(-0.5f * d * d);
  });
}

void Canvas::Stamp(const Mask& mask, int left, int top, Color c, Blend mode) {
  for (int y = 0; y < mask.height(); ++y) {
    for (int x = 0; x < mask.width(); ++x) {
      BlendPixel(left + x, top + y, c, mask.at(x, y), mode);
    }
  }
}

PixelBytes Canvas::ToRgb() const {
  PixelBytes out{width_, height_, 3, {}};
  out.bytes.reserve(pixels_.size() * 3);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      // Takes the multiplied colour as stored, which amounts to showing the canvas over black. One
      // dither value serves all three channels, so greys stay grey.
      const Color p = pixels_[index(x, y)];
      const float d = Dither(x, y);
      out.bytes.insert(out.bytes.end(),
                       {ToByte(p.r, d), ToByte(p.g, d), ToByte(p.b, d)});
    }
  }
  return out;
}

PixelBytes Canvas::ToRgba(Color matte) const {
  PixelBytes out{width_, height_, 4, {}};
  out.bytes.reserve(pixels_.size() * 4);
  for (int y = 0; y < height_; ++y) {
    for (int x = 0; x < width_; ++x) {
      const std::uint8_t alpha = ToByte(pixels_[index(x, y)].a, 0.0f);
      // Tests the rounded byte, so an alpha of 0.001 also takes the matte colour.
      const Color c = alpha == 0 ? matte : pixel(x, y);
      const float d = Dither(x, y);
      out.bytes.insert(out.bytes.end(),
                       {ToByte(c.r, d), ToByte(c.g, d), ToByte(c.b, d), alpha});
    }
  }
  return out;
}

}  // namespace make_data
