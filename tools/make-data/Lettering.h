// Lettering placed on a picture: a soft shadow under it, a glow of light
// around it and the crisp letters on top.
#pragma once

#include "make-data/Canvas.h"
#include "make-data/Color.h"
#include "make-data/Mask.h"

namespace make_data {

struct LetteringStyle {
  Color fill;
  Color glow;  // alpha 0: no glow
  float glowRadius = 0.0f;
  Color shadow;  // alpha 0: no shadow
  float shadowRadius = 0.0f;
};

// Draws the text mask with its ink centred on (cx, cy). The mask needs a
// margin of about three glow radii for the halo to fade out inside it.
void DrawLettering(Canvas& canvas, const Mask& text, float cx, float cy,
                   const LetteringStyle& style);

}  // namespace make_data
