// Building the polygoniser's tables from the cell layout.
#include "parts/CubeTables.h"

#include <algorithm>
#include <iterator>
#include <vector>

namespace cube {

const Offset kCornerOffsets[8] = {{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1},
                                  {0, 1, 0}, {1, 1, 0}, {1, 1, 1}, {0, 1, 1}};

const std::uint8_t kEdgeCorners[12][2] = {{0, 1}, {1, 2}, {2, 3}, {3, 0},
                                          {4, 5}, {5, 6}, {6, 7}, {7, 4},
                                          {0, 4}, {1, 5}, {2, 6}, {3, 7}};

namespace {

// Each face's corners in order around it, and the outward normal.
struct FaceLayout {
  std::uint8_t corners[4];
  Offset normal;
};
constexpr FaceLayout kFaces[kFaceCount] = {
    {{1, 2, 6, 5}, {1, 0, 0}}, {{0, 3, 7, 4}, {-1, 0, 0}},
    {{4, 5, 6, 7}, {0, 1, 0}}, {{0, 1, 2, 3}, {0, -1, 0}},
    {{3, 2, 6, 7}, {0, 0, 1}}, {{0, 1, 5, 4}, {0, 0, -1}},
};

}  // namespace

const Offset& FaceNormal(int face) { return kFaces[face].normal; }

namespace {

bool Inside(int corners, int corner) { return (corners >> corner) & 1; }

int EdgeBetween(int a, int b) {
  for (int edge = 0; edge < 12; ++edge) {
    const auto* ends = kEdgeCorners[edge];
    if ((ends[0] == a && ends[1] == b) || (ends[0] == b && ends[1] == a)) {
      return edge;
    }
  }
  return -1;
}

struct Point {
  double x, y, z;
};

Point EdgeMiddle(int edge) {
  const Offset& a = kCornerOffsets[kEdgeCorners[edge][0]];
  const Offset& b = kCornerOffsets[kEdgeCorners[edge][1]];
  return {(a.x + b.x) / 2.0, (a.y + b.y) / 2.0, (a.z + b.z) / 2.0};
}

// Seen from outside the face, the segment from edge `from` to edge `to`
// keeps the inside corner on its left: (to - from) x normal points towards
// the inside corner.
bool KeepsInsideOnLeft(int from, int to, int insideCorner, const Offset& n) {
  const Point a = EdgeMiddle(from), b = EdgeMiddle(to);
  const Point d{b.x - a.x, b.y - a.y, b.z - a.z};
  const Point side{d.y * n.z - d.z * n.y, d.z * n.x - d.x * n.z,
                   d.x * n.y - d.y * n.x};
  const Offset& c = kCornerOffsets[insideCorner];
  return side.x * (c.x - a.x) + side.y * (c.y - a.y) + side.z * (c.z - a.z) > 0;
}

// A directed cut across a face: from one crossed edge to another.
struct Cut {
  int from, to;
};

// Cuts off each inside corner of the face: the two edges next to it. An
// inside run of two or three corners is cut off as one piece.
void CutFace(int corners, const FaceLayout& face, std::vector<Cut>& cuts) {
  for (int i = 0; i < 4; ++i) {
    const int corner = face.corners[i];
    const int previous = face.corners[(i + 3) % 4];
    if (!Inside(corners, corner) || Inside(corners, previous)) continue;
    // Walk along the inside run starting at this corner.
    int last = i;
    while (Inside(corners, face.corners[(last + 1) % 4]) &&
           (last + 1) % 4 != i) {
      last = (last + 1) % 4;
    }
    const int next = face.corners[(last + 1) % 4];
    int from = EdgeBetween(previous, corner);
    int to = EdgeBetween(face.corners[last], next);
    if (!KeepsInsideOnLeft(from, to, corner, face.normal)) std::swap(from, to);
    cuts.push_back({from, to});
  }
}

CaseTriangles TrianglesOfCase(int corners) {
  std::vector<Cut> cuts;
  for (const FaceLayout& face : kFaces) CutFace(corners, face, cuts);
  // Every crossed edge starts one cut and ends another: follow the cuts
  // into loops.
  int next[12];
  for (int& edge : next) edge = -1;
  for (const Cut& cut : cuts) next[cut.from] = cut.to;
  bool used[12] = {};
  CaseTriangles triangles;
  triangles.fill(-1);
  int written = 0;
  for (int start = 0; start < 12; ++start) {
    if (next[start] < 0 || used[start]) continue;
    std::vector<int> loop;
    for (int edge = start; !used[edge]; edge = next[edge]) {
      used[edge] = true;
      loop.push_back(edge);
    }
    // Bounded by the table's room, which every case fits (see
    // kMaxCaseIndices).
    for (std::size_t k = 1;
         k + 1 < loop.size() && written + 3 <= kMaxCaseIndices; ++k) {
      triangles[written++] = static_cast<std::int8_t>(loop[0]);
      triangles[written++] = static_cast<std::int8_t>(loop[k]);
      triangles[written++] = static_cast<std::int8_t>(loop[k + 1]);
    }
  }
  return triangles;
}

}  // namespace

std::array<std::uint8_t, 256> BuildFaceCrossings() {
  std::array<std::uint8_t, 256> crossings{};
  for (int m = 0; m < 256; ++m) {
    for (int f = 0; f < kFaceCount; ++f) {
      int mask = 0;
      for (int corner : kFaces[f].corners) mask |= 1 << corner;
      if ((m & mask) != 0 && (m & mask) != mask) crossings[m] |= 1 << f;
    }
  }
  return crossings;
}

const std::array<CaseTriangles, 256>& TriangleTable() {
  static const std::array<CaseTriangles, 256> table = [] {
    std::array<CaseTriangles, 256> cases;
    for (int m = 0; m < 256; ++m) cases[m] = TrianglesOfCase(m);
    return cases;
  }();
  return table;
}

const std::array<CaseVertices, 256>& VertexTable() {
  static const std::array<CaseVertices, 256> table = [] {
    std::array<CaseVertices, 256> cases{};
    for (int m = 0; m < 256; ++m) {
      CaseVertices& layout = cases[m];
      int position[12];
      std::fill(std::begin(position), std::end(position), -1);
      for (const std::int8_t edge : TriangleTable()[m]) {
        if (edge < 0) break;
        if (position[edge] < 0) {
          position[edge] = layout.edgeCount;
          layout.edges[layout.edgeCount++] = static_cast<std::uint8_t>(edge);
        }
        layout.indices[layout.indexCount++] =
            static_cast<std::uint8_t>(position[edge]);
      }
    }
    return cases;
  }();
  return table;
}

}  // namespace cube
