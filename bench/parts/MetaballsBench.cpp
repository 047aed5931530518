// The metaballs' surface extraction: the tracking walk the part uses against
// a brute-force marching-cubes pass over all 262,144 cells of the same field,
// same threshold, same table; side by side in one run.
//
// Run: build/<dir>/bench/parts_bench
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <memory>
#include <vector>

#include "parts/ChargeField.h"
#include "parts/CubeTables.h"
#include "parts/MeshBatch.h"
#include "parts/MetaballField.h"
#include "parts/SurfaceBatch.h"
#include "parts/SurfaceWalk.h"
#include "platform/d3d/Device.h"
#include "platform/d3d/NullBackend.h"

namespace {

constexpr int kResolution = 64;

// A device that draws nothing and only counts the triangles of the scene.
class TriangleCounter : public NullBackend {
 public:
  void Draw(const DeviceState&, const DrawCall& call) override {
    triangles += call.primitiveCount;
  }
  // The count restarts with each scene, so after EndScene it holds one frame's triangles, over
  // however many batches the surface took.
  void BeginScene() override { triangles = 0; }
  long triangles = 0;
};

// A field after a few seconds of motion: blobs spread and partly merged.
struct Scene {
  Scene() : device(new IDirect3DDevice8(MakeCounter())) {
    batch.SetDevice(device);
    batch.CreateVertices(SurfaceBatch::kBatchSize, sizeof(SurfaceVertex), 0x112,
                         D3DPOOL_DEFAULT);
    batch.CreateIndices(SurfaceBatch::kBatchSize, D3DPOOL_DEFAULT);
    field.SetResolution(kResolution);
    for (int frame = 0; frame < 300; ++frame) field.Update(0.1f);
  }
  ~Scene() { device->Release(); }

  std::unique_ptr<TriangleCounter> MakeCounter() {
    auto owned = std::make_unique<TriangleCounter>();
    counter = owned.get();
    return owned;
  }
  // One frame's surface, in a scene of its own as the director draws it.
  void Walk() {
    device->BeginScene();
    field.DrawSurface();
    device->EndScene();
  }
  long WalkTriangles() const { return counter->triangles; }

  // Must stay declared before device: members are initialised in this order, and the nullptr here
  // would otherwise wipe out the pointer that MakeCounter stores while device is being made.
  TriangleCounter* counter = nullptr;
  IDirect3DDevice8* device;
  MeshBatch batch;
  MetaballField field;
};

// Built on first use, ahead of the timed loop, and shared by the three benchmarks, so what one
// does to the field the next one sees.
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
    const SurfaceWalk& walk = field.walk();
    const ChargeField& charges = field.chargeField();
    const int side = kResolution + 1;
    values.resize(static_cast<std::size_t>(side) * side * side);
    const auto at = [&](int i, int j, int k) -> float& {
      // i runs fastest, so the loops below go through memory in order; point (1, 2, 3) is at 1 +
      // 65 * (2 + 65 * 3) = 12806.
      return values[i + side * (j + side * k)];
    };
    for (int k = 0; k < side; ++k) {
      for (int j = 0; j < side; ++j) {
        for (int i = 0; i < side; ++i) {
          // With a threshold above 0, points on the grid's faces count as outside, which closes a
          // blob that reaches the edge instead of leaving a hole there.
          const bool outer = i == 0 || j == 0 || k == 0 || i == kResolution ||
                             j == kResolution || k == kResolution;
          at(i, j, k) =
              outer ? 0.0f
                    : charges.Value(walk.GridToWorld(i), walk.GridToWorld(j),
                                    walk.GridToWorld(k));
        }
      }
    }
    triangles = 0;
    for (int k = 0; k < kResolution; ++k) {
      for (int j = 0; j < kResolution; ++j) {
        for (int i = 0; i < kResolution; ++i) Polygonise(walk, at, i, j, k);
      }
    }
  }

  template <class At>
  void Polygonise(const SurfaceWalk& walk, At& at, int i, int j, int k) {
    float corner[8];
    int cornerCase = 0;
    for (int c = 0; c < 8; ++c) {
      const auto& o = cube::kCornerOffsets[c];
      corner[c] = at(i + o.x, j + o.y, k + o.z);
      // One bit for each corner strictly above the threshold: corners 0 and 3 alone give 1 + 8 =
      // case 9. Cases 0 and 255 have all corners on one side and so no triangles.
      if (corner[c] > walk.threshold()) cornerCase |= 1 << c;
    }
    vertices.clear();
    indices.clear();
    for (const std::int8_t edge : cube::TriangleTable()[cornerCase]) {
      // A row lists cut edges, three to a triangle, and a negative entry ends it early.
      if (edge < 0) break;
      const int a = cube::kEdgeCorners[edge][0],
                b = cube::kEdgeCorners[edge][1];
      // A listed edge has its ends on different sides of the threshold, so the divisor is not 0
      // and t stays within 0 and 1. With threshold 1, corner a at 0.4 and corner b at 2, t = 0.6 /
      // 1.6 = 0.375 of the way from a to b.
      const float t = (walk.threshold() - corner[a]) / (corner[b] - corner[a]);
      const auto& oa = cube::kCornerOffsets[a];
      const auto& ob = cube::kCornerOffsets[b];
      SurfaceVertex vertex{};
      vertex.x =
          (t * ob.x + (1 - t) * oa.x) * walk.cell() + walk.GridToWorld(i);
      vertex.y =
          (t * ob.y + (1 - t) * oa.y) * walk.cell() + walk.GridToWorld(j);
      vertex.z =
          (t * ob.z + (1 - t) * oa.z) * walk.cell() + walk.GridToWorld(k);
      // The call gets nothing but the vertex, so the position has to be in place first.
      walk.SetVertexNormal(vertex);
      vertices.push_back(vertex);
      // Triangles share no vertices, and both lists start over in each cell, so the indices stay
      // small enough for 16 bits.
      indices.push_back(static_cast<std::uint16_t>(vertices.size() - 1));
    }
    triangles += static_cast<long>(indices.size() / 3);
  }
};

void TrackingWalk(benchmark::State& state) {
  Scene& scene = TheScene();
  for (auto _ : state) scene.Walk();
  state.counters["cells"] = scene.field.walk().cellsVisited();
  state.counters["fieldEvaluations"] = scene.field.walk().fieldEvaluations();
  state.counters["triangles"] = static_cast<double>(scene.WalkTriangles());
}

void BruteForcePass(benchmark::State& state) {
  Scene& scene = TheScene();
  BruteForce brute;
  for (auto _ : state) brute.Run(scene.field);
  // Worked out, not counted: 64 cubed is 262,144 cells, and 63 cubed is 250,047 evaluations,
  // because points on the outer faces are set to 0 without one.
  state.counters["cells"] = kResolution * kResolution * kResolution;
  state.counters["fieldEvaluations"] =
      (kResolution - 1) * (kResolution - 1) * (kResolution - 1);
  state.counters["triangles"] = static_cast<double>(brute.triangles);
}

double ThreadSeconds() {
  timespec now;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + 1e-9 * now.tv_nsec;
}

// Frame after frame of the moving field, both ways on each frame: the
// averages per frame and the speed-up, measured in this thread's CPU time so
// that other processes on the machine disturb the ratio less.
void SideBySide(benchmark::State& state) {
  Scene& scene = TheScene();
  BruteForce brute;
  double walkSeconds = 0, bruteSeconds = 0;
  double cells = 0, evaluations = 0, triangles = 0;
  for (auto _ : state) {
    // The motion comes before the clock is read, so neither way is charged for it, and both then
    // work on the same field.
    scene.field.Update(0.1f);
    const double start = ThreadSeconds();
    scene.Walk();
    const double walked = ThreadSeconds();
    brute.Run(scene.field);
    const double end = ThreadSeconds();
    walkSeconds += walked - start;
    bruteSeconds += end - walked;
    state.SetIterationTime(end - start);
    cells += scene.field.walk().cellsVisited();
    evaluations += scene.field.walk().fieldEvaluations();
    triangles += static_cast<double>(brute.triangles);
    // Only the numbers are compared, not where the triangles lie. A difference ends the run before
    // the counters are set.
    if (scene.WalkTriangles() != brute.triangles) {
      state.SkipWithError("the walk and the full pass differ in triangles");
      return;
    }
  }
  const double frames = static_cast<double>(state.iterations());
  state.counters["walkMs"] = 1e3 * walkSeconds / frames;
  state.counters["bruteMs"] = 1e3 * bruteSeconds / frames;
  // A ratio of sums, so slow frames weigh more than in a mean of per-frame ratios.
  state.counters["speedup"] = bruteSeconds / walkSeconds;
  state.counters["cells"] = cells / frames;
  state.counters["fieldEvaluations"] = evaluations / frames;
  state.counters["triangles"] = triangles / frames;
}

}  // namespace

BENCHMARK(TrackingWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BruteForcePass)->Unit(benchmark::kMillisecond);
// In the default order this runs after the other two, which therefore measure the field as Scene
// left it. UseManualTime makes the reported time the one given to SetIterationTime, walk and full
// pass together.
BENCHMARK(SideBySide)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_MAIN();
