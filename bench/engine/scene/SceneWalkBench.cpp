// Cost of track evaluation and of one frame's walk over a node tree, with
// the heap allocations a frame makes.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "AllocationCounter.h"
#include "engine/scene/FloatTrack.h"
#include "engine/scene/PositionedObject.h"
#include "engine/scene/QuaternionTrack.h"
#include "engine/scene/SceneNode.h"

namespace {

// The last key lies at 19 * 100 = 1900, so a track length of 2000 leaves a stretch of 100 past the
// final key.
constexpr int kKeys = 20;
constexpr float kKeySpacing = 100;
constexpr float kTrackLength = kKeys * kKeySpacing;
constexpr int kNodes = 1000;

// Key parameters that vary from key to key, so no segment is a special case.
float Wobble(int i, float scale) { return scale * float((i * 7) % 5 - 2); }

// The seed shifts only the x values, and as Wobble repeats every five keys, seeds five apart give
// equal tracks. Prepare comes after the last key is in and before the first Evaluate.
template <typename Track>
std::unique_ptr<Track> VectorKeys(int seed) {
  auto track = std::make_unique<Track>();
  for (int i = 0; i < kKeys; ++i) {
    track->keys.push_back(
        {.time = i * kKeySpacing,
         .value = {Wobble(i + seed, 3), Wobble(i + 1, 2), Wobble(i + 2, 1) + 4},
         .tension = Wobble(i, 0.1f),
         .continuity = Wobble(i + 1, 0.1f),
         .bias = Wobble(i + 2, 0.1f),
         .easeTo = 0.2f,
         .easeFrom = 0.3f});
  }
  track->Prepare();
  return track;
}

std::unique_ptr<QuaternionTrack> RotationKeys(int seed) {
  auto track = std::make_unique<QuaternionTrack>();
  for (int i = 0; i < kKeys; ++i) {
    // The y part of 1 keeps the axis from ever being zero. Every fourth key has its angle
    // multiplied by 6, as key 0 with seed 0: -2 * 0.7 * 6 = -8.4, so small and large turns mix.
    track->keys.push_back({.time = i * kKeySpacing,
                           .axis = {Wobble(i + seed, 1), 1, Wobble(i, 0.5f)},
                           .angle = Wobble(i + seed, 0.7f) * (i % 4 ? 1 : 6),
                           .tension = Wobble(i, 0.1f),
                           .easeFrom = 0.1f,
                           .easeTo = 0.1f});
  }
  track->Prepare();
  return track;
}

std::unique_ptr<FloatTrack> FloatKeys() {
  auto track = std::make_unique<FloatTrack>();
  for (int i = 0; i < kKeys; ++i) {
    track->keys.push_back({.time = i * kKeySpacing,
                           .value = Wobble(i, 10) + 60,
                           .tension = Wobble(i, 0.1f)});
  }
  track->Prepare();
  return track;
}

// Times that sweep the whole track over successive frames.
float FrameTime(long frame) {
  // Time goes up by just under 1 a frame, from 0 to about 1999, and starts again at frame 2003.
  // Frames 1903 to 2002 of a sweep fall after the final key.
  return float(frame % 2003) * kTrackLength / 2003;
}

template <typename Evaluate>
void RunTrack(benchmark::State& state, Evaluate evaluate) {
  long frame = 0;
  for (auto _ : state) benchmark::DoNotOptimize(evaluate(FrameTime(frame++)));
}

void BM_FloatTrack(benchmark::State& state) {
  const auto track = FloatKeys();
  RunTrack(state, [&](float t) { return track->Evaluate(t); });
}
BENCHMARK(BM_FloatTrack);

void BM_PositionTrack(benchmark::State& state) {
  const auto track = VectorKeys<PositionTrack>(0);
  RunTrack(state, [&](float t) { return track->Evaluate(t); });
}
BENCHMARK(BM_PositionTrack);

void BM_QuaternionTrack(benchmark::State& state) {
  const auto track = RotationKeys(0);
  RunTrack(state, [&](float t) { return track->Evaluate(t); });
}
BENCHMARK(BM_QuaternionTrack);

class Marker : public PositionedObject {
 public:
  Marker() : PositionedObject(nullptr) {}
  std::uint32_t TypeCode() const override { return 6; }
};

// kNodes nodes with three 20-key tracks each, in a tree where node i hangs
// under node (i - 1) / 4, every node driving an object.
struct Tree {
  // Both vectors get their full size here and do not grow later, which keeps the pointers to nodes
  // and objects valid.
  Tree() : nodes(kNodes), objects(kNodes) {
    std::vector<SceneNode*> lastChild(kNodes, nullptr);
    for (int i = 0; i < kNodes; ++i) {
      nodes[i].positionTrack = VectorKeys<PositionTrack>(i);
      nodes[i].rotationTrack = RotationKeys(i);
      nodes[i].scaleTrack = VectorKeys<ScaleTrack>(i + 1);
      nodes[i].object = &objects[i];
      if (i == 0) continue;
      // A parent comes before its children: node 5 goes to (5 - 1) / 4 = 1 as its first child, and
      // nodes 6 to 8 are chained behind it through lastChild. The 1000 nodes make six levels.
      const int parent = (i - 1) / 4;
      if (lastChild[parent] == nullptr) {
        nodes[parent].firstChild = &nodes[i];
      } else {
        lastChild[parent]->nextSibling = &nodes[i];
      }
      lastChild[parent] = &nodes[i];
    }
  }
  std::vector<SceneNode> nodes;
  std::vector<Marker> objects;
};

void ReportPerFrame(benchmark::State& state, long allocationsBefore) {
  // Inverting the rate turns nodes per second into seconds per node: a frame of 1 ms shows as 1
  // us.
  state.counters["node"] =
      benchmark::Counter(kNodes, benchmark::Counter::kIsIterationInvariantRate |
                                     benchmark::Counter::kInvert);
  state.counters["allocs/frame"] =
      benchmark::Counter(double(AllocationCount() - allocationsBefore),
                         benchmark::Counter::kAvgIterations);
}

// The stack is kept from frame to frame.
void BM_NodeWalk(benchmark::State& state) {
  Tree tree;
  MatrixStack stack;
  long frame = 0;
  // Read once the tree is built, so that the allocations of its nodes and keys stay out of the
  // count.
  const long before = AllocationCount();
  for (auto _ : state) {
    stack.Push(Matrix4::Identity());
    tree.nodes[0].Evaluate(FrameTime(frame++), stack);
    // Takes off the identity matrix the root started from; otherwise the kept stack would grow
    // with every frame.
    stack.Pop();
  }
  ReportPerFrame(state, before);
}
BENCHMARK(BM_NodeWalk)->Unit(benchmark::kMicrosecond);

// A new stack every frame.
void BM_NodeWalkFreshStack(benchmark::State& state) {
  Tree tree;
  long frame = 0;
  const long before = AllocationCount();
  for (auto _ : state) {
    // No Pop is needed, as the stack goes at the end of the iteration. Making and destroying it is
    // part of the measured time, and storage it allocates shows in allocs/frame when set against
    // BM_NodeWalk.
    MatrixStack stack;
    stack.Push(Matrix4::Identity());
    tree.nodes[0].Evaluate(FrameTime(frame++), stack);
  }
  ReportPerFrame(state, before);
}
BENCHMARK(BM_NodeWalkFreshStack)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
