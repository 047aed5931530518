// The flare of one unit of scene time: the sprites to draw, in screen pixels
// of the 800 x 600 frame.
#pragma once

#include <cstdint>
#include <vector>

struct FlareElement {
  std::int32_t x = 0;
  std::int32_t y = 0;
  float size = 0.0f;        // 50 draws the flare picture at its own size
  std::uint32_t extra = 0;  // kept as the file gives it; not drawn
};

struct FlareFrame {
  std::vector<FlareElement> elements;  // in drawing order
};
