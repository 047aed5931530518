// The scrolling strip: a translucent column of glowing beads on a thread
// between two fine rails. It is drawn three times stacked and moves down,
// so every shape that crosses the top or bottom edge is drawn again one
// height away and the column repeats without a seam.
#include <cmath>
#include <iterator>

#include "make-data/Gradient.h"
#include "make-data/Palette.h"
#include "make-data/Pictures.h"

namespace make_data {
namespace {

constexpr int kWidth = 112;
constexpr int kHeight = 512;
constexpr float kCentre = kWidth * 0.5f;

// Paints the shape and its copies one strip height above and below.
void PaintWrapped(Canvas& canvas, const Shape& shape, Color c, Blend mode,
                  float softness = 1.0f) {
  for (const float dy :
       {-static_cast<float>(kHeight), 0.0f, static_cast<float>(kHeight)}) {
    canvas.Paint(shape.Translated(0.0f, dy), c, mode, softness);
  }
}

void GlowWrapped(Canvas& canvas, const Shape& shape, Color c, float radius) {
  for (const float dy :
       {-static_cast<float>(kHeight), 0.0f, static_cast<float>(kHeight)}) {
    canvas.Glow(shape.Translated(0.0f, dy), c, radius);
  }
}

void DrawBead(Canvas& canvas, float y, float radius, Color tint) {
  using namespace palette;
  const Shape bead = Shape::Circle(kCentre, y, radius);
  GlowWrapped(canvas, bead, WithAlpha(tint, 0.35f), radius * 0.5f);
  PaintWrapped(canvas, bead, WithAlpha(Mix(tint, kNight, 0.35f), 0.75f),
               Blend::kOver);
  PaintWrapped(canvas, Shape::Ring(kCentre, y, radius - 1.0f, 2.0f),
               WithAlpha(kCream, 0.85f), Blend::kOver);
  PaintWrapped(canvas,
               Shape::Circle(kCentre - radius * 0.35f, y - radius * 0.35f,
                             radius * 0.22f),
               WithAlpha(kCream, 0.7f), Blend::kOver, 2.0f);
}

}  // namespace

Canvas StripPicture() {
  using namespace palette;
  Canvas canvas(kWidth, kHeight);
  // A faint violet veil, densest in the middle of the column.
  canvas.Shade([](float x, float) {
    const float d = std::abs(x - kCentre) / kCentre;
    return WithAlpha(kViolet, 0.22f * (1.0f - d * d));
  });
  for (const float x : {10.0f, kWidth - 10.0f}) {
    canvas.Paint(Shape::Segment(x, -1.0f, x, kHeight + 1.0f, 1.0f),
                 WithAlpha(kGold, 0.45f));
  }
  canvas.Paint(Shape::Segment(kCentre, -1.0f, kCentre, kHeight + 1.0f, 1.5f),
               WithAlpha(kGold, 0.55f));

  // Eight beads evenly spaced, so the gap across the seam matches the rest.
  const float radii[] = {24.0f, 9.0f, 15.0f, 9.0f, 21.0f, 11.0f, 16.0f, 8.0f};
  const Color tints[] = {kAmber, kRose, kCoral, kTeal};
  const float spacing = static_cast<float>(kHeight) / std::size(radii);
  for (std::size_t i = 0; i < std::size(radii); ++i) {
    const float y = (static_cast<float>(i) + 0.5f) * spacing;
    DrawBead(canvas, y, radii[i], tints[i % std::size(tints)]);
    if (radii[i] < 20.0f) continue;
    for (const float side : {-1.0f, 1.0f}) {
      const Shape dot =
          Shape::Circle(kCentre + side * (radii[i] + 12.0f), y, 2.2f);
      PaintWrapped(canvas, dot, WithAlpha(kGold, 0.8f), Blend::kOver);
    }
  }
  return canvas;
}

}  // namespace make_data
