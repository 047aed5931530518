// Builds the meshes of the default scenes from parametric surfaces: each
// piece is sampled on a grid of (u, v) in 0..1 into positions, normals and
// texture coordinates, placed by a matrix and drawn with one material.
// Consecutive pieces of the same material share one material group.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Matrix4.h"
#include "scenefile/SceneRecords.h"

namespace make_data {

// A point of a surface and its outward normal (need not be unit length).
struct SurfacePoint {
  Vector3 position;
  Vector3 normal;
};

using Surface = std::function<SurfacePoint(float u, float v)>;

// Texture coordinates of a piece: (u, v) * repeat + offset.
struct UvMapping {
  float repeatU = 1.0f;
  float repeatV = 1.0f;
  float offsetU = 0.0f;
  float offsetV = 0.0f;
};

class MeshBuilder {
 public:
  // Samples the surface on (columns + 1) x (rows + 1) points, two triangles
  // a cell, placed by `place` (normals turn with it and are made unit).
  void Add(const Surface& surface, int columns, int rows,
           const std::string& material, const Matrix4& place,
           UvMapping uv = {});

  // Vertices so far; a mesh holds at most 65536.
  std::size_t VertexCount() const { return vertices_.size(); }
  std::size_t TriangleCount() const { return indices_.size() / 3; }

  scenefile::MeshRecord Build(const std::string& name) const;
  // The vertices with one bone each (matrix index `bones[i]`, weight 1),
  // `bones` giving the bone of every vertex in the order they were added.
  scenefile::SkinnedMeshRecord BuildSkinned(
      const std::string& name, std::uint32_t boneCount,
      const std::vector<std::uint8_t>& bones) const;

 private:
  void AddToGroup(const std::string& material, std::uint32_t triangles);

  std::vector<scenefile::MeshVertex> vertices_;
  std::vector<std::uint16_t> indices_;
  std::vector<scenefile::MaterialGroupRecord> groups_;
};

// Unit shapes about the origin, y up.
// Sphere of radius 1; u around, v from the south pole to the north pole.
Surface Sphere();
// Torus in the xz plane: ring radius 1, tube radius `tube`.
Surface Torus(float tube);
// Open tube of radius 1 from y = 0 to y = 1; `outward` false turns the
// normals inwards (a tunnel seen from inside).
Surface Tube(bool outward = true);
// Disc of radius 1 in the xz plane facing +y (or -y when `up` is false).
Surface Disc(bool up = true);
// Square -1..1 in the xz plane facing +y.
Surface Square();
// Surface of revolution: radius r(v) at height h(v), v from bottom to top.
Surface Lathe(std::function<float(float)> radius,
              std::function<float(float)> height);

// A box -1..1 on each axis as six squares.
void AddBox(MeshBuilder& mesh, const std::string& material,
            const Matrix4& place, UvMapping uv = {});
// The four sides of that box, without its top and bottom.
void AddWalls(MeshBuilder& mesh, const std::string& material,
              const Matrix4& place, UvMapping uv = {});

// Scale, then the Euler rotation (radians), then the translation.
Matrix4 Place(const Vector3& position, const Vector3& scale = {1, 1, 1},
              const Vector3& rotation = {});

}  // namespace make_data
