// The pumping of the mix: a gain per frame that dips after every kick, so
// that bass and pads make room for it.
#pragma once

#include <vector>

namespace make_data {

class Ducking {
 public:
  explicit Ducking(long frames) : gain_(frames, 1.0f) {}

  // Dips by `depth` at the frame and recovers with the given time
  // constant; overlapping dips keep the deeper one.
  void Dip(long frame, float depth, float recovery);
  float at(long frame) const {
    return frame >= 0 && frame < static_cast<long>(gain_.size()) ? gain_[frame]
                                                                 : 1.0f;
  }

 private:
  std::vector<float> gain_;
};

}  // namespace make_data
