// The flare element: a hot core, a soft halo and a thin ring, all fading to
// full transparency before the picture's edge.
#include <cmath>

#include "make-data/Gradient.h"
#include "make-data/Palette.h"
#include "make-data/Pictures.h"

namespace make_data {

Canvas FlarePicture() {
  constexpr int kSize = 256;
  constexpr float kCentre = kSize / 2.0f;
  Canvas canvas(kSize, kSize);
  canvas.Shade([](float x, float y) {
    const float r = std::hypot(x - kCentre, y - kCentre) / kCentre;
    const float core = std::exp(-std::pow(r / 0.12f, 2.0f));
    const float halo =
        std::exp(-r / 0.22f) * (1.0f - SmoothStep(0.7f, 1.0f, r));
    const float ring = 0.12f * std::exp(-std::pow((r - 0.78f) / 0.035f, 2.0f));
    const Color tint =
        Mix(palette::kCream, palette::kAmber, SmoothStep(0.05f, 0.6f, r));
    const float alpha = std::min(1.0f, core + 0.8f * halo + ring);
    return WithAlpha(Mix(tint, palette::kCream, core), alpha);
  });
  return canvas;
}

}  // namespace make_data
