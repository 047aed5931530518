// A decoded picture as the texture cache's readers give it.
#pragma once

#include <cstdint>
#include <vector>

struct Image {
  std::uint32_t width = 0;
  std::uint32_t height = 0;
  std::vector<std::uint32_t>
      pixels;  // width x height 0xAARRGGBB, top row first
};
