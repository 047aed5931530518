// Feedback delay network: eight delay lines of unrelated lengths, mixed
// through a Householder matrix (lossless and fully diffusing: every line
// feeds every other), each with a gain that sets the decay time and a
// low-pass that makes the tail darker as it fades.
#include "make-data/Room.h"

#include <array>
#include <cmath>
#include <vector>

namespace make_data {
namespace {

constexpr int kLines = 8;
constexpr std::array<long, kLines> kLengths = {2111, 2311, 2543, 2749,
                                               2927, 3163, 3371, 3571};

}  // namespace

void ApplyRoom(MixBuffers& mix, const RoomSettings& settings) {
  std::array<std::vector<float>, kLines> lines;
  std::array<long, kLines> cursors{};
  std::array<float, kLines> gains{};
  std::array<OnePole, kLines> damping;
  for (int k = 0; k < kLines; ++k) {
    lines[k].assign(kLengths[k], 0.0f);
    // -60 dB after `decay` seconds: g^(decay * rate / length) = 10^-3.
    gains[k] = std::pow(10.0f, -3.0f * static_cast<float>(kLengths[k]) /
                                   (settings.decay * kSampleRate));
    damping[k].Tune(6000.0f);
  }
  const long predelay = std::max(1L, SecondsToFrames(settings.predelay));
  std::vector<float> pre(predelay, 0.0f);
  long preCursor = 0;
  OnePole rumble;  // the input's lows, taken out so the tail stays clear
  rumble.Tune(180.0f);

  for (long i = 0; i < mix.frames(); ++i) {
    const float delayed = pre[preCursor];
    pre[preCursor] = mix.roomSend[i];
    if (++preCursor == predelay) preCursor = 0;
    const float input = delayed - rumble.Process(delayed);

    std::array<float, kLines> out;
    float sum = 0.0f;
    for (int k = 0; k < kLines; ++k) {
      out[k] = damping[k].Process(lines[k][cursors[k]] * gains[k]);
      sum += out[k];
    }
    const float reflect = sum * (2.0f / kLines);
    float left = 0.0f, right = 0.0f;
    for (int k = 0; k < kLines; ++k) {
      const float sign = (k & 2) ? -1.0f : 1.0f;
      lines[k][cursors[k]] = out[k] - reflect + input * sign;
      if (++cursors[k] == kLengths[k]) cursors[k] = 0;
      ((k & 1) ? right : left) += out[k] * sign;
    }
    mix.left[i] += left * settings.level;
    mix.right[i] += right * settings.level;
  }
}

}  // namespace make_data
