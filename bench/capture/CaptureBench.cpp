// Capturing the show on the virtual clock at 60 fps, headless: wall time over
// show time for drawing alone, drawing with readback (frames dropped), and
// drawing, readback and H.264 encoding through ffmpeg, each at three frame
// sizes (800 x 600, 1600 x 1200, 1440 x 1080); the readback runs also print
// the ratio and the time per frame for each step of the schedule. Each run
// is a child process, so its peak memory (the largest of the demo and
// ffmpeg) is its own.
//
// Run: build/<preset>/bench/capture_bench. The whole show takes minutes per
// run; CAPTURE_FROM and CAPTURE_TO (seconds) measure a section instead, and
// CAPTURE_FPS another frame rate. SHOW_DATA_DIR overrides the data folder.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "MemorySampler.h"
#include "StepTimingSink.h"
#include "host/CaptureSession.h"
#include "host/VideoFileSink.h"
#include "host/WinMain.h"
#include "platform/win/FileSystem.h"
#include "platform/win/PlatformSettings.h"
#include "support/HeadlessSettings.h"

namespace {

enum Mode { kDrawOnly, kReadback, kEncode };

constexpr const char* kSizes[] = {"800x600", "1600x1200", "1440x1080"};

CommandLine Options(Mode mode, int size) {
  const char* fps = std::getenv("CAPTURE_FPS");
  std::vector<std::string> arguments = {
      "--capture", "/tmp/capture-bench-" + std::to_string(getpid()) + ".mp4",
      "--fps",     fps ? fps : "60",
      "--size",    kSizes[size]};
  for (const auto& [option, variable] :
       {std::pair{"--from", "CAPTURE_FROM"}, {"--to", "CAPTURE_TO"}}) {
    if (const char* seconds = std::getenv(variable)) {
      arguments.insert(arguments.end(), {option, seconds});
    }
  }
  auto parsed = CommandLine::Parse(arguments);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "capture_bench: %s\n", parsed.error.c_str());
    std::exit(2);
  }
  if (mode == kDrawOnly) {
    // The same frames, ended the same way, with no capture.
    const CapturePlan plan = CapturePlan::Of(parsed.options);
    parsed.options.until = plan.to - 1;
    parsed.options.capture.clear();
    parsed.options.from.reset();
    parsed.options.to.reset();
  }
  return parsed.options;
}

// Runs in the child: the show with the mode's capture, then its own peak
// memory, that of ffmpeg and the largest sum of the two at any moment on
// stderr.
int RunShow(Mode mode, int size) {
  const CommandLine options = Options(mode, size);
  platform::CurrentSettings().virtualFps = options.fps;
  platform::CurrentSettings().frameSize = options.size;
  const MemorySampler memory;
  int result = 0;
  if (mode == kDrawOnly) {
    result = WinMain(options, nullptr);
  } else {
    const CapturePlan plan = CapturePlan::Of(options);
    std::unique_ptr<FrameSink> encoder;
    if (mode == kEncode) {
      std::string error;
      encoder =
          VideoFileSink::Open(options.capture, plan,
                              platform::ResolvePath("data\\demo.mp3"), error);
      if (!encoder) {
        std::fprintf(stderr, "capture_bench: %s\n", error.c_str());
        return 1;
      }
    }
    auto timing = std::make_unique<StepTimingSink>(plan, std::move(encoder));
    StepTimingSink& steps = *timing;
    CaptureSession session(plan, std::move(timing),
                           CaptureProgress(stderr, false, plan.EndFrame()));
    result = WinMain(options, &session);
    steps.PrintSteps(stderr);
    std::remove(options.capture.c_str());
  }
  rusage self{}, children{};
  getrusage(RUSAGE_SELF, &self);
  getrusage(RUSAGE_CHILDREN, &children);
  std::fprintf(stderr,
               "peak memory: demo %ld MB, ffmpeg %ld MB, together %zu MB\n",
               self.ru_maxrss / 1024, children.ru_maxrss / 1024,
               memory.peakTogether() >> 20);
  return result;
}

void Capture(benchmark::State& state) {
  const Mode mode = static_cast<Mode>(state.range(0));
  const int size = static_cast<int>(state.range(1));
  const CapturePlan plan = CapturePlan::Of(Options(kReadback, size));
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
      std::fflush(stdout);
      _exit(RunShow(mode, size));
    }
    int status = 0;
    rusage usage{};
    wait4(child, &status, 0, &usage);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
            .count();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the show did not end normally");
      return;
    }
    state.SetIterationTime(wall);
    const double cpu = usage.ru_utime.tv_sec + usage.ru_stime.tv_sec +
                       (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    state.counters["wall/show"] = wall / plan.Seconds();
    state.counters["cpu/show"] = cpu / plan.Seconds();
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
  }
}

}  // namespace

BENCHMARK(Capture)
    ->ArgNames({"draw_read_encode", "size"})
    ->ArgsProduct({{kDrawOnly, kReadback, kEncode}, {0, 1, 2}})
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  rawgl::UseHeadlessSettings(SHOW_DEFAULT_DATA_DIR, 60);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
