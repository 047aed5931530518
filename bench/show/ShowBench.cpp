// Frame rates of the show's sprite steps against a raw OpenGL baseline that
// draws the same number of full-screen blended quads, side by side in one
// run, headless at 800 x 600; the time from start to the first frame; and
// (SceneStepsBench.cpp) the 3D steps.
//
// Run: build/release/bench/show_bench (SDL_VIDEODRIVER=offscreen is set).
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "OpenedShow.h"
#include "RawGl.h"
#include "platform/win/Clock.h"
#include "platform/win/Win.h"
#include "support/HeadlessSettings.h"
#include "timeline/Director.h"

namespace {

// Full-screen sprite draws per frame of each measured step at its clock:
// step 0 at 1600 (picture, black veil, next picture, white flash), step 1 at
// 2100 (black, sixteen echoes, the fading picture), step 20 at 37000 (end
// picture and white fade).
struct StepLoad {
  int step;
  ShowClock clock;
  int quads;
};
constexpr StepLoad kSteps[] = {{0, 1600, 4}, {1, 2100, 18}, {20, 37000, 2}};

void Baseline(benchmark::State& state) {
  const StepLoad& load = kSteps[state.range(0)];
  RawGl gl;
  if (!gl.ready()) {
    state.SkipWithError("no GL context");
    return;
  }
  for (auto _ : state) gl.Frame(load.quads);
  state.counters["fps"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel("step " + std::to_string(load.step) + ", " +
                 std::to_string(load.quads) + " quads");
}

void ShowStep(benchmark::State& state) {
  const StepLoad& load = kSteps[state.range(0)];
  Host* host = OpenedShowHost();
  if (host == nullptr) {
    state.SkipWithError("the show could not open");
    return;
  }
  host->show.showState = load.step;
  Director director(host->show);
  const DWORD start = timeGetTime();
  director.Frame();  // takes the start of the clock
  // Time moves on without frames, then stands still: every frame measured
  // is the same.
  while ((timeGetTime() - start) / 10 < load.clock) {
    platform::FinishVirtualFrame();
  }
  for (auto _ : state) {
    director.Frame();
    glFinish();
  }
  state.counters["fps"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel("step " + std::to_string(load.step) + " at clock " +
                 std::to_string(director.showClock()));
}

void StartToFirstFrame(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(OpenedShowHost());
  state.counters["seconds"] = SecondsToFirstFrame();
}

}  // namespace

BENCHMARK(Baseline)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->UseRealTime();
BENCHMARK(StartToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ShowStep)
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->UseRealTime();

int main(int argc, char** argv) {
  rawgl::UseHeadlessSettings(SHOW_DEFAULT_DATA_DIR);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
