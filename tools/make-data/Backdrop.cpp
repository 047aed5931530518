// Night backdrop and stars.
#include "make-data/Backdrop.h"

#include <cmath>

#include "make-data/Gradient.h"
#include "make-data/Noise.h"
#include "make-data/Palette.h"
#include "make-data/Random.h"

namespace make_data {

// Offsets run from -1 to 1 across the picture, and the halving makes r2 exactly 1 in the corners.
// Squaring it again keeps the middle flat: at strength 0.55 the middle of an edge has r2 = 0.5 and
// keeps 0.8625, a corner 0.45.
float Vignette(float x, float y, int width, int height, float strength) {
  const float dx = (x / static_cast<float>(width) - 0.5f) * 2.0f;
  const float dy = (y / static_cast<float>(height) - 0.5f) * 2.0f;
  const float r2 = (dx * dx + dy * dy) * 0.5f;
  return 1.0f - strength * r2 * r2;
}

Canvas NightBackdrop(int width, int height, const Glow& glow) {
  const Gradient sky{{0.0f, palette::kNight},
                     {0.55f, palette::kNavy},
                     {1.0f, Mix(palette::kNavy, palette::kIndigo, 0.6f)}};
  Canvas canvas(width, height);
  canvas.Shade([&](float x, float y) {
    Color c = sky.At(y / static_cast<float>(height));
    const float d = std::hypot(x - glow.x, y - glow.y) / glow.radius;
    c = AddLight(c, glow.color, std::exp(-d * d));
    const float grain = FractalNoise(x * 0.7f, y * 0.7f, 2, 11) - 0.5f;
    // The vignette comes after the glow, so it darkens the glow's light as well.
    return Scaled(
        c, Vignette(x, y, width, height, 0.55f) * (1.0f + 0.06f * grain));
  });
  return canvas;
}

void ScatterStars(Canvas& canvas, int count, float top, float bottom,
                  std::uint32_t seed) {
  Random random(seed);
  for (int i = 0; i < count; ++i) {
    // The draws from the generator must keep their number and order: one more or one moved would
    // shift all later stars for the same seed.
    const float x = random.Range(0.0f, static_cast<float>(canvas.width()));
    const float y = random.Range(top, bottom);
    const float brightness = random.Unit();
    // Squaring favours small stars: brightness 0.5 gives 0.675, and 1 gives 1.35.
    const float size = 0.45f + 0.9f * brightness * brightness;
    const Color tint = Mix(palette::kCream, palette::kGold, random.Unit());
    const Shape star = Shape::Circle(x, y, size);
    canvas.Glow(star, WithAlpha(tint, 0.12f + 0.25f * brightness), 2.5f * size);
    canvas.Paint(star, WithAlpha(tint, 0.35f + 0.65f * brightness),
                 Blend::kAdd);
  }
}

}  // namespace make_data
