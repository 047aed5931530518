// The metaball field: motion, sampling, surface tracking, polygonisation.
#include "parts/MetaballField.h"

#include <algorithm>
#include <cmath>
#include <cstring>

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

const std::array<std::uint8_t, 256>& FaceCrossings() {
  static const std::array<std::uint8_t, 256> crossings =
      cube::BuildFaceCrossings();
  return crossings;
}

}  // namespace

MetaballField::MetaballField() {
  stack_.reserve(stackCapacity_);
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
  values_.assign(points, 0.0f);
  haveValue_.assign(points, 0);
  cellMark_.assign(static_cast<std::size_t>(n) * n * n, 0);
  frameStamp_ = 1;  // zeros belong to no frame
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
float MetaballField::FieldValue(float x, float y, float z) const {
  const Charges& c = CurrentCharges();
  float value = 0;
  for (int index = 0; index < count_; ++index) {
    const float dx = x - c.x[index];
    const float dy = y - c.y[index];
    const float dz = z - c.z[index];
    value += c.strength[index] / std::max(dx * dx + dy * dy + dz * dz, 0.001f);
  }
  return value;
}

std::size_t MetaballField::PointIndex(int i, int j, int k) const {
  const std::size_t side = static_cast<std::size_t>(n_) + 1;
  return static_cast<std::size_t>(i) + side * (j + side * k);
}

std::size_t MetaballField::CellIndex(int i, int j, int k) const {
  const std::size_t side = static_cast<std::size_t>(n_);
  return static_cast<std::size_t>(i) + side * (j + side * k);
}

bool MetaballField::InGrid(int i, int j, int k) const {
  return i >= 0 && j >= 0 && k >= 0 && i < n_ && j < n_ && k < n_;
}

// The outer layer of grid points is always outside, which closes every blob
// that reaches the wall and keeps the walk inside the grid.
float MetaballField::CornerValue(int i, int j, int k) {
  const std::size_t index = PointIndex(i, j, k);
  if (haveValue_[index] == frameStamp_) return values_[index];
  const bool outer =
      i == 0 || j == 0 || k == 0 || i == n_ || j == n_ || k == n_;
  if (outer) {
    values_[index] = 0;
  } else {
    values_[index] = FieldValue(GridToWorld(i), GridToWorld(j), GridToWorld(k));
    ++fieldEvaluations_;
  }
  haveValue_[index] = frameStamp_;
  return values_[index];
}

void MetaballField::DrawSurface() {
  cellsVisited_ = 0;
  fieldEvaluations_ = 0;
  if (!Lock()) return;
  StartFrame();
  for (int index = 0; index < count_; ++index) TraceFrom(metaballs_[index]);
  MeshBatch* batch = GetMeshBatch();
  batch->UnlockVertices();
  batch->UnlockIndices();
  Draw();
}

// A new stamp: every value and mark of earlier frames is void.
void MetaballField::StartFrame() {
  if (++frameStamp_ == 0) {
    std::fill(haveValue_.begin(), haveValue_.end(), 0);
    std::fill(cellMark_.begin(), cellMark_.end(), 0);
    frameStamp_ = 1;
  }
}

int MetaballField::Mark(std::size_t cell) const {
  const std::uint16_t entry = cellMark_[cell];
  return (entry >> 8) == frameStamp_ ? entry & 0xFF : 0;
}

void MetaballField::SetMark(std::size_t cell, int mark) {
  cellMark_[cell] = static_cast<std::uint16_t>(frameStamp_ << 8 | mark);
}

// Down the z axis from the charge's cell to the first cell that is not wholly
// inside, then along the surface. Stops at once at a cell already done: that
// blob was traced through another charge.
void MetaballField::TraceFrom(const Metaball& ball) {
  int i = WorldToGrid(ball.position[0]);
  int j = WorldToGrid(ball.position[1]);
  int k = WorldToGrid(ball.position[2]);
  while (InGrid(i, j, k)) {
    if (Mark(CellIndex(i, j, k)) == 1) return;
    const int cornerCase = PolygoniseCell(i, j, k);
    if (cornerCase != 255) {
      PushNeighbours(cornerCase, i, j, k);
      break;
    }
    --k;
  }
  while (!stack_.empty()) {
    const Cell next = stack_.back();
    stack_.pop_back();
    PushNeighbours(PolygoniseCell(next.i, next.j, next.k), next.i, next.j,
                   next.k);
  }
}

void MetaballField::PushNeighbours(int cornerCase, int i, int j, int k) {
  static constexpr cube::Offset kNeighbour[cube::kFaceCount] = {
      {1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
  const std::uint8_t crossed = FaceCrossings()[cornerCase & 0xFF];
  for (int face = 0; face < cube::kFaceCount; ++face) {
    if (crossed & (1 << face)) {
      PushCell(i + kNeighbour[face].x, j + kNeighbour[face].y,
               k + kNeighbour[face].z);
    }
  }
}

void MetaballField::PushCell(int i, int j, int k) {
  if (!InGrid(i, j, k)) return;
  const std::size_t cell = CellIndex(i, j, k);
  if (Mark(cell) != 0) return;
  if (stack_.size() == stackCapacity_) {
    stackCapacity_ *= 2;
    stack_.reserve(stackCapacity_);
  }
  stack_.push_back({i, j, k});
  SetMark(cell, 2);
}

int MetaballField::PolygoniseCell(int i, int j, int k) {
  ++cellsVisited_;
  float values[8];
  int cornerCase = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const cube::Offset& offset = cube::kCornerOffsets[corner];
    values[corner] = CornerValue(i + offset.x, j + offset.y, k + offset.z);
    if (values[corner] > threshold_) cornerCase |= 1 << corner;
  }
  if (vertices_ && indices_) {
    std::uint16_t edgeVertex[12];
    std::fill(std::begin(edgeVertex), std::end(edgeVertex), 0xFFFF);
    for (const std::int8_t edge : cube::TriangleTable()[cornerCase]) {
      if (edge < 0) break;
      if (edgeVertex[edge] == 0xFFFF) {
        edgeVertex[edge] = EdgeVertex(edge, values, i, j, k);
      }
      indices_[indexCount_++] = edgeVertex[edge];
    }
  }
  SetMark(CellIndex(i, j, k), 1);
  if (indexCount_ >= kFlushIndices) Flush();
  return cornerCase;
}

// A new vertex where the surface crosses the edge, by linear interpolation
// of the corner values.
std::uint16_t MetaballField::EdgeVertex(int edge, const float (&values)[8],
                                        int i, int j, int k) {
  const int a = cube::kEdgeCorners[edge][0];
  const int b = cube::kEdgeCorners[edge][1];
  const float t = (threshold_ - values[a]) / (values[b] - values[a]);
  const cube::Offset& oa = cube::kCornerOffsets[a];
  const cube::Offset& ob = cube::kCornerOffsets[b];
  SurfaceVertex& vertex = vertices_[vertexCount_];
  vertex.x = (t * ob.x + (1 - t) * oa.x) * cell_ + GridToWorld(i);
  vertex.y = (t * ob.y + (1 - t) * oa.y) * cell_ + GridToWorld(j);
  vertex.z = (t * ob.z + (1 - t) * oa.z) * cell_ + GridToWorld(k);
  SetVertexNormal(vertex);
  return static_cast<std::uint16_t>(vertexCount_++);
}

// The negative gradient of the field, which points out of the surface; the
// texture coordinates map the normal onto the environment picture.
void MetaballField::SetVertexNormal(SurfaceVertex& vertex) const {
  const Charges& c = CurrentCharges();
  float nx = 0, ny = 0, nz = 0;
  for (int index = 0; index < count_; ++index) {
    const float dx = vertex.x - c.x[index];
    const float dy = vertex.y - c.y[index];
    const float dz = vertex.z - c.z[index];
    const float d2 = dx * dx + dy * dy + dz * dz;
    const float weight = 2.0f * c.strength[index] / (d2 * d2);
    nx += weight * dx;
    ny += weight * dy;
    nz += weight * dz;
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

void MetaballField::Flush() {
  MeshBatch* batch = GetMeshBatch();
  batch->UnlockVertices();
  batch->UnlockIndices();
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
