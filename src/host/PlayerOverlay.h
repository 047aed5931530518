// What the player's overlay says: where the show is (its time, step and
// volume), and, while a long seek runs, where it is going.
#pragma once

#include <string>
#include <vector>

#include "platform/d3d/DeviceBackend.h"
#include "timeline/Schedule.h"

// Where the show is, as the overlay says it.
struct PlayerPosition {
  ShowClock clock = 0;
  int step = 0;
  bool paused = false;
  unsigned volume = 100;  // percent
  bool muted = false;
};

// "1:05 / 6:20", then the step and the volume, one item a line.
std::vector<std::string> PositionLines(const PlayerPosition& position);
// Where a seek is going, with its progress from 0 to 1.
ScreenOverlay SeekOverlay(ShowClock target, float progress);
