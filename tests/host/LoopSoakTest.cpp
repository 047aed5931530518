// Looping the show on a GL device: three times around at 10 frames a second
// say nothing on stderr, and the memory after the third time is that after
// the first. Each time round runs hidden to the last steps and draws those,
// so that the test stays short; the benchmark goes all the way round.
#include <gtest/gtest.h>
#include <malloc.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "ShowOnDevice.h"
#include "host/FreedMemory.h"
#include "host/ShowPlayer.h"
#include "host/WinMain.h"
#include "support/GlTestDevice.h"

namespace {

// AddressSanitizer holds freed blocks back for a while, so resident memory
// grows whatever the show holds; LeakSanitizer watches that build instead.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kMemoryTellsLeaks = false;
#else
constexpr bool kMemoryTellsLeaks = true;
#endif

// From here each time round is drawn: the last 3D step and the end picture.
constexpr ShowClock kDrawnFrom = 36500;
constexpr long kSameMemory = 2 << 20;

// What the process holds: the allocator first hands back the free pages it
// keeps between its blocks, which come and go with the order of frees.
long ResidentBytes() {
  malloc_trim(0);
  std::ifstream statm("/proc/self/statm");
  long size = 0, resident = 0;
  statm >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

}  // namespace

TEST(LoopSoak, ThreeTimesAroundSayNothingAndKeepTheirMemory) {
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(kOwnMappingThreshold));
  ComPtr<IDirect3DDevice8> device;
  ASSERT_NO_FATAL_FAILURE(test_support::CreateGlTestDevice(device));
  testing::internal::CaptureStderr();
  std::vector<long> afterLap;
  {
    test_support::ShowOnDevice show(std::move(device), 10);
    ShowPlayer::Settings settings;
    settings.loop = true;
    ShowClock last = 0;
    bool newLap = false;
    ShowPlayer player(
        show.host, settings,
        [&](ShowClock clock, bool shown) {
          if (!shown) return;
          newLap = clock < last;
          last = clock;
        },
        TakeQueuedMessage);
    player.SeekTo(kDrawnFrom);
    while (afterLap.size() < 3) {
      player.Pass();
      if (!newLap) continue;
      afterLap.push_back(ResidentBytes());
      player.SeekTo(kDrawnFrom);
    }
  }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  if (kMemoryTellsLeaks) {
    EXPECT_LE(std::labs(afterLap[2] - afterLap[0]), kSameMemory)
        << afterLap[0] << " then " << afterLap[2] << " bytes";
  }
}
