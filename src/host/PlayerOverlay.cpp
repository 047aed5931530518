// The player's overlay: its text.
#include "host/PlayerOverlay.h"

#include <algorithm>
#include <cstdio>

namespace {

// Minutes and seconds of a show clock: "6:20".
std::string MinutesAndSeconds(ShowClock clock) {
  // The clock counts hundredths of a second and the part second is dropped: 38050 gives 380
  // seconds, shown as "6:20".
  const unsigned seconds = clock / 100;
  char text[16];
  std::snprintf(text, sizeof text, "%u:%02u", seconds / 60, seconds % 60);
  return text;
}

}  // namespace

std::vector<std::string> PositionLines(const PlayerPosition& position) {
  const ShowClock end = ShowEndClock();
  std::string time =
      MinutesAndSeconds(position.clock) + " / " + MinutesAndSeconds(end);
  if (position.paused) time += "  PAUSED";
  // Steps count from 0 but are shown from 1, so both numbers get one added. A step past
  // kEndPictureStep shows as the last one, so the first number never exceeds the second.
  const int shownSteps = kEndPictureStep + 1;
  const int step = std::min(position.step, kEndPictureStep) + 1;
  return {time,
          "STEP " + std::to_string(step) + " / " + std::to_string(shownSteps),
          position.muted ? std::string("MUTED")
                         : "VOLUME " + std::to_string(position.volume) + "%"};
}

// Shown at full opacity, whatever the fade after a key has come to.
PlayerOverlay SeekOverlay(ShowClock target, float progress) {
  return PlayerOverlay{{"SEEKING " + MinutesAndSeconds(target)},
                       1.0f,
                       std::clamp(progress, 0.0f, 1.0f)};
}
