// The surface walk: grid sampling, tracking from cell to cell, and the
// triangles of each cell written into the batch.
#include "parts/SurfaceWalk.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "parts/Quad.h"

namespace {

// A cell's corner values, corners 0-3 and 4-7, gathered straight into
// registers: built from values just stored one by one in memory, they would
// wait for those stores.
struct CornerQuads {
  Quad low, high;
  // Bit c set where corner c's value is NaN (not sampled yet).
  unsigned Unknown() const {
    return LaneBits(low != low) | LaneBits(high != high) << 4;
  }
  // Bit c set where corner c's value is greater than the limit.
  unsigned Above(float limit) const {
    return LaneBits(low > limit) | LaneBits(high > limit) << 4;
  }
};

}  // namespace

SurfaceWalk::SurfaceWalk(const ChargeField& field, SurfaceBatch& batch)
    : field_(field),
      batch_(batch),
      faceCrossings_(cube::BuildFaceCrossings()),
      vertexTable_(cube::VertexTable().data()) {
  stack_.resize(stackCapacity_ + kStackSlack);
}

void SurfaceWalk::SetResolution(int n) {
  n = std::clamp(n, 1, kMaxResolution);
  n_ = n;
  cell_ = 2.0f / static_cast<float>(n);
  const std::size_t points =
      static_cast<std::size_t>(n + 1) * (n + 1) * (n + 1);
  points_.assign(points, {std::numeric_limits<float>::quiet_NaN(), {}});
  marks_.assign(points, kUntouched);
  world_.resize(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) world_[i] = GridToWorld(i);
  // A point is noted at most twice a frame: when sampled and when queued
  // by PushCell.
  touched_.assign(2 * points, 0);
  touchedCount_ = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const cube::Offset& o = cube::kCornerOffsets[corner];
    cornerStep_[corner] = PointIndex(o.x, o.y, o.z);
  }
  for (int edge = 0; edge < 12; ++edge) {
    int a = cube::kEdgeCorners[edge][0];
    int b = cube::kEdgeCorners[edge][1];
    const cube::Offset& oa = cube::kCornerOffsets[a];
    const cube::Offset& ob = cube::kCornerOffsets[b];
    const int axis = oa.x != ob.x ? 0 : oa.y != ob.y ? 1 : 2;
    if (oa.x + oa.y + oa.z > ob.x + ob.y + ob.z) std::swap(a, b);
    edges_[edge] = {a, b, axis, cornerStep_[a], {}};
    edges_[edge].direction[axis] = 1.0f;
  }
  // Two's complement words: a step back borrows nothing from the fields
  // above it, since a crossed face leads to a cell inside the grid.
  const auto side = static_cast<std::int64_t>(n) + 1;
  for (int face = 0; face < cube::kFaceCount; ++face) {
    const cube::Offset& o = cube::FaceNormal(face);
    const std::int64_t ijk = o.x + o.y * 1024 + o.z * 1024 * 1024;
    const std::int64_t point = o.x + side * (o.y + side * o.z);
    faceSteps_[face] =
        static_cast<std::uint64_t>(ijk * (std::int64_t{1} << 32) + point);
  }
}

std::size_t SurfaceWalk::PointIndex(int i, int j, int k) const {
  const std::size_t side = static_cast<std::size_t>(n_) + 1;
  return static_cast<std::size_t>(i) + side * (j + side * k);
}

bool SurfaceWalk::InGrid(int i, int j, int k) const {
  const auto n = static_cast<unsigned>(n_);
  return static_cast<unsigned>(i) < n && static_cast<unsigned>(j) < n &&
         static_cast<unsigned>(k) < n;
}

float SurfaceWalk::CornerValue(int i, int j, int k) {
  const std::size_t point = PointIndex(i, j, k);
  if (!std::isnan(points_[point].value)) return points_[point].value;
  return SampleValue(point, i, j, k);
}

// The value of a grid point not sampled yet in this frame. The outer layer
// of grid points is always outside, which closes every blob that reaches the
// wall and keeps the walk inside the grid.
float SurfaceWalk::SampleValue(std::size_t point, int i, int j, int k) {
  const auto inner = static_cast<unsigned>(n_ - 1);
  const bool outer = static_cast<unsigned>(i - 1) >= inner ||
                     static_cast<unsigned>(j - 1) >= inner ||
                     static_cast<unsigned>(k - 1) >= inner;
  float value = 0;
  if (!outer) {
    value = field_.Value(world_[i], world_[j], world_[k]);
    ++fieldEvaluations_;
  }
  points_[point].value = value;
  Touch(point);
  return value;
}

void SurfaceWalk::Touch(std::size_t point) {
  touched_[touchedCount_++] = static_cast<std::uint32_t>(point);
}

void SurfaceWalk::DrawSurface(std::span<const Metaball> charges) {
  cellsVisited_ = 0;
  fieldEvaluations_ = 0;
  if (!batch_.Lock()) return;
  StartFrame();
  for (const Metaball& ball : charges) TraceFrom(ball);
  batch_.Unlock();
  batch_.Draw();
}

// Every value, mark and vertex of the last frame is void.
void SurfaceWalk::StartFrame() {
  for (std::size_t n = 0; n < touchedCount_; ++n) {
    const std::uint32_t point = touched_[n];
    points_[point] = {std::numeric_limits<float>::quiet_NaN(), {}};
    marks_[point] = kUntouched;
  }
  touchedCount_ = 0;
  frameVertices_.clear();
}

// Down the z axis from the charge's cell to the first cell that is not wholly
// inside, then along the surface. Stops at once at a cell already done: that
// blob was traced through another charge.
void SurfaceWalk::TraceFrom(const Metaball& ball) {
  int i = WorldToGrid(ball.position[0]);
  int j = WorldToGrid(ball.position[1]);
  int k = WorldToGrid(ball.position[2]);
  while (InGrid(i, j, k)) {
    if (marks_[PointIndex(i, j, k)] == kDone) return;
    const int cornerCase = PolygoniseCell(i, j, k);
    if (cornerCase != 255) {
      PushNeighbours(cornerCase, i, j, k);
      break;
    }
    --k;
  }
  // The stack's size and storage stay in locals through the loop.
  Cell* stack = stack_.data();
  std::size_t size = stackSize_;
  // A cell's neighbours go on the stack before its triangles are written,
  // so that the next cell can be read while they are.
  while (size != 0) {
    const Cell next = stack[--size];
    float values[8];
    const int cornerCase = Classify(next, values);
    size = Push(cornerCase, next, stack, size);
    if (size > stackCapacity_) {
      stackSize_ = size;
      GrowStack();
      stack = stack_.data();
    }
    Emit(cornerCase, values, next);
  }
  stackSize_ = 0;
}

SurfaceWalk::Cell SurfaceWalk::MakeCell(int i, int j, int k) const {
  const auto ijk = static_cast<std::uint64_t>(i | j << 10 | k << 20);
  return {ijk << 32 | PointIndex(i, j, k)};
}

int SurfaceWalk::PolygoniseCell(int i, int j, int k) {
  return Polygonise(MakeCell(i, j, k));
}

void SurfaceWalk::PushNeighbours(int cornerCase, int i, int j, int k) {
  stackSize_ = Push(cornerCase, MakeCell(i, j, k), stack_.data(), stackSize_);
  if (stackSize_ > stackCapacity_) GrowStack();
}

void SurfaceWalk::PushCell(int i, int j, int k) {
  if (!InGrid(i, j, k)) return;
  const Cell cell = MakeCell(i, j, k);
  const std::uint32_t point = cell.point();
  if (marks_[point] != kUntouched) return;
  stack_[stackSize_++] = cell;
  marks_[point] = kQueued;
  Touch(point);
  if (stackSize_ > stackCapacity_) GrowStack();
}

// The capacity doubles whenever the stack outgrows it, keeping the entries.
void SurfaceWalk::GrowStack() {
  while (stackSize_ > stackCapacity_) stackCapacity_ *= 2;
  stack_.resize(stackCapacity_ + kStackSlack);
}

// Queues the neighbours across the crossed faces that are not marked yet
// onto the stack of `size` cells, and returns its new size (which may pass
// the capacity, by up to kStackSlack). Each neighbour across a crossed face
// is written to the stack, but the size only counts those not marked, so
// that the walk takes no branch on the mark. A face on the outer layer is
// never crossed, so a crossed face always leads to a cell of the grid.
[[gnu::always_inline]] inline std::size_t SurfaceWalk::Push(int cornerCase,
                                                            const Cell& cell,
                                                            Cell* stack,
                                                            std::size_t size) {
  static_assert(kQueued == 2 && kUntouched == 0);
  std::uint16_t* const marks = marks_.data();
  for (unsigned faces = faceCrossings_[cornerCase & 0xFF]; faces != 0;
       faces &= faces - 1) {
    const Cell neighbour{cell.word + faceSteps_[std::countr_zero(faces)]};
    std::uint16_t& mark = marks[neighbour.point()];
    const unsigned push = mark == kUntouched;
    stack[size] = neighbour;
    size += push;
    // The marks are 16 bits wide: a byte store may alias any object, and
    // after one the compiler would reload every member the walk reads.
    mark = static_cast<std::uint16_t>(mark | push << 1);
  }
  return size;
}

[[gnu::always_inline]] inline int SurfaceWalk::Polygonise(const Cell& cell) {
  float values[8];
  const int cornerCase = Classify(cell, values);
  Emit(cornerCase, values, cell);
  return cornerCase;
}

// The cell's corner values and case; the cell is done.
[[gnu::always_inline]] inline int SurfaceWalk::Classify(const Cell& cell,
                                                        float (&values)[8]) {
  ++cellsVisited_;
  const int cornerCase = CornerValues(cell, values);
  marks_[cell.point()] = kDone;
  return cornerCase;
}

// The cell's triangles, and a full batch drawn.
[[gnu::always_inline]] inline void SurfaceWalk::Emit(int cornerCase,
                                                     const float (&values)[8],
                                                     const Cell& cell) {
  if (batch_.writable()) WriteTriangles(cornerCase, values, cell);
  if (batch_.full()) batch_.Flush();
}

// The eight corner values of the cell and its corner case: bit c set when
// corner c lies inside (above the threshold). The corners not sampled yet in
// this frame are sampled first.
[[gnu::always_inline]] inline int SurfaceWalk::CornerValues(
    const Cell& cell, float (&values)[8]) {
  const GridPoint* corners = points_.data() + cell.point();
  const auto gather = [&] {
    const auto at = [&](int corner) {
      return corners[cornerStep_[corner]].value;
    };
    return CornerQuads{Quad{at(0), at(1), at(2), at(3)},
                       Quad{at(4), at(5), at(6), at(7)}};
  };
  CornerQuads quads = gather();
  if (const unsigned unknown = quads.Unknown(); unknown != 0) {
    for (unsigned missing = unknown; missing != 0; missing &= missing - 1) {
      const int corner = std::countr_zero(missing);
      const cube::Offset& o = cube::kCornerOffsets[corner];
      SampleValue(cell.point() + cornerStep_[corner], cell.i() + o.x,
                  cell.j() + o.y, cell.k() + o.z);
    }
    quads = gather();
  }
  std::memcpy(values, &quads.low, sizeof quads.low);
  std::memcpy(values + 4, &quads.high, sizeof quads.high);
  return static_cast<int>(quads.Above(threshold_));
}

// The cell's triangles into the batch. Vertices are shared between the
// triangles of the cell, not between cells: each cell writes its own, in the
// order its triangles first use them. All sixteen index places are written,
// whatever the case's count (fifteen at most), so that the copy takes no
// branch on it; a batch is flushed with room for sixteen more.
[[gnu::always_inline]] inline void SurfaceWalk::WriteTriangles(
    int cornerCase, const float (&values)[8], const Cell& cell) {
  using Bytes = std::uint8_t __attribute__((vector_size(16)));
  using Indices = std::uint16_t __attribute__((vector_size(32)));
  static_assert(sizeof(Bytes) == cube::kCaseIndexPlaces);
  static_assert(SurfaceBatch::kFlushIndices - 1 + cube::kCaseIndexPlaces <=
                SurfaceBatch::kBatchSize);
  const cube::CaseVertices& layout = vertexTable_[cornerCase];
  SurfaceVertex* vertices = batch_.nextVertices();
  for (int n = 0; n < layout.edgeCount; ++n) {
    const EdgeLayout& edge = edges_[layout.edges[n]];
    std::uint32_t& place =
        points_[cell.point() + edge.step].edgeVertex[edge.axis];
    if (place == 0) place = AddEdgeVertex(edge, values, cell);
    vertices[n] = frameVertices_[place - 1];
  }
  Bytes bytes;
  std::memcpy(&bytes, layout.indices, sizeof bytes);
  const Indices indices = __builtin_convertvector(bytes, Indices) +
                          static_cast<std::uint16_t>(batch_.vertexCount());
  std::memcpy(batch_.nextIndices(), &indices, sizeof indices);
  batch_.Commit(layout.edgeCount, layout.indexCount);
}

// Where the surface crosses the edge, by linear interpolation of the corner
// values from the edge's lower end: t = (threshold - v(lower)) / (v(upper) -
// v(lower)) of a cell along the edge's axis. Worked out once per frame and
// edge, from the same end whichever cell asks. Returns 1 + its place in
// frameVertices_.
std::uint32_t SurfaceWalk::AddEdgeVertex(const EdgeLayout& edge,
                                         const float (&values)[8],
                                         const Cell& cell) {
  const float low = values[edge.lower];
  const float t = (threshold_ - low) / (values[edge.upper] - low);
  const float along = t * cell_;
  const cube::Offset& o = cube::kCornerOffsets[edge.lower];
  const float x = world_[cell.i() + o.x] + along * edge.direction[0];
  const float y = world_[cell.j() + o.y] + along * edge.direction[1];
  const float z = world_[cell.k() + o.z] + along * edge.direction[2];
  const ChargeField::Shading s = field_.ShadingAt(x, y, z);
  // Stored as two quads, as cells copy it.
  const Quad first{x, y, z, s.nx}, second{s.ny, s.nz, s.u, s.v};
  static_assert(sizeof(SurfaceVertex) == sizeof first + sizeof second);
  auto* bytes =
      reinterpret_cast<unsigned char*>(&frameVertices_.emplace_back());
  std::memcpy(bytes, &first, sizeof first);
  std::memcpy(bytes + sizeof first, &second, sizeof second);
  return static_cast<std::uint32_t>(frameVertices_.size());
}

void SurfaceWalk::SetVertexNormal(SurfaceVertex& vertex) const {
  const ChargeField::Shading shading =
      field_.ShadingAt(vertex.x, vertex.y, vertex.z);
  vertex.nx = shading.nx;
  vertex.ny = shading.ny;
  vertex.nz = shading.nz;
  vertex.u = shading.u;
  vertex.v = shading.v;
}
