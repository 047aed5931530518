// End picture: "The End" in glowing italic over the night, between two
// fine rules with a diamond, and the title small below.
#include "make-data/Backdrop.h"
#include "make-data/Lettering.h"
#include "make-data/Palette.h"
#include "make-data/Pictures.h"

namespace make_data {

Canvas EndPicture(const Typefaces& type) {
  using namespace palette;
  Canvas canvas =
      NightBackdrop(kScreenWidth, kScreenHeight,
                    {400.0f, 290.0f, 300.0f, WithAlpha(kRose, 0.45f)});
  ScatterStars(canvas, 160, 0.0f, kScreenHeight, 19);

  const Mask words = type.serif.Render("The End", 104.0f, 2.0f, 60);
  DrawLettering(canvas, words, 400.0f, 278.0f,
                {kCream, WithAlpha(kAmber, 0.6f), 16.0f, {}, 0.0f});

  const float ruleY = 360.0f;
  for (const float side : {-1.0f, 1.0f}) {
    canvas.Paint(Shape::Segment(400.0f + side * 22.0f, ruleY,
                                400.0f + side * 190.0f, ruleY, 1.0f),
                 WithAlpha(kGold, 0.6f));
  }
  const Shape diamond = Shape::Polygon(400.0f, ruleY, 7.0f, 4, 0.0f);
  canvas.Glow(diamond, WithAlpha(kAmber, 0.5f), 5.0f);
  canvas.Paint(diamond, kGold);

  const Mask title = type.light.Render(kShowTitle, 18.0f, 12.0f, 12);
  DrawLettering(canvas, title, 400.0f, 400.0f,
                {WithAlpha(kGold, 0.75f), {}, 0.0f, {}, 0.0f});
  return canvas;
}

}  // namespace make_data
