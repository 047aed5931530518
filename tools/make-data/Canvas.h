// A floating-point RGBA raster that the picture recipes paint on: shaders
// per pixel, anti-aliased shapes, glows and lettering masks, blended over
// (normal) or added (light). Pixels are kept with premultiplied alpha.
#pragma once

#include <cstdint>
#include <vector>

#include "make-data/Color.h"
#include "make-data/Mask.h"
#include "make-data/Shape.h"

namespace make_data {

enum class Blend { kOver, kAdd };

// 8-bit pixels, rows top first, channels R, G, B (and A).
struct PixelBytes {
  int width = 0;
  int height = 0;
  int channels = 0;
  std::vector<std::uint8_t> bytes;
};

class Canvas {
 public:
  // Fully transparent.
  Canvas(int width, int height);

  int width() const { return width_; }
  int height() const { return height_; }
  // Straight-alpha colour of a pixel.
  Color pixel(int x, int y) const;

  // Replaces every pixel by shader(x, y), evaluated at the pixel's centre.
  template <class Shader>
  void Shade(Shader shader) {
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        Store(
            x, y,
            shader(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
      }
    }
  }

  // Colour c over (or added to) one pixel, weighted by coverage 0..1.
  void BlendPixel(int x, int y, Color c, float coverage,
                  Blend mode = Blend::kOver);
  // Fills the shape with a one-pixel anti-aliased edge; softness widens
  // the edge ramp to that many pixels.
  void Paint(const Shape& shape, Color c, Blend mode = Blend::kOver,
             float softness = 1.0f);
  // A halo around the shape: full inside, falling off as a Gaussian of the
  // given radius (standard deviation, pixels) outside.
  void Glow(const Shape& shape, Color c, float radius,
            Blend mode = Blend::kAdd);
  // The mask's coverage in colour c, its top-left pixel at (left, top).
  void Stamp(const Mask& mask, int left, int top, Color c,
             Blend mode = Blend::kOver);

  // Opaque RGB bytes (the colour as if over black), with a faint fixed
  // dither against banding; exact colours such as pure white stay exact.
  PixelBytes ToRgb() const;
  // RGBA bytes with straight alpha; fully transparent pixels take the matte
  // colour so that filtering at the edges does not pull in black.
  PixelBytes ToRgba(Color matte) const;

 private:
  std::size_t index(int x, int y) const {
    return static_cast<std::size_t>(y) * width_ + x;
  }
  void Store(int x, int y, Color c);
  template <class Coverage>
  void Cover(const Bounds& bounds, Color c, Blend mode, Coverage coverage);

  int width_;
  int height_;
  std::vector<Color> pixels_;  // premultiplied
};

}  // namespace make_data
