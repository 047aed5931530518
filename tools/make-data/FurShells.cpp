// Fur shells.
#include "make-data/FurShells.h"

#include "make-data/VectorMath.h"

namespace make_data {

// Adds the bare surface and then wraps it in evenly spaced, displaced copies on the same grid;
// with zero shells only the skin remains.
void AddFur(MeshBuilder& mesh, const Surface& surface, int columns, int rows,
            const Matrix4& place, const std::string& skin,
            const std::string& fur, int shells, float length, UvMapping uv) {
  mesh.Add(surface, columns, rows, skin, place, uv);
  for (int shell = 1; shell <= shells; ++shell) {
    const float offset = length * static_cast<float>(shell) / shells;
    mesh.Add(
        [&surface, offset](float u, float v) {
          // Normals may have any length, so they are normalized first to make the offset a true
          // distance.
          const SurfacePoint point = surface(u, v);
          return SurfacePoint{
              point.position + Normalized(point.normal) * offset, point.normal};
        },
        columns, rows, fur, place, uv);
  }
}

}  // namespace make_data
