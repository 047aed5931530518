// Kick ducking: a short fall into the dip, then an exponential recovery.
#include "make-data/Ducking.h"

#include <algorithm>
#include <cmath>

#include "make-data/Dsp.h"

namespace make_data {

void Ducking::Dip(long frame, float depth, float recovery) {
  const long fall = SecondsToFrames(0.004);
  const long length = SecondsToFrames(recovery * 5.0f);
  for (long i = 0; i < length; ++i) {
    const long at = frame + i;
    if (at < 0 || at >= static_cast<long>(gain_.size())) continue;
    const float t = static_cast<float>(i) / kSampleRate;
    const float amount = depth * std::fmin(1.0f, static_cast<float>(i) / fall) *
                         std::exp(-t / recovery);
    gain_[at] = std::min(gain_[at], 1.0f - amount);
  }
}

}  // namespace make_data
