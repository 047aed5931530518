// Opening the show for the benchmarks.
#include "OpenedShow.h"

#include <epoxy/gl.h>

#include <chrono>

#include "host/WinMain.h"
#include "timeline/Director.h"

namespace {

// Opens the show once, on the first call of either accessor, and keeps the outcome, failure
// included, for later calls. The object is never deleted, so Host's destructor does not run at
// exit.
struct Opened {
  Host host;
  double secondsToFirstFrame = 0;
  bool ok = false;
};

Opened& Show() {
  static Opened* opened = [] {
    auto* show = new Opened;
    const auto start = std::chrono::steady_clock::now();
    show->ok = OpenShow(show->host) == 0;
    if (show->ok) {
      Director director(show->host.show);
      director.Frame();
      // Makes the measured time include rendering the frame, not just queueing it.
      glFinish();
    }
    show->secondsToFirstFrame =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
            .count();
    return show;
  }();
  return *opened;
}

}  // namespace

Host* OpenedShowHost() { return Show().ok ? &Show().host : nullptr; }

double SecondsToFirstFrame() { return Show().secondsToFirstFrame; }
