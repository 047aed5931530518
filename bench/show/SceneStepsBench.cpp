// The 3D steps of the default show: frames per second of each step as the
// show draws it on GL (director, scene, flare and overlays, headless at
// 800 x 600), and the CPU time the engine spends per frame above the GL
// driver (animation, culling, materials and the device's state front end),
// measured on a device whose backend draws nothing.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <memory>

#include "OpenedShow.h"
#include "parts/ScenePart.h"
#include "platform/d3d/Device.h"
#include "platform/win/Clock.h"
#include "platform/win/Win.h"
#include "timeline/Director.h"
#include "timeline/SharedResources.h"
#include "timeline/StepStates.h"

namespace {

// A tenth of the way into the step, where every scene has begun to move.
ShowClock MeasuredStart(int step) {
  const ShowClock start = ScheduleStep(step - 1).endClock;
  return start + (ScheduleStep(step).endClock - start) / 10;
}

void SceneStepOnGl(benchmark::State& state) {
  const int step = static_cast<int>(state.range(0));
  Host* host = OpenedShowHost();
  if (host == nullptr) {
    state.SkipWithError("the show could not open");
    return;
  }
  host->show.showState = step;
  Director director(host->show);
  const DWORD start = timeGetTime();
  director.Frame();
  while ((timeGetTime() - start) / 10 < MeasuredStart(step)) {
    platform::FinishVirtualFrame();
  }
  for (auto _ : state) {
    director.Frame();
    glFinish();
    platform::FinishVirtualFrame();  // one hundredth of a second per frame
  }
  state.counters["fps"] = benchmark::Counter(
      static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.SetLabel(SceneStepOf(step).sceneFile);
}

void SceneStepEngine(benchmark::State& state) {
  const int step = static_cast<int>(state.range(0));
  ComPtr<IDirect3DDevice8> device(CreateNullDevice());
  std::unique_ptr<ScenePart> part =
      MakeScenePart(device.get(), SceneStepOf(step));
  part->Load(device.get(), SceneStepOf(step).sceneFile);
  const ShowClock first = MeasuredStart(step);
  ShowClock clock = first;
  for (auto _ : state) {
    device->BeginScene();
    SetStepStates(*device, step);
    part->Render(device.get(), LocalTime(step, clock));
    device->EndScene();
    if (++clock >= ScheduleStep(step).endClock) clock = first;
  }
  part->Release();
  state.SetLabel(SceneStepOf(step).sceneFile);
}

}  // namespace

BENCHMARK(SceneStepOnGl)
    ->DenseRange(kFirstSceneStep, kLastSceneStep)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(1)
    ->UseRealTime();
BENCHMARK(SceneStepEngine)
    ->DenseRange(kFirstSceneStep, kLastSceneStep)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(0.5);
