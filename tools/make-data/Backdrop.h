// The night-sky ground shared by the full-screen pictures.
#pragma once

#include <cstdint>

#include "make-data/Canvas.h"
#include "make-data/Color.h"

namespace make_data {

struct Glow {
  float x;
  float y;
  float radius;  // where the light has fallen to about a third
  Color color;   // its alpha scales the light
};

// Deep navy above to indigo below, the glow added, the corners darkened and
// a fine grain over everything so the gradients do not band.
Canvas NightBackdrop(int width, int height, const Glow& glow);

// Small stars of varied brightness, each with a faint halo, in the band
// top..bottom; seeded, so every run places them alike.
void ScatterStars(Canvas& canvas, int count, float top, float bottom,
                  std::uint32_t seed);

// 1 in the middle falling towards the corners by up to `strength`.
float Vignette(float x, float y, int width, int height, float strength);

}  // namespace make_data
