// Backdrops of the 3D steps that draw their scene over a picture.
#include <cmath>

#include "make-data/Backdrop.h"
#include "make-data/Gradient.h"
#include "make-data/Noise.h"
#include "make-data/Palette.h"
#include "make-data/Pictures.h"

namespace make_data {

// Chooses a coloured glow by file name and has NightBackdrop paint it at full-screen size.
Canvas SceneBackdrop(std::string_view name) {
  using namespace palette;
  const float w = kScreenWidth;
  const float h = kScreenHeight;
  // This violet glow in the centre stays for a name that none of the tests below match, which
  // includes furball.jpg.
  Glow glow{w / 2.0f, h / 2.0f, 260.0f, WithAlpha(kViolet, 0.8f)};
  if (name == "tunelb.jpg") glow = {w / 2.0f, h / 2.0f, 120.0f, kCoral};
  if (name == "ring.jpg") glow = {w * 0.7f, h * 0.3f, 300.0f, kRose};
  if (name == "back.jpg") glow = {w * 0.3f, h * 0.6f, 340.0f, kTeal};
  if (name == "abstr02b.jpg") glow = {w * 0.5f, h * 0.9f, 320.0f, kAmber};
  return NightBackdrop(kScreenWidth, kScreenHeight, glow);
}

}  // namespace make_data
