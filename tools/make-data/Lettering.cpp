// Layered lettering.
#include "make-data/Lettering.h"

#include <cmath>

namespace make_data {

// Stamps the same mask up to three times, back to front: blurred shadow, blurred glow added as
// light, then the sharp letters.
void DrawLettering(Canvas& canvas, const Mask& text, float cx, float cy,
                   const LetteringStyle& style) {
  // A 101-pixel mask centred on 400 starts at 349.5, rounded to 350.
  const int left = static_cast<int>(std::lround(cx - text.width() * 0.5f));
  const int top = static_cast<int>(std::lround(cy - text.height() * 0.5f));
  if (style.shadow.a > 0.0f) {
    canvas.Stamp(text.Blurred(style.shadowRadius), left, top + 2, style.shadow);
  }
  if (style.glow.a > 0.0f) {
    canvas.Stamp(text.Blurred(style.glowRadius), left, top, style.glow,
                 Blend::kAdd);
  }
  canvas.Stamp(text, left, top, style.fill);
}

}  // namespace make_data
