// A rendered one-shot (a drum hit, a pluck) that can be played into the
// mix any number of times, at any start and level.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include "make-data/Mixer.h"

namespace make_data {

struct Sound {
  std::vector<float> left;
  std::vector<float> right;  // empty for a mono sound
};

void Play(Channel& out, long start, const Sound& sound, float gain);

// Sounds made once and kept by key.
class SoundCache {
 public:
  const Sound& Get(std::uint64_t key, const std::function<Sound()>& make);

 private:
  std::map<std::uint64_t, Sound> sounds_;
};

}  // namespace make_data
