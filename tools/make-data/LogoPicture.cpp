// Logos: each name in heavy capitals over its own geometric emblem, on a
// transparent 256 x 256 picture. Everything is centred on (128, 128),
// because the opening scales the logos about their centre.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "make-data/Lettering.h"
#include "make-data/Palette.h"
#include "make-data/Pictures.h"

namespace make_data {
namespace {

constexpr int kSize = 256;
constexpr float kCentre = kSize * 0.5f;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kMaxWordWidth = 200.0f;

struct Emblem {
  Shape body;     // filled dark behind the word
  Shape outline;  // the bright line of the mark
  Color tint;
};

Shape RegularPolygon(float radius, int sides, float rotation) {
  return Shape::Polygon(kCentre, kCentre, radius, sides, rotation);
}

Emblem MakeEmblem(int index) {
  using namespace palette;
  switch (index % 4) {
    case 0: {  // nested hexagons
      const Shape outer = RegularPolygon(104.0f, 6, kPi / 6.0f);
      return {outer,
              Union(outer.Outline(5.0f),
                    RegularPolygon(86.0f, 6, 0.0f).Outline(1.5f)),
              kAmber};
    }
    case 1: {  // two interlocked rings
      const Shape left = Shape::Circle(kCentre - 36.0f, kCentre, 76.0f);
      const Shape right = Shape::Circle(kCentre + 36.0f, kCentre, 76.0f);
      return {Union(left, right),
              Union(left.Outline(5.0f), right.Outline(5.0f)), kRose};
    }
    case 2: {  // a rising triangle holding a falling one
      const Shape outer = RegularPolygon(112.0f, 3, -kPi / 2.0f);
      const Shape inner = RegularPolygon(50.0f, 3, kPi / 2.0f);
      return {outer, Union(outer.Outline(5.0f), inner.Outline(1.5f)), kTeal};
    }
    default: {  // a diamond with studs at its corners
      const Shape outer = RegularPolygon(110.0f, 4, -kPi / 2.0f);
      Shape line = Union(outer.Outline(5.0f),
                         RegularPolygon(92.0f, 4, -kPi / 2.0f).Outline(1.5f));
      for (int corner = 0; corner < 4; ++corner) {
        const float angle = kPi / 2.0f * static_cast<float>(corner);
        line = Union(line,
                     Shape::Circle(kCentre + 110.0f * std::cos(angle),
                                   kCentre + 110.0f * std::sin(angle), 6.0f));
      }
      return {outer, line, kCoral};
    }
  }
}

// The word at the largest size up to 52 pixels that fits the emblem.
Mask FitWord(std::string_view word, const TextRenderer& font, int margin) {
  constexpr float kSizePx = 52.0f;
  constexpr float kTracking = 3.0f;
  Mask mask = font.Render(word, kSizePx, kTracking, margin);
  const float width = static_cast<float>(mask.width() - 2 * margin);
  if (width <= kMaxWordWidth) return mask;
  const float shrink = kMaxWordWidth / width;
  return font.Render(word, kSizePx * shrink, kTracking * shrink, margin);
}

}  // namespace

Color LogoMatte(int emblem) { return MakeEmblem(emblem).tint; }

Canvas LogoPicture(std::string_view word, int emblem, const Typefaces& type) {
  using namespace palette;
  const Emblem mark = MakeEmblem(emblem);
  Canvas canvas(kSize, kSize);
  canvas.Paint(mark.body, WithAlpha(kNight, 0.6f));
  canvas.Glow(mark.outline, WithAlpha(mark.tint, 0.6f), 5.0f, Blend::kOver);
  canvas.Paint(mark.outline, mark.tint);
  canvas.Paint(mark.outline.Outline(1.0f), WithAlpha(kCream, 0.5f));

  const Mask text = FitWord(word, type.heavy, 16);
  DrawLettering(canvas, text, kCentre, kCentre,
                {kCream, WithAlpha(mark.tint, 0.7f), 4.0f,
                 WithAlpha(kNight, 0.9f), 3.0f});
  return canvas;
}

}  // namespace make_data
