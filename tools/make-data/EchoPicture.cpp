// Zoom-echo picture: concentric rings with a twelve-fold ripple and rays,
// hot gold in the middle cooling to night at the rim. Sixteen translucent
// copies at different scales then interfere into moving moire rings.
#include <cmath>
#include <numbers>

#include "make-data/Gradient.h"
#include "make-data/Noise.h"
#include "make-data/Palette.h"
#include "make-data/Pictures.h"

namespace make_data {
namespace {

Color EchoColor(float x, float y) {
  using namespace palette;
  static const Gradient heat{{0.0f, kCream},  {0.08f, kGold}, {0.2f, kAmber},
                             {0.34f, kCoral}, {0.48f, kRose}, {0.64f, kViolet},
                             {0.8f, kIndigo}, {1.0f, kNight}};
  const float dx = x - 400.0f;
  const float dy = y - 300.0f;
  const float r = std::hypot(dx, dy) / 400.0f;
  const float angle = std::atan2(dy, dx);
  // Ring radius wobbles twelve times around; the wobble grows outwards.
  const float petal = 0.018f * r * std::sin(12.0f * angle);
  const float phase = (r + petal) * 14.0f;
  const float ring = std::pow(
      0.5f + 0.5f * std::cos(2.0f * std::numbers::pi_v<float> * phase), 3.0f);
  const float rays = std::pow(0.5f + 0.5f * std::cos(24.0f * angle), 8.0f);
  const float texture = FractalNoise(x * 0.03f, y * 0.03f, 3, 41);

  Color c = heat.At(r);
  c = Scaled(c, 0.55f + 0.45f * ring + 0.15f * (texture - 0.5f));
  c = AddLight(c, palette::kGold, 0.22f * rays * SmoothStep(0.9f, 0.1f, r));
  return c;
}

}  // namespace

Canvas EchoPicture() {
  Canvas canvas(kScreenWidth, kScreenHeight);
  // Four samples a pixel: the rings are finer than a pixel near the rim.
  canvas.Shade([](float x, float y) {
    Color sum;
    for (const float oy : {-0.25f, 0.25f}) {
      for (const float ox : {-0.25f, 0.25f}) {
        const Color c = EchoColor(x + ox, y + oy);
        sum = {sum.r + c.r * 0.25f, sum.g + c.g * 0.25f, sum.b + c.b * 0.25f,
               1.0f};
      }
    }
    return sum;
  });
  return canvas;
}

}  // namespace make_data
