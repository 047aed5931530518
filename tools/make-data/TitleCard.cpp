// Title card: a warm horizon under the night with a ring emblem in the
// middle, where the logos grow and shrink; the title above and the four
// names below.
#include <cmath>
#include <numbers>

#include "make-data/Backdrop.h"
#include "make-data/Gradient.h"
#include "make-data/Lettering.h"
#include "make-data/Noise.h"
#include "make-data/Palette.h"
#include "make-data/Pictures.h"

namespace make_data {
namespace {

// Paints the card back to front on one canvas: the shaded sky and water, the stars, the horizon
// glow, the emblem, then the two lines of lettering. The order matters, since later layers lie
// over earlier ones and the vignette, applied while shading, darkens the background alone. This
// height splits the background into sky above and water below, and places the glow along the seam.
constexpr float kHorizon = 430.0f;

// Returns the background colour of one point, before the vignette. It runs for every shaded point,
// so the gradients are static and built once, on the first call.
Color Sky(float x, float y) {
  using namespace palette;
  static const Gradient sky{{0.0f, kNight},   {0.35f, kNavy}, {0.62f, kIndigo},
                            {0.83f, kViolet}, {0.95f, kRose}, {1.0f, kCoral}};
  static const Gradient ground{
      {0.0f, Mix(kRose, kViolet, 0.5f)}, {0.25f, kIndigo}, {1.0f, kNight}};
  if (y < kHorizon) {
    // The gradient spans the sky exactly: 0 at the top edge, 1 at the horizon.
    Color c = sky.At(y / kHorizon);
    // Thin bands of cloud lit from below.
    const float cloud = FractalNoise(x * 0.006f, y * 0.045f, 4, 23);
    // No cloud shows above y = 180, and the light reaches full strength at 400, close to the
    // horizon.
    const float lit =
        SmoothStep(0.55f, 0.8f, cloud) * SmoothStep(180.0f, 400.0f, y);
    return Mix(c, Mix(kRose, kAmber, y / kHorizon), 0.35f * lit);
  }
  const float depth = (y - kHorizon) / (kScreenHeight - kHorizon);
  Color c = ground.At(depth);
  // Ripples of the horizon light on water.
  const float ripple = FractalNoise(x * 0.02f, (y - kHorizon) * 0.25f, 3, 5);
  // The shimmer fades with depth and to either side of the middle: 260 pixels from x = 400 it is
  // down to about 0.37.
  const float shimmer = SmoothStep(0.6f, 0.85f, ripple) * (1.0f - depth) *
                        std::exp(-std::pow((x - 400.0f) / 260.0f, 2.0f));
  return AddLight(c, kAmber, 0.5f * shimmer);
}

void DrawEmblem(Canvas& canvas) {
  using namespace palette;
  const float cx = 400.0f;
  const float cy = 300.0f;
  // The glow goes first so that the rings and ticks stay crisp on top of it.
  canvas.Glow(Shape::Circle(cx, cy, 70.0f), WithAlpha(kAmber, 0.22f), 60.0f);
  canvas.Paint(Shape::Ring(cx, cy, 150.0f, 1.5f), WithAlpha(kGold, 0.55f));
  canvas.Paint(Shape::Ring(cx, cy, 112.0f, 3.0f), WithAlpha(kCream, 0.7f));
  canvas.Paint(Shape::Ring(cx, cy, 96.0f, 1.0f), WithAlpha(kGold, 0.45f));
  for (int i = 0; i < 24; ++i) {
    const float angle = 2.0f * std::numbers::pi_v<float> * i / 24.0f;
    // Ticks stand 15 degrees apart and end at radius 142, inside the outer ring; even ones are 24
    // long, odd ones 18.
    const float inner = i % 2 == 0 ? 118.0f : 124.0f;
    canvas.Paint(Shape::Segment(cx + inner * std::cos(angle),
                                cy + inner * std::sin(angle),
                                cx + 142.0f * std::cos(angle),
                                cy + 142.0f * std::sin(angle), 1.2f),
                 WithAlpha(kGold, 0.5f));
  }
}

}  // namespace

Canvas TitleCard(const Typefaces& type) {
  using namespace palette;
  Canvas canvas(kScreenWidth, kScreenHeight);
  canvas.Shade([](float x, float y) {
    const Color c = Sky(x, y);
    return Scaled(c, Vignette(x, y, kScreenWidth, kScreenHeight, 0.45f));
  });
  ScatterStars(canvas, 90, 0.0f, 260.0f, 3);
  // Sky and water meet in different colours, coral against a rose and violet mix; this glow
  // softens the edge.
  canvas.Glow(Shape::Segment(0.0f, kHorizon, kScreenWidth, kHorizon, 1.0f),
              WithAlpha(kAmber, 0.45f), 6.0f);
  DrawEmblem(canvas);

  const Mask title = type.heavy.Render(kShowTitle, 44.0f, 14.0f, 30);
  DrawLettering(canvas, title, 400.0f, 92.0f,
                {kCream, WithAlpha(kAmber, 0.45f), 9.0f, {}, 0.0f});
  // \xB7 is a middle dot as a single Latin-1 byte. Keep the space after it: a hex escape swallows
  // any hex digits that follow, such as the D of the second name.
  const Mask names = type.light.Render(
      "PRENK  \xB7  DOSVEL  \xB7  MURT  \xB7  KALVO", 17.0f, 7.0f, 12);
  DrawLettering(
      canvas, names, 400.0f, 548.0f,
      {WithAlpha(kCream, 0.9f), {}, 0.0f, WithAlpha(kNight, 0.7f), 3.0f});
  return canvas;
}

}  // namespace make_data
