// The overlay's fading.
#include "host/OverlayFade.h"

#include <algorithm>

// The opacity is worked out afresh from the time since the last key: at 1250 ms, 1 - 250/500 gives
// 0.5.
float OverlayFade::Opacity(TimePoint now) const {
  if (!lastKey_ || now < *lastKey_) return 0.0f;
  const auto since = now - *lastKey_;
  if (since <= kShown) return 1.0f;
  const float fading = std::chrono::duration<float>(since - kShown) /
                       std::chrono::duration<float>(kFading);
  return std::max(0.0f, 1.0f - fading);
}
