// Playing and caching one-shots.
#include "make-data/Sound.h"

namespace make_data {

// The loop runs to the length of left, so a right side that is not empty must be at least as long.
void Play(Channel& out, long start, const Sound& sound, float gain) {
  const bool stereo = !sound.right.empty();
  for (std::size_t i = 0; i < sound.left.size(); ++i) {
    const float left = sound.left[i] * gain;
    out.Add(start + static_cast<long>(i), left,
            stereo ? sound.right[i] * gain : left);
  }
}

const Sound& SoundCache::Get(std::uint64_t key,
                             const std::function<Sound()>& make) {
  auto found = sounds_.find(key);
  // make runs only on a miss; map references stay valid across later insertions.
  if (found == sounds_.end()) found = sounds_.emplace(key, make()).first;
  return found->second;
}

}  // namespace make_data
