// Loading screen: the title glowing over a starry night, a quiet caption
// and three dots under it.
#include "make-data/Backdrop.h"
#include "make-data/Lettering.h"
#include "make-data/Palette.h"
#include "make-data/Pictures.h"

namespace make_data {

// Paints back to front on one canvas: backdrop and stars, then title, caption, dots and two thin
// rules, laid out symmetrically about x = 400.
Canvas LoadingPicture(const Typefaces& type) {
  using namespace palette;
  Canvas canvas =
      NightBackdrop(kScreenWidth, kScreenHeight,
                    {400.0f, 300.0f, 330.0f, WithAlpha(kViolet, 0.55f)});
  ScatterStars(canvas, 140, 0.0f, kScreenHeight, 7);

  // The margin of 48 leaves room for three glow radii, 3 * 14 = 42; the caption's 16 does the same
  // for 3 * 5 = 15.
  const Mask title = type.heavy.Render(kShowTitle, 78.0f, 12.0f, 48);
  DrawLettering(canvas, title, 400.0f, 282.0f,
                {kCream, WithAlpha(kAmber, 0.55f), 14.0f, {}, 0.0f});

  const Mask caption = type.light.Render("LOADING", 20.0f, 11.0f, 16);
  DrawLettering(
      canvas, caption, 400.0f, 350.0f,
      {WithAlpha(kGold, 0.85f), WithAlpha(kAmber, 0.3f), 5.0f, {}, 0.0f});

  for (int i = -1; i <= 1; ++i) {
    const Shape dot = Shape::Circle(400.0f + 18.0f * i, 382.0f, 2.2f);
    // The glow goes first so that the solid dot covers its middle.
    canvas.Glow(dot, WithAlpha(kCoral, 0.4f), 4.0f);
    canvas.Paint(dot, kGold);
  }
  const float ruleY = 240.0f;
  // Mirrored rules span 140 to 340 and 460 to 660.
  for (float side : {-1.0f, 1.0f}) {
    canvas.Paint(Shape::Segment(400.0f + side * 60.0f, ruleY,
                                400.0f + side * 260.0f, ruleY, 1.0f),
                 WithAlpha(kGold, 0.35f));
  }
  return canvas;
}

}  // namespace make_data
