// The metaballs: polygoniser tables, the surface walk, batching, and the
// device state the part sets once and relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include "ShowFixture.h"
#include "engine/resources/Sprite2D.h"
#include "parts/CubeTables.h"
#include "parts/MeshBatch.h"
#include "parts/MetaballField.h"
#include "parts/MetaballsPart.h"
#include "parts/SurfaceBatch.h"
#include "parts/SurfaceWalk.h"

using test_support::RecordingDevice;
using test_support::ScratchData;

namespace {

using Position = std::tuple<float, float, float>;
using Triangle = std::array<Position, 3>;

// A backend that keeps the triangles of every indexed draw, read from the
// bound buffers at the moment of the draw.
class TriangleRecorder : public test_support::RecordingBackend {
 public:
  void Draw(const DeviceState& state, const DrawCall& call) override {
    RecordingBackend::Draw(state, call);
    if (call.userVertices || !state.indices || !state.streams[0].buffer) return;
    ++batches;
    largestBatchIndices =
        std::max(largestBatchIndices, call.primitiveCount * 3);
    const auto* indices =
        reinterpret_cast<const std::uint16_t*>(state.indices->data());
    const BYTE* vertices = state.streams[0].buffer->data();
    for (UINT t = 0; t < call.primitiveCount; ++t) {
      Triangle triangle;
      for (int corner = 0; corner < 3; ++corner) {
        const std::uint16_t index = indices[call.startIndex + 3 * t + corner];
        EXPECT_LT(index, call.numVertices);
        SurfaceVertex vertex;
        std::memcpy(&vertex, vertices + index * sizeof vertex, sizeof vertex);
        triangle[corner] = {vertex.x, vertex.y, vertex.z};
        drawnVertices.push_back(vertex);
      }
      triangles.push_back(triangle);
    }
  }
  void Forget() {
    triangles.clear();
    drawnVertices.clear();
  }
  std::vector<Triangle> triangles;
  std::vector<SurfaceVertex> drawnVertices;  // three per triangle
  int batches = 0;
  UINT largestBatchIndices = 0;
};

struct SurfaceRig {
  SurfaceRig() {
    auto owned = std::make_unique<TriangleRecorder>();
    recorder = owned.get();
    device = new IDirect3DDevice8(std::move(owned));
    batch.SetDevice(device);
    EXPECT_EQ(batch.CreateVertices(3000, sizeof(SurfaceVertex), 0x112,
                                   D3DPOOL_DEFAULT),
              0);
    EXPECT_EQ(batch.CreateIndices(3000, D3DPOOL_DEFAULT), 0);
    field.SetResolution(64);
  }
  ~SurfaceRig() { device->Release(); }

  void Place(std::initializer_list<std::array<float, 3>> centres,
             float strength = 1.0f) {
    field.SetCount(static_cast<int>(centres.size()));
    int index = 0;
    for (const auto& centre : centres) {
      Metaball& ball = field.EditMetaball(index++);
      std::copy(centre.begin(), centre.end(), ball.position);
      ball.strength = strength;
    }
  }

  TriangleRecorder* recorder;
  IDirect3DDevice8* device;
  MeshBatch batch;
  MetaballField field;
};

// A vertex welded to a 1e-5 grid: neighbouring cells compute a shared
// vertex from opposite ends of the edge, which may differ in the last bit.
using Key = std::tuple<long, long, long>;
Key Weld(const Position& p) {
  const auto q = [](float v) { return std::lround(v * 1e5); };
  return {q(std::get<0>(p)), q(std::get<1>(p)), q(std::get<2>(p))};
}

// Every edge of a closed surface belongs to exactly two triangles.
bool IsClosed(const std::vector<Triangle>& triangles) {
  std::map<std::pair<Key, Key>, int> edges;
  for (const Triangle& t : triangles) {
    for (int e = 0; e < 3; ++e) {
      Key a = Weld(t[e]), b = Weld(t[(e + 1) % 3]);
      if (b < a) std::swap(a, b);
      ++edges[{a, b}];
    }
  }
  return !edges.empty() &&
         std::all_of(edges.begin(), edges.end(),
                     [](const auto& entry) { return entry.second == 2; });
}

// Every vertex drawn lies on a grid edge with one end inside and one
// outside, where the linear interpolation of the two end values reaches the
// threshold; its normal and texture coordinates are those of that position.
void ExpectVerticesOnTheirEdges(SurfaceWalk& walk,
                                const std::vector<SurfaceVertex>& vertices) {
  ASSERT_FALSE(vertices.empty());
  for (const SurfaceVertex& vertex : vertices) {
    const float position[3] = {vertex.x, vertex.y, vertex.z};
    int lower[3], upper[3];
    int along = -1;
    float t = 0;
    for (int axis = 0; axis < 3; ++axis) {
      const float g = (position[axis] + 1.0f) / walk.cell();
      lower[axis] = upper[axis] = static_cast<int>(std::lround(g));
      if (std::fabs(g - static_cast<float>(lower[axis])) > 1e-4f) {
        ASSERT_EQ(along, -1) << "off the grid lines on two axes";
        along = axis;
        lower[axis] = static_cast<int>(std::floor(g));
        upper[axis] = lower[axis] + 1;
        t = g - static_cast<float>(lower[axis]);
      }
    }
    if (along < 0) continue;  // on a grid point: the end value is 50 itself
    const float low = walk.CornerValue(lower[0], lower[1], lower[2]);
    const float high = walk.CornerValue(upper[0], upper[1], upper[2]);
    ASSERT_NE(low > walk.threshold(), high > walk.threshold());
    EXPECT_NEAR(low + t * (high - low), walk.threshold(), 0.05f);

    SurfaceVertex expected = vertex;
    walk.SetVertexNormal(expected);
    EXPECT_EQ(std::memcmp(&expected, &vertex, sizeof vertex), 0);
  }
}

int TableTriangles(int cornerCase) {
  int count = 0;
  for (auto edge : cube::TriangleTable()[cornerCase]) count += edge >= 0;
  return count / 3;
}

}  // namespace

TEST(CubeTables, FaceCrossings) {
  const auto crossings = cube::BuildFaceCrossings();
  const std::pair<int, int> cases[] = {
      {0, 0}, {255, 0}, {1, 42}, {15, 51}, {128, 22}};
  for (auto [cornerCase, faces] : cases) {
    EXPECT_EQ(crossings[cornerCase], faces) << cornerCase;
  }
}

TEST(CubeTables, TrianglesCutExactlyTheCrossedEdges) {
  const auto& table = cube::TriangleTable();
  const auto case1 = std::set<int>(table[1].begin(), table[1].begin() + 3);
  EXPECT_EQ(case1, (std::set<int>{0, 8, 3}));
  EXPECT_EQ(table[1][3], -1);
  for (int m = 0; m < 256; ++m) {
    std::set<int> crossed, used;
    for (int edge = 0; edge < 12; ++edge) {
      const int a = cube::kEdgeCorners[edge][0],
                b = cube::kEdgeCorners[edge][1];
      if (((m >> a) & 1) != ((m >> b) & 1)) crossed.insert(edge);
    }
    for (auto edge : table[m]) {
      if (edge < 0) break;
      used.insert(edge);
    }
    EXPECT_EQ(used, crossed) << "case " << m;
  }
}

// The walk copies a case's index places as one block and then counts the
// case's indices in, so no case may need more than that block holds. A case
// cut short by the table's room would leave a crossed edge unused, which the
// test above catches.
TEST(CubeTables, EveryCaseFitsTheIndexBlockTheWalkCopies) {
  int most = 0;
  for (int m = 0; m < 256; ++m) {
    const cube::CaseVertices& layout = cube::VertexTable()[m];
    EXPECT_EQ(layout.indexCount, 3 * TableTriangles(m)) << "case " << m;
    EXPECT_LE(layout.indexCount, cube::kCaseIndexPlaces) << "case " << m;
    most = std::max(most, TableTriangles(m));
  }
  EXPECT_EQ(most, cube::kMaxCaseTriangles);
}

TEST(MetaballSurface, LoneMetaballIsAClosedSphereOfTheThresholdRadius) {
  SurfaceRig rig;
  rig.Place({{{0.1f, 0.2f, -0.1f}}});
  rig.field.DrawSurface();
  const auto& triangles = rig.recorder->triangles;
  ASSERT_FALSE(triangles.empty());
  EXPECT_TRUE(IsClosed(triangles));
  const double radius = 1 / std::sqrt(50.0);
  for (const Triangle& t : triangles) {
    for (const auto& [x, y, z] : t) {
      const double d = std::sqrt((x - 0.1) * (x - 0.1) + (y - 0.2) * (y - 0.2) +
                                 (z + 0.1) * (z + 0.1));
      ASSERT_NEAR(d, radius, 0.01);
    }
  }

  // Once the frame is drawn the buffers are unlocked: polygonising a cell on
  // its own writes nothing into them.
  const auto* buffer = rig.device->state().streams[0].buffer;
  const std::vector<BYTE> before(buffer->data(),
                                 buffer->data() + buffer->length());
  SurfaceWalk& walk = rig.field.walk();
  const int i = walk.WorldToGrid(0.1f), j = walk.WorldToGrid(0.2f);
  for (int k = walk.WorldToGrid(-0.1f); k > 0; --k) {
    if (walk.PolygoniseCell(i, j, k) != 255) break;
  }
  EXPECT_TRUE(std::equal(before.begin(), before.end(), buffer->data()));
}

TEST(MetaballSurface, MergedBlobsAreTracedOnce) {
  SurfaceRig rig;
  rig.Place({{{-0.1f, 0.0f, 0.0f}}, {{0.1f, 0.0f, 0.0f}}});
  rig.field.DrawSurface();
  EXPECT_TRUE(IsClosed(rig.recorder->triangles))
      << "a second trace would use every edge four times";
  // Far apart they are two closed surfaces.
  SurfaceRig apart;
  apart.Place({{{-0.5f, 0.0f, 0.0f}}, {{0.5f, 0.0f, 0.0f}}});
  apart.field.DrawSurface();
  EXPECT_TRUE(IsClosed(apart.recorder->triangles));
  EXPECT_GT(apart.recorder->triangles.size(), 0u);
}

// The triangles come cell by cell in the order of the walk: from each charge
// down to the surface, then last queued first, neighbours queued across
// crossed faces in the order +x, -x, +y, -y, +z, -z. The order is worked out
// here from the field's corner values and checked cell by cell: each
// cell's triangles lie in that cell.
TEST(MetaballSurface, CellsArePolygonisedInStackOrder) {
  SurfaceRig rig;
  rig.Place(
      {{{-0.1f, 0.05f, 0.0f}}, {{0.12f, 0.0f, 0.02f}}, {{0.5f, -0.4f, 0.3f}}});
  rig.field.DrawSurface();
  MetaballField& field = rig.field;
  SurfaceWalk& walk = field.walk();
  const auto crossings = cube::BuildFaceCrossings();
  const auto caseOf = [&](int i, int j, int k) {
    int cornerCase = 0;
    for (int c = 0; c < 8; ++c) {
      const auto& o = cube::kCornerOffsets[c];
      if (walk.CornerValue(i + o.x, j + o.y, k + o.z) > walk.threshold()) {
        cornerCase |= 1 << c;
      }
    }
    return cornerCase;
  };
  using Cell = std::array<int, 3>;
  std::map<Cell, int> marks;  // 1 done, 2 queued
  std::vector<std::pair<Cell, int>> order;
  std::vector<Cell> stack;
  const auto visit = [&](const Cell& cell) {
    const int cornerCase = caseOf(cell[0], cell[1], cell[2]);
    marks[cell] = 1;
    order.emplace_back(cell, cornerCase);
    return cornerCase;
  };
  const auto push = [&](const Cell& cell, int cornerCase) {
    const Cell steps[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                           {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (int face = 0; face < 6; ++face) {
      if (!((crossings[cornerCase] >> face) & 1)) continue;
      const Cell next{cell[0] + steps[face][0], cell[1] + steps[face][1],
                      cell[2] + steps[face][2]};
      if (marks[next] != 0) continue;
      marks[next] = 2;
      stack.push_back(next);
    }
  };
  for (int index = 0; index < field.count(); ++index) {
    const Metaball& ball = field.metaball(index);
    Cell cell{walk.WorldToGrid(ball.position[0]),
              walk.WorldToGrid(ball.position[1]),
              walk.WorldToGrid(ball.position[2])};
    while (marks[cell] != 1) {
      const int cornerCase = visit(cell);
      if (cornerCase == 255) {
        --cell[2];
        continue;
      }
      push(cell, cornerCase);
      while (!stack.empty()) {
        const Cell next = stack.back();
        stack.pop_back();
        push(next, visit(next));
      }
    }
  }

  const auto& drawn = rig.recorder->triangles;
  std::size_t next = 0;
  for (const auto& [cell, cornerCase] : order) {
    for (int t = 0; t < TableTriangles(cornerCase); ++t, ++next) {
      ASSERT_LT(next, drawn.size());
      for (const auto& corner : drawn[next]) {
        const float p[3] = {std::get<0>(corner), std::get<1>(corner),
                            std::get<2>(corner)};
        for (int axis = 0; axis < 3; ++axis) {
          const float low = walk.GridToWorld(cell[axis]);
          ASSERT_GE(p[axis], low - 1e-5f) << "triangle " << next;
          ASSERT_LE(p[axis], low + walk.cell() + 1e-5f) << "triangle " << next;
        }
      }
    }
  }
  EXPECT_EQ(next, drawn.size());
  EXPECT_EQ(static_cast<int>(order.size()), walk.cellsVisited());
}

TEST(MetaballSurface, BlobAtTheWallIsClosedByTheOuterLayer) {
  SurfaceRig rig;
  rig.Place({{{-0.96875f, 0.96875f, 0.0f}}});
  rig.field.DrawSurface();
  EXPECT_TRUE(IsClosed(rig.recorder->triangles));
  for (const Triangle& t : rig.recorder->triangles) {
    for (const auto& [x, y, z] : t) {
      EXPECT_GE(x, -1.0f);
      EXPECT_LE(y, 1.0f);
    }
  }
}

TEST(MetaballSurface, LargeSurfaceIsDrawnInBatchesWithNothingLost) {
  SurfaceRig rig;
  rig.Place({{{-0.5f, -0.5f, -0.5f}},
             {{0.5f, -0.5f, -0.5f}},
             {{-0.5f, 0.5f, 0.5f}},
             {{0.5f, 0.5f, 0.5f}}},
            4.0f);
  rig.field.DrawSurface();
  EXPECT_GT(rig.recorder->batches, 1);
  EXPECT_LE(rig.recorder->largestBatchIndices,
            static_cast<UINT>(SurfaceBatch::kBatchSize));
  EXPECT_TRUE(IsClosed(rig.recorder->triangles));
  // As many triangles as the polygonised cells hold.
  SurfaceWalk& walk = rig.field.walk();
  std::size_t expected = 0;
  for (int k = 0; k < 64; ++k) {
    for (int j = 0; j < 64; ++j) {
      for (int i = 0; i < 64; ++i) {
        int cornerCase = 0;
        for (int c = 0; c < 8; ++c) {
          const auto& o = cube::kCornerOffsets[c];
          const float v = walk.CornerValue(i + o.x, j + o.y, k + o.z);
          if (v > walk.threshold()) cornerCase |= 1 << c;
        }
        expected += TableTriangles(cornerCase);
      }
    }
  }
  EXPECT_EQ(rig.recorder->triangles.size(), expected);
  ExpectVerticesOnTheirEdges(walk, rig.recorder->drawnVertices);
}

// A frame resets only the grid points the last one touched: no value, mark
// or vertex of an earlier frame, however long ago, may pass for one of the
// current frame.
TEST(MetaballSurface, EveryFrameIsTracedAfresh) {
  SurfaceRig rig;
  for (int frame = 0; frame <= 256; ++frame) {
    if (frame == 0) {
      rig.Place({{{-0.4f, 0.1f, 0.0f}}});
    } else if (frame < 255) {
      rig.Place({{{0.5f, -0.3f, 0.2f}}});
    } else {
      rig.Place(
          {{{-0.4f + 0.01f * static_cast<float>(frame - 254), 0.1f, 0.0f}}});
    }
    rig.recorder->Forget();
    rig.field.DrawSurface();
    if (frame >= 255) {
      EXPECT_TRUE(IsClosed(rig.recorder->triangles)) << frame;
      ExpectVerticesOnTheirEdges(rig.field.walk(), rig.recorder->drawnVertices);
    }
  }
}

TEST(MetaballSurface, StackGrowsAndKeepsItsEntries) {
  MetaballField field;
  field.SetResolution(64);
  SurfaceWalk& walk = field.walk();
  EXPECT_EQ(walk.stackCapacity(), 64u);
  for (int i = 0; i < 200; ++i) walk.PushCell(i % 64, i / 64, 7);
  EXPECT_EQ(walk.stackSize(), 200u);
  EXPECT_EQ(walk.stackCapacity(), 256u);
  walk.PushCell(5, 0, 7);   // already queued
  walk.PushCell(-1, 0, 0);  // outside the grid
  walk.PushCell(0, 0, 64);
  EXPECT_EQ(walk.stackSize(), 200u);
}

TEST(MetaballSurface, MotionStepIsFixedAndStaysInsideTheCube) {
  MetaballField field;
  field.SetResolution(64);
  for (int frame = 0; frame < 2000; ++frame) field.Update(0.1f);
  for (int index = 0; index < field.count(); ++index) {
    for (float p : field.metaball(index).position) {
      EXPECT_GE(p, -0.96875f);
      EXPECT_LE(p, 0.96875f);
    }
    float speed2 = 0;
    for (float v : field.metaball(index).velocity) speed2 += v * v;
    EXPECT_LE(speed2, 0.04f + 1e-6f);
  }
}

TEST(MetaballsPart, DeviceStateSetAtLoadSurvivesSpriteDrawing) {
  ScratchData data("metaballs");
  data.AddPicture("niebo.jpg", 8, 8, 0xFF336699);
  data.AddPicture("metaback.jpg", 80, 60, 0xFF222222);
  data.AddPicture("white.jpg", 80, 60, 0xFFFFFFFF);
  RecordingDevice device;
  MetaballsPart part;
  ASSERT_EQ(part.Load(device.get(), "data\\niebo.jpg"), 0);
  ASSERT_TRUE(part.IsLoaded());
  const DeviceState before = device->state();
  EXPECT_EQ(before.renderStates[D3DRS_LIGHTING], static_cast<DWORD>(TRUE));
  EXPECT_EQ(before.stageStates[0][D3DTSS_COLOROP],
            static_cast<DWORD>(D3DTOP_ADD));
  EXPECT_NE(before.textures[0], nullptr);
  EXPECT_EQ(before.vertexShader, 0x112u);

  auto sprite = MakeShowPicture("data\\white.jpg", device.get());
  sprite->SetScale(2, 2);
  sprite->SetColor(128, 255, 255, 255);
  device->BeginScene();
  for (int i = 0; i < 3; ++i) sprite->Draw();
  device->EndScene();
  const DeviceState& after = device->state();
  EXPECT_EQ(after.renderStates, before.renderStates);
  EXPECT_EQ(after.stageStates, before.stageStates);
  EXPECT_EQ(after.textures, before.textures);
  EXPECT_EQ(std::memcmp(&after.view, &before.view, sizeof before.view), 0);
  EXPECT_EQ(std::memcmp(&after.projection, &before.projection,
                        sizeof before.projection),
            0);
  EXPECT_EQ(after.vertexShader, before.vertexShader);
  EXPECT_EQ(after.streams[0].buffer, before.streams[0].buffer);
  EXPECT_EQ(after.streams[0].stride, before.streams[0].stride);
  EXPECT_EQ(after.indices, before.indices);

  device->BeginScene();
  part.Render(device.get(), 0);
  device->EndScene();
  const auto& clears = test_support::Recorder(*device).clears();
  ASSERT_EQ(clears.size(), 1u);
  EXPECT_EQ(clears[0].color, 0xFF181818u);
  part.Release();
  EXPECT_FALSE(part.IsLoaded());
}
