// The fixed schedule of the show: for each of its 22 steps, when it ends,
// which step follows, how its local time derives from the show clock, and
// which overlays the director draws over it.
#pragma once

#include <cstdint>

using ShowClock = std::uint32_t;  // hundredths of a second

enum class Overlay { None, White, Black };

struct StepTiming {
  // The step ends in the first frame whose show clock exceeds this value.
  ShowClock endClock;
  int next;
  // The step's local time; null where the part is given the show clock.
  int (*localTime)(ShowClock clock);
  bool strip;
  Overlay fadeIn;
  Overlay fadeOut;
  int fadeOutFrom;  // local time at which the fade-out starts
};

constexpr int kStepCount = 22;
constexpr int kEndPictureStep = 20;
constexpr int kQuitStep = 21;

// What a 3D step shows: its scene file, its backdrop picture (or none), and
// whether the host makes and loads its part at start-up (the others are made
// in the step's first frame).
struct SceneStep {
  const char* sceneFile;
  const char* backdropFile;
  bool preloaded;
};

constexpr int kFirstSceneStep = 3;
constexpr int kLastSceneStep = 19;
constexpr int kSceneStepCount = kLastSceneStep - kFirstSceneStep + 1;

// The row of a 3D step, 3 to 19.
const SceneStep& SceneStepOf(int step);

// The row of a step, 0 to 21.
const StepTiming& ScheduleStep(int step);

// Local time of a step at the given show clock; the show clock itself for
// steps without a formula.
int LocalTime(int step, ShowClock clock);

// The show clock of the show's end: the last frame of the end picture has
// at most this clock; a frame past it ends the show.
ShowClock ShowEndClock();

// The first show clock of a step. The frame that first passes the previous
// step's end still belongs to that step; the step's own frames follow it.
ShowClock StepStartClock(int step);

// The step whose frames a show clock falls among (its end or before), at
// most the end picture's.
int StepAtClock(ShowClock clock);
