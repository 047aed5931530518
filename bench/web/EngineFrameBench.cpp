// The engine's time per frame in every 3D step of the show, on a device
// whose backend draws nothing: the animation walk, culling, materials and
// the device's state front end, all on one thread with nothing else to do
// (so its wall time is its CPU time). One program for both builds, so that
// the native figures and the WebAssembly ones (run by node) come from the
// same code; engine-frames.sh puts them side by side.
//
//   engine_frame_bench DATA_FOLDER [FRAMES]
//
// prints one line per step, "STEP SCENE MILLISECONDS", the best of three
// rounds of FRAMES frames (default 30000) from a tenth of the way into the
// step, then "mean MILLISECONDS" over the steps.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/resources/TextureCache.h"
#include "parts/ScenePart.h"
#include "platform/d3d/Device.h"
#include "platform/win/PlatformSettings.h"
#include "timeline/Schedule.h"
#include "timeline/SharedResources.h"
#include "timeline/StepStates.h"

namespace {

constexpr int kRounds = 3;

// A tenth of the way into the step, where every scene has begun to move.
ShowClock MeasuredStart(int step) {
  const ShowClock start = ScheduleStep(step - 1).endClock;
  return start + (ScheduleStep(step).endClock - start) / 10;
}

// Milliseconds per frame over `frames` frames, one hundredth of a second
// apart, from the measured start on (again from there at the step's end).
double TimeFrames(IDirect3DDevice8& device, ScenePart& part, int step,
                  int frames) {
  const ShowClock first = MeasuredStart(step);
  ShowClock clock = first;
  const auto start = std::chrono::steady_clock::now();
  for (int frame = 0; frame < frames; ++frame) {
    device.BeginScene();
    SetStepStates(device, step);
    part.Render(&device, LocalTime(step, clock));
    device.EndScene();
    if (++clock >= ScheduleStep(step).endClock) clock = first;
  }
  const std::chrono::duration<double, std::milli> spent =
      std::chrono::steady_clock::now() - start;
  return spent.count() / frames;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fputs("usage: engine_frame_bench DATA_FOLDER [FRAMES]\n", stderr);
    return 2;
  }
  platform::CurrentSettings().dataDirectory = argv[1];
  const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30000;
  ComPtr<IDirect3DDevice8> device(CreateNullDevice());
  SetTextureDirectory("data");
  InitTextureCache(device.get(), D3DFMT_A8R8G8B8);
  double sum = 0;
  for (int step = kFirstSceneStep; step <= kLastSceneStep; ++step) {
    const SceneStep& scene = SceneStepOf(step);
    std::unique_ptr<ScenePart> part = MakeScenePart(device.get(), scene);
    part->Load(device.get(), scene.sceneFile);
    TimeFrames(*device, *part, step, frames / 10 + 1);  // warm up
    double best = TimeFrames(*device, *part, step, frames);
    for (int round = 1; round < kRounds; ++round) {
      best = std::min(best, TimeFrames(*device, *part, step, frames));
    }
    part->Release();
    sum += best;
    std::printf("%d %s %.4f\n", step, scene.sceneFile, best);
  }
  std::printf("mean %.4f\n", sum / kSceneStepCount);
  ShutdownTextureCache();
  return 0;
}
