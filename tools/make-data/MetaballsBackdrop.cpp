// Metaballs backdrop: a dark violet depth with out-of-focus lights
// (bright-rimmed discs) drifting through it, so the chrome blobs in front
// read as near and sharp.
#include <cmath>

#include "make-data/Backdrop.h"
#include "make-data/Gradient.h"
#include "make-data/Noise.h"
#include "make-data/Palette.h"
#include "make-data/Pictures.h"
#include "make-data/Random.h"

namespace make_data {
namespace {

// Shades the canvas with a vertical gradient stirred by noise and darkened by a vignette, then
// adds 46 faint discs as light. The discs share one seeded generator, so adding or moving a draw
// shifts the values the later discs get.
void DrawBokeh(Canvas& canvas, std::uint32_t seed) {
  using namespace palette;
  const Color tints[] = {kRose, kAmber, kTeal, kViolet, kCoral};
  Random random(seed);
  for (int i = 0; i < 46; ++i) {
    const float x = random.Range(-40.0f, kScreenWidth + 40.0f);
    const float y = random.Range(-40.0f, kScreenHeight + 40.0f);
    // Multiplying two draws favours small discs: 0.5 and 0.5 give 22.5, where a single 0.5 would
    // give 37.
    const float radius = 8.0f + 58.0f * random.Unit() * random.Unit();
    const Color tint = tints[random.Next() % 5];
    const float strength = random.Range(0.05f, 0.16f);
    const Shape disc = Shape::Circle(x, y, radius);
    canvas.Paint(disc, WithAlpha(tint, strength), Blend::kAdd, 3.0f);
    canvas.Paint(Shape::Ring(x, y, radius - 1.5f, 2.0f),
                 WithAlpha(tint, strength * 0.8f), Blend::kAdd, 2.0f);
  }
}

}  // namespace

Canvas MetaballsBackdrop() {
  using namespace palette;
  const Gradient depth{{0.0f, kNight},
                       {0.5f, Mix(kNavy, kIndigo, 0.5f)},
                       {1.0f, Mix(kIndigo, kViolet, 0.45f)}};
  Canvas canvas(kScreenWidth, kScreenHeight);
  canvas.Shade([&](float x, float y) {
    const float mist = FractalNoise(x * 0.004f, y * 0.004f, 5, 71);
    // With mist at 0.5, t runs from 0.225 at the top to 0.925 at the bottom.
    const float t = y / kScreenHeight * 0.7f + mist * 0.45f;
    return Scaled(depth.At(t),
                  Vignette(x, y, kScreenWidth, kScreenHeight, 0.6f));
  });
  // Drawn after the shading, so the vignette does not dim the lights.
  DrawBokeh(canvas, 29);
  return canvas;
}

}  // namespace make_data
