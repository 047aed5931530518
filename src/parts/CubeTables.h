// The tables of the surface polygoniser, for a cell whose corners are
// numbered 0..7 with offsets (0,0,0) (1,0,0) (1,0,1) (0,0,1) (0,1,0) (1,1,0)
// (1,1,1) (0,1,1), and whose edges 0..11 join corners 0-1 1-2 2-3 3-0 4-5
// 5-6 6-7 7-4 0-4 1-5 2-6 3-7. A corner case is the 8-bit number whose bit b
// is set when corner b lies inside the surface.
#pragma once

#include <array>
#include <cstdint>

namespace cube {

struct Offset {
  int x, y, z;
};
extern const Offset kCornerOffsets[8];
extern const std::uint8_t kEdgeCorners[12][2];

// Faces in the order +x, -x, +y, -y, +z, -z; bit f of a crossing mask is set
// when the surface crosses face f.
enum Face { kPlusX, kMinusX, kPlusY, kMinusY, kPlusZ, kMinusZ, kFaceCount };

// The step from a cell to its neighbour across the face.
const Offset& FaceNormal(int face);

// For each corner case, the faces the surface crosses: those whose four
// corners are neither all inside nor all outside.
std::array<std::uint8_t, 256> BuildFaceCrossings();

// At most five triangles a case. The face cuts join into loops, and a loop
// through n crossed edges becomes a fan of n - 2 triangles, so a case has
// (crossed edges) - 2 x (loops) triangles. Over the 256 cases one loop runs
// through at most seven edges (7 - 2) and two loops through at most nine
// together (9 - 4); with three or four loops each cuts off a lone corner,
// one triangle apiece.
constexpr int kMaxCaseTriangles = 5;
constexpr int kMaxCaseIndices = 3 * kMaxCaseTriangles;
// A case's triangles, each three edge numbers, ended by -1.
using CaseTriangles = std::array<std::int8_t, kMaxCaseIndices + 1>;

// Index places of a case in the vertex table: its indices padded to sixteen,
// so that a reader may copy them as one 16-byte block whatever their count.
constexpr int kCaseIndexPlaces = 16;
static_assert(kMaxCaseIndices <= kCaseIndexPlaces);

// The triangles of every corner case. Each face of the cell is cut by
// segments between the crossed edges; on a face whose inside corners lie
// diagonally opposite, each inside corner is cut off on its own. Neighbouring
// cells decide a shared face alike, so the surface has no holes. The cut
// segments join into closed loops around the inside corners, and each loop
// is split into a fan of triangles, all wound alike.
const std::array<CaseTriangles, 256>& TriangleTable();

// The same triangles as an indexed list: the case's edges in the order the
// triangles first use them (one vertex each), and the triangles' corners as
// positions in that list.
struct CaseVertices {
  std::uint8_t edgeCount;
  std::uint8_t indexCount;
  std::uint8_t edges[12];
  std::uint8_t indices[kCaseIndexPlaces];
};
const std::array<CaseVertices, 256>& VertexTable();

}  // namespace cube
