// The metaballs' surface extraction: the tracking walk the part uses against
// a brute-force marching-cubes pass over all 262,144 cells of the same field,
// same threshold, same table; side by side in one run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "parts/CubeTables.h"
#include "parts/MeshBatch.h"
#include "parts/MetaballField.h"
#include "platform/d3d/Device.h"

namespace {

constexpr int kResolution = 64;

// A field after a few seconds of motion: blobs spread and partly merged.
struct Scene {
  Scene() : device(CreateNullDevice()) {
    batch.SetDevice(device);
    batch.CreateVertices(MetaballField::kBatchSize, sizeof(SurfaceVertex),
                         0x112, D3DPOOL_DEFAULT);
    batch.CreateIndices(MetaballField::kBatchSize, D3DPOOL_DEFAULT);
    field.SetResolution(kResolution);
    for (int frame = 0; frame < 300; ++frame) field.Update(0.1f);
  }
  ~Scene() { device->Release(); }
  IDirect3DDevice8* device;
  MeshBatch batch;
  MetaballField field;
};

Scene& TheScene() {
  static Scene scene;
  return scene;
}

// Every grid point evaluated, every cell polygonised into plain arrays.
struct BruteForce {
  std::vector<float> values;
  std::vector<SurfaceVertex> vertices;
  std::vector<std::uint16_t> indices;
  long triangles = 0;

  void Run(const MetaballField& field) {
    const int side = kResolution + 1;
    values.resize(static_cast<std::size_t>(side) * side * side);
    const auto at = [&](int i, int j, int k) -> float& {
      return values[i + side * (j + side * k)];
    };
    for (int k = 0; k < side; ++k) {
      for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
          const bool outer = i == 0 || j == 0 || k == 0 || i == kResolution ||
                             j == kResolution || k == kResolution;
          at(i, j, k) = outer ? 0.0f
                              : field.FieldValue(field.GridToWorld(i),
                                                 field.GridToWorld(j),
                                                 field.GridToWorld(k));
        }
      }
    }
    triangles = 0;
    for (int k = 0; k < kResolution; ++k) {
      for (int j = 0; j < kResolution; ++j) {
        for (int i = 0; i < kResolution; ++i) Polygonise(field, at, i, j, k);
      }
    }
  }

  template <class At>
  void Polygonise(const MetaballField& field, At& at, int i, int j, int k) {
    float corner[8];
    int cornerCase = 0;
    for (int c = 0; c < 8; ++c) {
      const auto& o = cube::kCornerOffsets[c];
      corner[c] = at(i + o.x, j + o.y, k + o.z);
      if (corner[c] > field.threshold()) cornerCase |= 1 << c;
    }
    vertices.clear();
    indices.clear();
    for (const std::int8_t edge : cube::TriangleTable()[cornerCase]) {
      if (edge < 0) break;
      const int a = cube::kEdgeCorners[edge][0],
                b = cube::kEdgeCorners[edge][1];
      const float t = (field.threshold() - corner[a]) / (corner[b] - corner[a]);
      const auto& oa = cube::kCornerOffsets[a];
      const auto& ob = cube::kCornerOffsets[b];
      SurfaceVertex vertex{};
      vertex.x =
          (t * ob.x + (1 - t) * oa.x) * field.cell() + field.GridToWorld(i);
      vertex.y =
          (t * ob.y + (1 - t) * oa.y) * field.cell() + field.GridToWorld(j);
      vertex.z =
          (t * ob.z + (1 - t) * oa.z) * field.cell() + field.GridToWorld(k);
      field.SetVertexNormal(vertex);
      vertices.push_back(vertex);
      indices.push_back(static_cast<std::uint16_t>(vertices.size() - 1));
    }
    triangles += static_cast<long>(indices.size() / 3);
  }
};

void TrackingWalk(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) scene.field.DrawSurface();
  state.counters["cells"] = scene.field.cellsVisited();
  state.counters["fieldEvaluations"] = scene.field.fieldEvaluations();
}

void BruteForcePass(benchmark::State& state) {
  Scene& scene = TheScene();
  BruteForce brute;
  for (auto _ : state) brute.Run(scene.field);
  state.counters["cells"] = kResolution * kResolution * kResolution;
  state.counters["fieldEvaluations"] =
      (kResolution - 1) * (kResolution - 1) * (kResolution - 1);
  state.counters["triangles"] = static_cast<double>(brute.triangles);
}

}  // namespace

BENCHMARK(TrackingWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BruteForcePass)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
