// Surface sampling and the unit shapes.
#include "make-data/MeshBuilder.h"

#include <cmath>
#include <numbers>

#include "make-data/VectorMath.h"

namespace make_data {
namespace {

// Turns functions of (u, v) into triangle meshes. Each shape function returns a closure; Add
// samples it over a grid, moves the points by a matrix, appends vertices and indices, then books
// the new triangles under their material. The box helpers send turned copies of one square down
// the same path. Build and BuildSkinned copy what has been added so far. Points are row vectors,
// so the leftmost factor of a matrix product acts first.
constexpr float kTwoPi = 2.0f * std::numbers::pi_v<float>;
constexpr float kPi = std::numbers::pi_v<float>;

// n * (M^-1)^T for the upper 3x3: normals stay perpendicular to the
// surface under non-uniform scaling.
Vector3 TransformNormal(const Vector3& n, const Matrix4& inverse) {
  return Normalized(
      {n.x * inverse(1, 1) + n.y * inverse(1, 2) + n.z * inverse(1, 3),
       n.x * inverse(2, 1) + n.y * inverse(2, 2) + n.z * inverse(2, 3),
       n.x * inverse(3, 1) + n.y * inverse(3, 2) + n.z * inverse(3, 3)});
}

// The top face of the box -1..1, turned by `turn` (Euler angles) before
// `place`.
void AddFace(MeshBuilder& mesh, const std::string& material,
             const Vector3& turn, const Matrix4& place, UvMapping uv) {
  // The square is lifted to y = 1 before it turns, so the rotation swings it about the box's
  // centre onto another side.
  const Matrix4 face = Matrix4::Translation(0.0f, 1.0f, 0.0f) *
                       Matrix4::EulerRotation(turn) * place;
  mesh.Add(Square(), 1, 1, material, face, uv);
}

}  // namespace

void MeshBuilder::Add(const Surface& surface, int columns, int rows,
                      const std::string& material, const Matrix4& place,
                      UvMapping uv) {
  const Matrix4 inverse = Matrix4::RotationInverse(place);
  // Indices are 16 bits wide and count from the start of the whole mesh, hence the limit of 65536
  // vertices.
  const auto first = static_cast<std::uint16_t>(vertices_.size());
  // Both ends are included: 24 columns and 12 rows give 25 x 13 = 325 vertices. On a closed shape
  // the points at u = 1 repeat those at u = 0 but keep their own texture coordinate, so the
  // picture does not run backwards across the last cells.
  for (int row = 0; row <= rows; ++row) {
    const float v = static_cast<float>(row) / static_cast<float>(rows);
    for (int column = 0; column <= columns; ++column) {
      const float u = static_cast<float>(column) / static_cast<float>(columns);
      const SurfacePoint point = surface(u, v);
      vertices_.push_back({.position = point.position * place,
                           .normal = TransformNormal(point.normal, inverse),
                           .u = u * uv.repeatU + uv.offsetU,
                           .v = v * uv.repeatV + uv.offsetV});
    }
  }
  const int stride = columns + 1;
  for (int row = 0; row < rows; ++row) {
    for (int column = 0; column < columns; ++column) {
      const auto corner =
          static_cast<std::uint16_t>(first + row * stride + column);
      const auto above = static_cast<std::uint16_t>(corner + stride);
      indices_.insert(indices_.end(),
                      {corner, above, static_cast<std::uint16_t>(corner + 1),
                       static_cast<std::uint16_t>(corner + 1), above,
                       static_cast<std::uint16_t>(above + 1)});
    }
  }
  // Must follow the index insertion, because AddToGroup finds the start of the piece by counting
  // back from the end.
  AddToGroup(material, static_cast<std::uint32_t>(columns * rows * 2));
}

void MeshBuilder::AddToGroup(const std::string& material,
                             std::uint32_t triangles) {
  // A group is one unbroken run of indices, so a material that returns after another one opens a
  // new group.
  if (!groups_.empty() && groups_.back().materialName == material) {
    groups_.back().triangleCount += triangles;
    return;
  }
  // If 576 triangles came before, a piece of 2 brings the indices to 1734 and its group starts at
  // 1734 - 6 = 1728.
  const auto firstIndex =
      static_cast<std::uint32_t>(indices_.size()) - triangles * 3;
  groups_.push_back({material, firstIndex, triangles});
}

scenefile::MeshRecord MeshBuilder::Build(const std::string& name) const {
  scenefile::MeshRecord mesh;
  mesh.name = name;
  mesh.vertices = vertices_;
  mesh.indices = indices_;
  mesh.groups = groups_;
  return mesh;
}

scenefile::SkinnedMeshRecord MeshBuilder::BuildSkinned(
    const std::string& name, std::uint32_t boneCount,
    const std::vector<std::uint8_t>& bones) const {
  scenefile::SkinnedMeshRecord mesh;
  mesh.name = name;
  mesh.boneCount = boneCount;
  mesh.indices = indices_;
  mesh.groups = groups_;
  for (std::size_t i = 0; i < vertices_.size(); ++i) {
    const scenefile::MeshVertex& from = vertices_[i];
    // Vertices past the end of `bones` fall to bone 0.
    const std::uint8_t bone = i < bones.size() ? bones[i] : 0;
    mesh.vertices.push_back({.position = from.position,
                             .normal = from.normal,
                             .weights = {1.0f, 0.0f, 0.0f},
                             .matrixIndices = {bone, 0, 0, 0},
                             .u = from.u,
                             .v = from.v});
  }
  return mesh;
}

Surface Sphere() {
  return [](float u, float v) {
    const float around = u * kTwoPi;
    // At v = 0 and v = 1 a whole row of points meets at a pole, so one triangle of each cell there
    // has no area.
    const float up = (v - 0.5f) * kPi;
    const Vector3 p{std::cos(up) * std::cos(around), std::sin(up),
                    std::cos(up) * std::sin(around)};
    return SurfacePoint{p, p};
  };
}

Surface Torus(float tube) {
  return [tube](float u, float v) {
    const float around = u * kTwoPi;
    const float section = v * kTwoPi;
    const Vector3 out{std::cos(around), 0.0f, std::sin(around)};
    const Vector3 normal =
        out * std::cos(section) + Vector3{0.0f, std::sin(section), 0.0f};
    return SurfacePoint{out + normal * tube, normal};
  };
}

Surface Tube(bool outward) {
  return [outward](float u, float v) {
    const float around = u * kTwoPi;
    const Vector3 out{std::cos(around), 0.0f, std::sin(around)};
    // Only the normal turns round; the positions, and with them the triangle winding, stay the
    // same.
    return SurfacePoint{out + Vector3{0.0f, v, 0.0f}, outward ? out : -out};
  };
}

Surface Disc(bool up) {
  return [up](float u, float v) {
    // Running u the other way reverses the triangle winding together with the normal.
    const float around = u * kTwoPi * (up ? -1.0f : 1.0f);
    return SurfacePoint{{v * std::cos(around), 0.0f, v * std::sin(around)},
                        {0.0f, up ? 1.0f : -1.0f, 0.0f}};
  };
}

Surface Square() {
  return [](float u, float v) {
    return SurfacePoint{{u * 2.0f - 1.0f, 0.0f, 1.0f - v * 2.0f},
                        {0.0f, 1.0f, 0.0f}};
  };
}

Surface Lathe(std::function<float(float)> radius,
              std::function<float(float)> height) {
  return [radius = std::move(radius), height = std::move(height)](float u,
                                                                  float v) {
    constexpr float kStep = 1e-3f;
    const float around = u * kTwoPi;
    const Vector3 out{std::cos(around), 0.0f, std::sin(around)};
    const float r = radius(v);
    // The profile's slope gives the normal's tilt.
    const float v0 = std::max(0.0f, v - kStep);
    // The interval is cut off at the ends, so the profiles are not asked for values outside 0..1.
    const float v1 = std::min(1.0f, v + kStep);
    const float dr = radius(v1) - radius(v0);
    const float dh = height(v1) - height(v0);
    // Height must rise with v, or dh turns negative and the normal points inwards. Midway up a
    // cone with r = 1 - v and h = 0.6 v, dr = -0.002 and dh = 0.0012, so the normal leans upwards.
    const Vector3 normal = out * dh + Vector3{0.0f, -dr, 0.0f};
    return SurfacePoint{out * r + Vector3{0.0f, height(v), 0.0f}, normal};
  };
}

void AddWalls(MeshBuilder& mesh, const std::string& material,
              const Matrix4& place, UvMapping uv) {
  const float quarter = kPi / 2.0f;
  for (const Vector3& turn :
       {Vector3{quarter, 0, 0}, Vector3{-quarter, 0, 0}, Vector3{0, 0, quarter},
        Vector3{0, 0, -quarter}}) {
    AddFace(mesh, material, turn, place, uv);
  }
}

void AddBox(MeshBuilder& mesh, const std::string& material,
            const Matrix4& place, UvMapping uv) {
  AddFace(mesh, material, {0, 0, 0}, place, uv);
  AddFace(mesh, material, {kPi, 0, 0}, place, uv);
  AddWalls(mesh, material, place, uv);
}

Matrix4 Place(const Vector3& position, const Vector3& scale,
              const Vector3& rotation) {
  // Scaling first leaves the offset unscaled: with scale 40 and position 335, y = 0.6 lands at 24
  // + 335 = 359.
  return Matrix4::Scale(scale) * Matrix4::EulerRotation(rotation) *
         Matrix4::Translation(position);
}

}  // namespace make_data
