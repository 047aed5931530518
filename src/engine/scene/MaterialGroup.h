// A run of a mesh's triangles drawn with one material.
#pragma once

#include <cstdint>

class Material;

struct MaterialGroup {
  std::uint32_t firstIndex = 0;  // first index of the run in the index list
  std::uint32_t triangleCount = 0;
  Material* material = nullptr;  // the scene's; none when the name was unknown
};
