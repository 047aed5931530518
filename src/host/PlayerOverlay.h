// What the player's overlay says: where the show is (its time, step and
// volume), and, while a long seek runs, where it is going.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "timeline/Schedule.h"

// What the player shows over the window's picture: a few lines of text in a
// box and, while a long seek runs, a bar of its progress, all at `opacity`.
struct PlayerOverlay {
  std::vector<std::string> lines;
  float opacity = 1.0f;           // 0 (not seen) to 1
  std::optional<float> progress;  // 0 to 1
  bool operator==(const PlayerOverlay&) const = default;
};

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
PlayerOverlay SeekOverlay(ShowClock target, float progress);
