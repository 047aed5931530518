// Reflection map for the chrome metaballs. A texel (u, v) is looked up by
// the surface normals with nx = 2u - 1 and ny = 1 - 2v, so the picture is
// the world as a mirror ball shows it: sky in the upper half (ny > 0)
// deepening towards the zenith, a bright warm horizon a little below the
// middle, dark ground underneath, a sun high on the left, streaks of cloud,
// and a brighter rim where the view grazes the surface.
#include <algorithm>
#include <cmath>

#include "make-data/Gradient.h"
#include "make-data/Noise.h"
#include "make-data/Palette.h"
#include "make-data/Pictures.h"

namespace make_data {
namespace {

constexpr float kHorizon = -0.08f;  // ny of the horizon
constexpr float kSunX = -0.42f;
constexpr float kSunY = 0.46f;

Color Environment(float nx, float ny) {
  using namespace palette;
  static const Gradient sky{{0.0f, kGold},  {0.07f, kAmber},  {0.2f, kCoral},
                            {0.38f, kRose}, {0.62f, kViolet}, {0.85f, kIndigo},
                            {1.0f, kNavy}};
  static const Gradient ground{{0.0f, Mix(kCoral, kViolet, 0.5f)},
                               {0.15f, kIndigo},
                               {0.6f, kNavy},
                               {1.0f, kNight}};
  // Outside the disc of normals (reached only by texture filtering) the
  // rim continues outwards.
  const float r = std::hypot(nx, ny);
  if (r > 1.0f) {
    nx /= r;
    ny /= r;
  }
  const float rim = SmoothStep(0.75f, 1.0f, std::min(r, 1.0f));
  const float above = ny - kHorizon;
  Color c;
  if (above >= 0.0f) {
    c = sky.At(above / (1.0f - kHorizon));
    const float cloud = FractalNoise(nx * 2.5f + 7.0f, ny * 11.0f, 4, 83);
    const float streak = SmoothStep(0.5f, 0.75f, cloud) *
                         SmoothStep(0.0f, 0.25f, above) * (1.0f - rim);
    c = Mix(c, Mix(kCream, kRose, 0.4f), 0.45f * streak);
  } else {
    c = ground.At(-above / (1.0f + kHorizon));
  }
  const float horizon = std::exp(-std::pow(above / 0.035f, 2.0f));
  c = AddLight(c, kGold, 0.55f * horizon);
  const float sun = std::hypot(nx - kSunX, ny - kSunY);
  c = AddLight(c, kCream,
               1.2f * std::exp(-std::pow(sun / 0.07f, 2.0f)) +
                   0.35f * std::exp(-sun / 0.18f));
  return Mix(c, Mix(c, kCream, 0.2f), rim);
}

}  // namespace

Canvas SkyMap(int size) {
  Canvas canvas(size, size);
  const float scale = 2.0f / static_cast<float>(size);
  canvas.Shade([&](float x, float y) {
    return Environment(x * scale - 1.0f, 1.0f - y * scale);
  });
  return canvas;
}

}  // namespace make_data
