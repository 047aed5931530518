// Loading a 20 MB scene of meshes and keys, side by side with a plain read
// of the same file into memory: the reader should reach at least half the
// plain read's throughput.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PictureBytes.h"
#include "engine/scene/Scene3D.h"
#include "platform/d3d/Device.h"
#include "platform/win/PlatformSettings.h"
#include "scenefile/SceneFileWriter.h"

namespace {

constexpr int kMeshes = 170;
constexpr int kVertices = 3000;  // 96 KB of vertices a mesh
constexpr int kKeys = 20;        // per track, three tracks a mesh node

scenefile::MeshRecord BenchMesh(int number) {
  scenefile::MeshRecord mesh;
  mesh.name = "Mesh" + std::to_string(number);
  for (int i = 0; i < kVertices; ++i) {
    const float a = 0.01f * float(i + number);
    mesh.vertices.push_back({.position = {std::cos(a), std::sin(a), a},
                             .normal = {0, 0, 1},
                             .u = a,
                             .v = 1 - a});
  }
  for (int i = 0; i + 2 < kVertices; ++i) {
    for (int corner = 0; corner < 3; ++corner) {
      mesh.indices.push_back(static_cast<std::uint16_t>(i + corner));
    }
  }
  mesh.groups = {{"Flat", 0, static_cast<std::uint32_t>(kVertices / 2)},
                 {"Flat", static_cast<std::uint32_t>(kVertices / 2 * 3),
                  static_cast<std::uint32_t>(kVertices / 2 - 2)}};
  return mesh;
}

scenefile::NodeRecord BenchNode(int number) {
  scenefile::NodeRecord node{.kind = scene_format::kMeshNode,
                             .name = "Node" + std::to_string(number),
                             .objectName = "Mesh" + std::to_string(number)};
  for (int i = 0; i < kKeys; ++i) {
    const float time = 10.0f * float(i);
    const scenefile::SplineParameters spline{0.1f, -0.1f, 0.2f, 0.3f, 0.3f};
    node.positionKeys.push_back({{float(i), float(number), 0}, time, spline});
    node.rotationKeys.push_back({{0, 1, 0}, 0.1f * float(i), time, spline});
    node.scaleKeys.push_back({{1, 1, 1 + 0.01f * float(i)}, time, spline});
  }
  return node;
}

// The bench scene in a temporary folder that is also the data folder, with
// a 1 x 1 flare picture; made once per run and removed at its end.
class BenchFolder {
 public:
  BenchFolder() {
    test_support::WriteSolidTga(folder_ / "flarka.tga", 1, 1, 0xFFFFFFFF);
    platform::CurrentSettings().dataDirectory = folder_.path().string();
    scenefile::SceneRecord scene{.flareFrames = {{}}, .lastFrame = 1000};
    scene.materials = {{.name = "Flat", .flags = 0x40}};
    scenefile::NodeRecord root{.kind = scene_format::kPlainNode,
                               .name = "Root"};
    for (int i = 0; i < kMeshes; ++i) {
      scene.objects.push_back(BenchMesh(i));
      root.children.push_back(BenchNode(i));
    }
    scene.nodes = {root};
    scenefile::SceneFileWriter writer;
    writer.Scene(scene);
    writer.Save(scene_);
  }
  const std::filesystem::path& scene() const { return scene_; }

 private:
  test_support::ScratchFolder folder_{"scene-reader-bench"};
  std::filesystem::path scene_ = folder_ / "bench.3d";
};

const std::filesystem::path& BenchScene() {
  static const BenchFolder folder;
  return folder.scene();
}

void ReportThroughput(benchmark::State& state) {
  state.SetBytesProcessed(
      state.iterations() *
      static_cast<std::int64_t>(std::filesystem::file_size(BenchScene())));
}

void BM_PlainRead(benchmark::State& state) {
  const std::string path = BenchScene().string();
  for (auto _ : state) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    std::vector<std::uint8_t> bytes(std::filesystem::file_size(path));
    benchmark::DoNotOptimize(std::fread(bytes.data(), 1, bytes.size(), file));
    std::fclose(file);
    benchmark::DoNotOptimize(bytes.data());
  }
  ReportThroughput(state);
}
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

// The whole load, from opening the file to a scene ready to draw on a
// device that draws nothing.
void BM_SceneLoad(benchmark::State& state) {
  const std::string path = BenchScene().string();
  const ComPtr<IDirect3DDevice8> device(CreateNullDevice());
  for (auto _ : state) {
    Scene3D scene;
    scene.Init(device.get());
    benchmark::DoNotOptimize(scene.Load(device.get(), path.c_str()));
  }
  ReportThroughput(state);
}
BENCHMARK(BM_SceneLoad)->Unit(benchmark::kMillisecond);

}  // namespace
