// The player's figures, each run in a child process of its own, headless on
// the generated data:
//  - LandOnSecond300: from the start of the show to the frame at second 300
//    shown, on the real clock (frames in between at the assumed 60 a second)
//    and on a virtual clock of 60 frames a second;
//  - CaptureSection: a capture of seconds 204 to 224 into H.264 video, as
//    wall time over the time its own frames take (from the first of them to
//    the end);
//  - LoopSoak: --loop three times all the way round at 10 frames a second,
//    the resident memory after each time (as it is, and once the allocator
//    has handed back the free pages it keeps).
//
// Run: build/release/bench/player_bench. LoopSoak draws three whole shows and
// takes minutes. SHOW_DATA_DIR overrides the data folder.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "host/CaptureSession.h"
#include "host/FreedMemory.h"
#include "host/ShowPlayer.h"
#include "host/VideoFileSink.h"
#include "host/WinMain.h"
#include "platform/win/FileSystem.h"
#include "platform/win/PlatformSettings.h"
#include "support/HeadlessSettings.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

// Runs `measure` in a child process and hands back the figures it gave;
// empty when the child failed.
std::vector<double> InChild(
    const std::function<std::vector<double>()>& measure) {
  int channel[2];
  if (pipe(channel) != 0) return {};
  std::fflush(stdout);
  const pid_t child = fork();
  if (child == 0) {
    close(channel[0]);
    const std::vector<double> figures = measure();
    const auto bytes = static_cast<ssize_t>(figures.size() * sizeof(double));
    const bool sent = write(channel[1], figures.data(), bytes) == bytes;
    _exit(sent && !figures.empty() ? 0 : 1);
  }
  close(channel[1]);
  std::vector<double> figures;
  double figure = 0;
  while (read(channel[0], &figure, sizeof figure) == sizeof figure) {
    figures.push_back(figure);
  }
  close(channel[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  return figures;
}

// The show opened as the program opens it, music included, on the virtual
// clock at `fps` or (0) on the real clock. False when it cannot open.
bool OpenShowAt(Host& host, unsigned fps) {
  rawgl::UseHeadlessSettings(SHOW_DEFAULT_DATA_DIR, fps == 0 ? 1 : fps);
  if (fps == 0) platform::CurrentSettings().virtualFps.reset();
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingThreshold));
  if (OpenShow(host) != 0) return false;
  host.music = std::make_unique<MusicPlayer>(host.mainWindow);
  host.music->Open("data\\demo.mp3");
  return true;
}

void LandOnSecond300(benchmark::State& state) {
  const auto fps = static_cast<unsigned>(state.range(0));
  for (auto _ : state) {
    const std::vector<double> figures = InChild([fps] {
      Host host;
      if (!OpenShowAt(host, fps)) return std::vector<double>{};
      ShowClock landing = 0;
      ShowPlayer player(
          host, {},
          [&](ShowClock clock, bool shown) {
            if (shown) landing = clock;
          },
          TakeQueuedMessage);
      player.StartMusic();
      const auto start = SteadyClock::now();
      player.SeekTo(30000);
      player.Pass();
      return std::vector<double>{SecondsSince(start),
                                 static_cast<double>(landing)};
    });
    if (figures.size() != 2) {
      state.SkipWithError("the show did not open or land");
      return;
    }
    state.SetIterationTime(figures[0]);
    state.counters["landing_clock"] = figures[1];
  }
  state.SetLabel(fps == 0 ? "real clock" : "virtual clock");
}

// Notes when the first kept frame arrives and passes every frame on.
class FirstFrameSink final : public FrameSink {
 public:
  explicit FirstFrameSink(std::unique_ptr<FrameSink> next)
      : next_(std::move(next)) {}
  bool Write(const FrameView& frame, std::string& error) override {
    if (!first_) first_ = SteadyClock::now();
    return next_->Write(frame, error);
  }
  bool Commit(std::string& error) override { return next_->Commit(error); }
  std::string Name() const override { return next_->Name(); }
  std::optional<SteadyClock::time_point> first() const { return first_; }

 private:
  std::unique_ptr<FrameSink> next_;
  std::optional<SteadyClock::time_point> first_;
};

void CaptureSection(benchmark::State& state) {
  for (auto _ : state) {
    const std::vector<double> figures = InChild([] {
      rawgl::UseHeadlessSettings(SHOW_DEFAULT_DATA_DIR, 60);
      const std::string out =
          "/tmp/player-bench-" + std::to_string(getpid()) + ".mp4";
      const auto parsed = CommandLine::Parse(
          {"--capture", out, "--from", "204", "--to", "224"});
      const CapturePlan plan = CapturePlan::Of(parsed.options);
      std::string error;
      auto encoder = VideoFileSink::Open(
          out, plan, platform::ResolvePath("data\\demo.mp3"), error);
      if (!encoder) return std::vector<double>{};
      auto timed = std::make_unique<FirstFrameSink>(std::move(encoder));
      const FirstFrameSink& sink = *timed;
      CaptureSession session(plan, std::move(timed),
                             CaptureProgress(stderr, false, plan.EndFrame()));
      const auto start = SteadyClock::now();
      const int result = WinMain(parsed.options, &session);
      const double total = SecondsSince(start);
      std::remove(out.c_str());
      if (result != 0 || !sink.first()) return std::vector<double>{};
      const double own =
          std::chrono::duration<double>(SteadyClock::now() - *sink.first())
              .count();
      return std::vector<double>{total, own};
    });
    if (figures.size() != 2) {
      state.SkipWithError("the capture failed");
      return;
    }
    state.SetIterationTime(figures[0]);
    state.counters["own_frames_s"] = figures[1];
    state.counters["total/own"] = figures[0] / figures[1];
  }
}

// Resident memory in MB; after handing back the allocator's free pages
// when `trimmed`.
double ResidentMegabytes(bool trimmed) {
  if (trimmed) malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return static_cast<double>(resident * sysconf(_SC_PAGESIZE)) / (1 << 20);
}

void LoopSoak(benchmark::State& state) {
  constexpr int kLaps = 3;
  for (auto _ : state) {
    const auto start = SteadyClock::now();
    const std::vector<double> figures = InChild([] {
      Host host;
      if (!OpenShowAt(host, 10)) return std::vector<double>{};
      ShowPlayer::Settings settings;
      settings.loop = true;
      ShowClock last = 0;
      bool newLap = false;
      ShowPlayer player(
          host, settings,
          [&](ShowClock clock, bool shown) {
            if (!shown) return;
            newLap = clock < last;
            last = clock;
          },
          TakeQueuedMessage);
      player.StartMusic();
      std::vector<double> afterLap;
      while (afterLap.size() < 2 * kLaps) {
        player.Pass();
        if (!newLap) continue;
        afterLap.push_back(ResidentMegabytes(false));
        afterLap.push_back(ResidentMegabytes(true));
      }
      return afterLap;
    });
    if (figures.size() != 2 * kLaps) {
      state.SkipWithError("the show did not loop");
      return;
    }
    state.SetIterationTime(SecondsSince(start));
    for (int lap = 0; lap < kLaps; ++lap) {
      const std::string after = "after_" + std::to_string(lap + 1);
      state.counters[after + "_MB"] = figures[2 * lap];
      state.counters[after + "_trimmed_MB"] = figures[2 * lap + 1];
    }
  }
}

}  // namespace

BENCHMARK(LandOnSecond300)
    ->ArgName("fps")
    ->Arg(0)
    ->Arg(60)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(CaptureSection)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kSecond);
BENCHMARK(LoopSoak)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
