// The metaball field: motion, sampling, surface tracking, polygonisation.
#include "parts/MetaballField.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>
#include <limits>

#include "parts/CubeTables.h"
#include "parts/MeshBatch.h"
#include "platform/d3dx/D3DX.h"
#include "platform/win/Win.h"

namespace {

// The classic C library generator: 15-bit results from a linear
// congruential sequence, so a seed gives the same motion everywhere.
std::uint32_t randomState = 1;
void SeedRandom(std::uint32_t seed) { randomState = seed; }
int NextRandom() {
  randomState = randomState * 214013u + 2531011u;
  return static_cast<int>((randomState >> 16) & 0x7FFF);
}

constexpr float kTwoOverMax = 2.0f / 32767.0f;
constexpr float kOneOverMax = 1.0f / 32767.0f;

float TargetComponent() {
  return (static_cast<float>(NextRandom()) * kTwoOverMax - 1.0f) * 0.5f;
}

}  // namespace

MetaballField::MetaballField()
    : faceCrossings_(cube::BuildFaceCrossings()),
      vertexTable_(cube::VertexTable().data()) {
  stack_.resize(stackCapacity_ + kStackSlack);
  SeedRandom(timeGetTime());
  for (int index = 0; index < count_; ++index) {
    Metaball& ball = metaballs_[index];
    for (float& component : ball.target) component = TargetComponent();
    ball.timer = static_cast<float>(NextRandom()) * kOneOverMax;
  }
}

void MetaballField::SetResolution(int n) {
  n_ = n;
  cell_ = 2.0f / static_cast<float>(n);
  const std::size_t points =
      static_cast<std::size_t>(n + 1) * (n + 1) * (n + 1);
  points_.assign(points, {std::numeric_limits<float>::quiet_NaN(), {}});
  marks_.assign(points, kUntouched);
  touched_.clear();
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
    edges_[edge] = {a, b, axis};
  }
}

void MetaballField::RandomTarget(Metaball& ball) {
  ball.timer = static_cast<float>(NextRandom()) * kOneOverMax;
  for (float& component : ball.target) component = TargetComponent();
}

const MetaballField::Charges& MetaballField::CurrentCharges() const {
  if (chargesStale_) {
    for (int index = 0; index < count_; ++index) {
      const Metaball& ball = metaballs_[index];
      charges_.x[index] = ball.position[0];
      charges_.y[index] = ball.position[1];
      charges_.z[index] = ball.position[2];
      charges_.strength[index] = ball.strength;
    }
    chargesStale_ = false;
  }
  return charges_;
}

void MetaballField::Update(float dt) {
  chargesStale_ = true;
  const float low = cell_ - 1.0f;
  const float high = 1.0f - cell_;
  for (int index = 0; index < count_; ++index) {
    Metaball& ball = metaballs_[index];
    for (int axis = 0; axis < 3; ++axis) {
      ball.position[axis] += dt * ball.velocity[axis];
    }
    ball.timer -= dt;
    if (ball.timer < 0) RandomTarget(ball);

    float d[3];
    float length2 = 0;
    for (int axis = 0; axis < 3; ++axis) {
      d[axis] = ball.target[axis] - ball.position[axis];
      length2 += d[axis] * d[axis];
    }
    // A charge sitting exactly on its target has no direction to steer in.
    if (length2 > 0) {
      const float length = std::sqrt(length2);
      for (int axis = 0; axis < 3; ++axis) {
        ball.velocity[axis] += d[axis] / length * dt * 0.1f;
      }
    }
    float speed2 = 0;
    for (float v : ball.velocity) speed2 += v * v;
    if (speed2 > 0.04f) {
      const float scale = 0.2f / std::sqrt(speed2);
      for (float& v : ball.velocity) v *= scale;
    }
    for (int axis = 0; axis < 3; ++axis) {
      if (ball.position[axis] < low) {
        ball.position[axis] = low;
        ball.velocity[axis] = 0;
      } else if (ball.position[axis] > high) {
        ball.position[axis] = high;
        ball.velocity[axis] = 0;
      }
    }
  }
}

// Sum over the charges of strength / d^2, with d^2 held at 0.001 or more.
// The terms are worked out side by side (the compiler vectorises that loop)
// and then added in charge order, so the sum has the bits of a plain loop.
float MetaballField::FieldValue(float x, float y, float z) const {
  const Charges& c = CurrentCharges();
  float terms[kMaxMetaballs];
  for (int index = 0; index < count_; ++index) {
    const float dx = x - c.x[index];
    const float dy = y - c.y[index];
    const float dz = z - c.z[index];
    terms[index] =
        c.strength[index] / std::max(dx * dx + dy * dy + dz * dz, 0.001f);
  }
  float value = 0;
  for (int index = 0; index < count_; ++index) value += terms[index];
  return value;
}

std::size_t MetaballField::PointIndex(int i, int j, int k) const {
  const std::size_t side = static_cast<std::size_t>(n_) + 1;
  return static_cast<std::size_t>(i) + side * (j + side * k);
}

bool MetaballField::InGrid(int i, int j, int k) const {
  const auto n = static_cast<unsigned>(n_);
  return static_cast<unsigned>(i) < n && static_cast<unsigned>(j) < n &&
         static_cast<unsigned>(k) < n;
}

float MetaballField::CornerValue(int i, int j, int k) {
  const std::size_t point = PointIndex(i, j, k);
  if (!std::isnan(points_[point].value)) return points_[point].value;
  return SampleValue(point, i, j, k);
}

// The value of a grid point not sampled yet in this frame. The outer layer
// of grid points is always outside, which closes every blob that reaches the
// wall and keeps the walk inside the grid.
float MetaballField::SampleValue(std::size_t point, int i, int j, int k) {
  const bool outer =
      i == 0 || j == 0 || k == 0 || i == n_ || j == n_ || k == n_;
  float value = 0;
  if (!outer) {
    value = FieldValue(GridToWorld(i), GridToWorld(j), GridToWorld(k));
    ++fieldEvaluations_;
  }
  points_[point].value = value;
  touched_.push_back(static_cast<std::uint32_t>(point));
  return value;
}

void MetaballField::DrawSurface() {
  cellsVisited_ = 0;
  fieldEvaluations_ = 0;
  if (!Lock()) return;
  StartFrame();
  for (int index = 0; index < count_; ++index) TraceFrom(metaballs_[index]);
  Unlock();
  Draw();
}

// Every value, mark and vertex of the last frame is void.
void MetaballField::StartFrame() {
  for (const std::uint32_t point : touched_) {
    points_[point] = {std::numeric_limits<float>::quiet_NaN(), {}};
    marks_[point] = kUntouched;
  }
  touched_.clear();
  frameVertices_.clear();
}

// Down the z axis from the charge's cell to the first cell that is not wholly
// inside, then along the surface. Stops at once at a cell already done: that
// blob was traced through another charge.
void MetaballField::TraceFrom(const Metaball& ball) {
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
  while (stackSize_ != 0) {
    const Cell next = stack_[--stackSize_];
    PushNeighbours(PolygoniseCell(next.i, next.j, next.k), next.i, next.j,
                   next.k);
  }
}

// Every neighbour is written to the stack, but the stack only grows over
// those across a crossed face and not marked yet, so that the walk takes no
// branch per face. A face on the outer layer is never crossed, so a crossed
// face always leads to a cell of the grid; an uncrossed one is looked at as
// the cell itself. (Members are read into locals first: the compiler must
// assume that a byte store may change any of them.)
void MetaballField::PushNeighbours(int cornerCase, int i, int j, int k) {
  static constexpr cube::Offset kNeighbour[cube::kFaceCount] = {
      {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  static_assert(kQueued == 2 && kUntouched == 0);
  const unsigned crossed = faceCrossings_[cornerCase & 0xFF];
  const std::size_t base = PointIndex(i, j, k);
  const auto side = static_cast<std::ptrdiff_t>(n_) + 1;
  const std::ptrdiff_t steps[cube::kFaceCount] = {
      1, -1, side, -side, side * side, -side * side};
  std::uint8_t* const marks = marks_.data();
  Cell* const stack = stack_.data();
  std::size_t size = stackSize_;
  for (int face = 0; face < cube::kFaceCount; ++face) {
    const std::ptrdiff_t across = (crossed >> face) & 1;
    std::uint8_t& mark = marks[base + (steps[face] & -across)];
    const unsigned push = static_cast<unsigned>(across) & (mark == kUntouched);
    const cube::Offset& step = kNeighbour[face];
    stack[size] = {i + step.x, j + step.y, k + step.z};
    size += push;
    mark = static_cast<std::uint8_t>(mark | push << 1);
  }
  stackSize_ = size;
  if (stackSize_ > stackCapacity_) GrowStack();
}

void MetaballField::PushCell(int i, int j, int k) {
  if (!InGrid(i, j, k)) return;
  const std::size_t point = PointIndex(i, j, k);
  if (marks_[point] != kUntouched) return;
  stack_[stackSize_++] = {i, j, k};
  marks_[point] = kQueued;
  touched_.push_back(static_cast<std::uint32_t>(point));
  if (stackSize_ > stackCapacity_) GrowStack();
}

// The capacity doubles whenever the stack outgrows it, keeping the entries.
void MetaballField::GrowStack() {
  while (stackSize_ > stackCapacity_) stackCapacity_ *= 2;
  stack_.resize(stackCapacity_ + kStackSlack);
}

int MetaballField::PolygoniseCell(int i, int j, int k) {
  ++cellsVisited_;
  const std::size_t base = PointIndex(i, j, k);
  float values[8];
  const int cornerCase = CornerValues(base, i, j, k, values);
  if (vertices_ && indices_) WriteTriangles(cornerCase, values, base, i, j, k);
  marks_[base] = kDone;
  if (indexCount_ >= kFlushIndices) Flush();
  return cornerCase;
}

// The eight corner values of the cell at `base` and its corner case: bit c
// set when corner c lies inside (above the threshold). The corners not
// sampled yet in this frame are sampled first, so that the common case, all
// eight known, takes no branch per corner.
int MetaballField::CornerValues(std::size_t base, int i, int j, int k,
                                float (&values)[8]) {
  const GridPoint* corners = points_.data() + base;
  unsigned missing = 0;
  for (int corner = 0; corner < 8; ++corner) {
    values[corner] = corners[cornerStep_[corner]].value;
    missing |= unsigned{std::isnan(values[corner])} << corner;
  }
  for (; missing != 0; missing &= missing - 1) {
    const int corner = std::countr_zero(missing);
    const cube::Offset& o = cube::kCornerOffsets[corner];
    values[corner] =
        SampleValue(base + cornerStep_[corner], i + o.x, j + o.y, k + o.z);
  }
  const float threshold = threshold_;
  int cornerCase = 0;
  for (int corner = 0; corner < 8; ++corner) {
    cornerCase |= int{values[corner] > threshold} << corner;
  }
  return cornerCase;
}

// The cell's triangles into the locked buffers. Vertices are shared between
// the triangles of the cell, not between cells: each cell writes its own, in
// the order its triangles first use them.
void MetaballField::WriteTriangles(int cornerCase, const float (&values)[8],
                                   std::size_t base, int i, int j, int k) {
  const cube::CaseVertices& layout = vertexTable_[cornerCase];
  SurfaceVertex* vertices = vertices_ + vertexCount_;
  for (int n = 0; n < layout.edgeCount; ++n) {
    vertices[n] = EdgeVertex(layout.edges[n], values, base, i, j, k);
  }
  std::uint16_t* indices = indices_ + indexCount_;
  for (int n = 0; n < layout.indexCount; ++n) {
    indices[n] = static_cast<std::uint16_t>(vertexCount_ + layout.indices[n]);
  }
  vertexCount_ += layout.edgeCount;
  indexCount_ += layout.indexCount;
}

// Where the surface crosses the edge, by linear interpolation of the corner
// values from the edge's lower end: t = (threshold - v(lower)) / (v(upper) -
// v(lower)) of a cell along the edge's axis. Worked out once per frame and
// edge, from the same end whichever cell asks.
const SurfaceVertex& MetaballField::EdgeVertex(int edge,
                                               const float (&values)[8],
                                               std::size_t base, int i, int j,
                                               int k) {
  const EdgeLayout& layout = edges_[edge];
  std::uint32_t& place =
      points_[base + cornerStep_[layout.lower]].edgeVertex[layout.axis];
  if (place != 0) return frameVertices_[place - 1];

  const float low = values[layout.lower];
  const float t = (threshold_ - low) / (values[layout.upper] - low);
  const float along = t * cell_;
  const cube::Offset& o = cube::kCornerOffsets[layout.lower];
  SurfaceVertex& vertex = frameVertices_.emplace_back();
  vertex.x = GridToWorld(i + o.x) + (layout.axis == 0 ? along : 0.0f);
  vertex.y = GridToWorld(j + o.y) + (layout.axis == 1 ? along : 0.0f);
  vertex.z = GridToWorld(k + o.z) + (layout.axis == 2 ? along : 0.0f);
  SetVertexNormal(vertex);
  place = static_cast<std::uint32_t>(frameVertices_.size());
  return vertex;
}

// The negative gradient of the field, which points out of the surface; the
// texture coordinates map the normal onto the environment picture.
void MetaballField::SetVertexNormal(SurfaceVertex& vertex) const {
  const Charges& c = CurrentCharges();
  // Terms side by side, then summed in charge order (see FieldValue).
  float tx[kMaxMetaballs], ty[kMaxMetaballs], tz[kMaxMetaballs];
  for (int index = 0; index < count_; ++index) {
    const float dx = vertex.x - c.x[index];
    const float dy = vertex.y - c.y[index];
    const float dz = vertex.z - c.z[index];
    const float d2 = dx * dx + dy * dy + dz * dz;
    const float weight = 2.0f * c.strength[index] / (d2 * d2);
    tx[index] = weight * dx;
    ty[index] = weight * dy;
    tz[index] = weight * dz;
  }
  float nx = 0, ny = 0, nz = 0;
  for (int index = 0; index < count_; ++index) {
    nx += tx[index];
    ny += ty[index];
    nz += tz[index];
  }
  D3DXVECTOR3 normal(nx, ny, nz);
  D3DXVec3Normalize(&normal, &normal);
  vertex.nx = normal.x;
  vertex.ny = normal.y;
  vertex.nz = normal.z;
  vertex.u = (normal.x + 1.0f) * 0.5f;
  vertex.v = 0.5f - normal.y * 0.5f;
}

// Locks both buffers for a new batch; without both locks nothing is written.
bool MetaballField::Lock() {
  vertexCount_ = indexCount_ = 0;
  vertices_ = nullptr;
  indices_ = nullptr;
  MeshBatch* batch = GetMeshBatch();
  void* vertexMemory = nullptr;
  void* indexMemory = nullptr;
  if (!batch || batch->LockVertices(kBatchSize, &vertexMemory) != 0) {
    return false;
  }
  if (batch->LockIndices(kBatchSize, &indexMemory) != 0) {
    batch->UnlockVertices();
    return false;
  }
  vertices_ = static_cast<SurfaceVertex*>(vertexMemory);
  indices_ = static_cast<std::uint16_t*>(indexMemory);
  return true;
}

// Unlocks both buffers; nothing is written through them until the next lock.
void MetaballField::Unlock() {
  MeshBatch* batch = GetMeshBatch();
  batch->UnlockVertices();
  batch->UnlockIndices();
  vertices_ = nullptr;
  indices_ = nullptr;
}

void MetaballField::Flush() {
  Unlock();
  Draw();
  Lock();
}

void MetaballField::Draw() {
  MeshBatch* batch = GetMeshBatch();
  if (indexCount_ == 0 || !batch || !batch->GetDevice()) return;
  batch->GetDevice()->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0,
                                           static_cast<UINT>(vertexCount_), 0,
                                           static_cast<UINT>(indexCount_ / 3));
}
