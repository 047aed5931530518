// A run of a mesh's triangles drawn with one material.
#pragma once

#include <cstdint>

class Material;

struct MaterialGroup {
  std::uint32_t firstIndex = 0;  // first index of the run in the index list
  std::uint32_t triangleCount = 0;
  Material* material = nullptr;  // the scene's; none when the name was unknown
  // False when the group's draw would read outside the mesh's buffers (an
  // index beyond the list, or one naming no vertex); the draw is then not
  // made. The only group of a rigid mesh draws the mesh's whole triangle
  // count from index 0, and that is the draw this judges.
  bool drawable = true;
};
