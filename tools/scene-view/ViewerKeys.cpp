// The viewer's key bindings.
#include "scene-view/ViewerKeys.h"

void ApplyKey(WPARAM key, SceneClock& clock) {
  switch (key) {
    case VK_SPACE:
      clock.TogglePause();
      break;
    case VK_LEFT:
      // 100 units back, so 1000 ms, even while paused; from 400 ms the clock's clamp stops it at
      // 0.
      clock.Seek(-kSeekStep);
      break;
    case VK_RIGHT:
      clock.Seek(kSeekStep);
      break;
    case VK_HOME:
      clock.Restart();
      break;
    default:
      break;
  }
}
