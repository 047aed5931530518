// The mix the voices play into: a stereo sum and two mono sends, one to
// the echo and one to the room, all as long as the piece.
#pragma once

#include <vector>

#include "make-data/Dsp.h"

namespace make_data {

struct MixBuffers {
  explicit MixBuffers(long frames)
      : left(frames, 0.0f),
        right(frames, 0.0f),
        echoSend(frames, 0.0f),
        roomSend(frames, 0.0f) {}

  long frames() const { return static_cast<long>(left.size()); }

  std::vector<float> left;
  std::vector<float> right;
  std::vector<float> echoSend;
  std::vector<float> roomSend;
};

// One voice's place in the mix: level, position and how much it sends to
// the effects. Samples outside the piece are dropped.
class Channel {
 public:
  Channel(MixBuffers& mix, float gain, float pan, float echo, float room)
      : mix_(mix),
        pan_(EqualPower(pan)),
        gain_(gain),
        echo_(echo * gain),
        room_(room * gain) {}

  void Add(long frame, float mono) { Add(frame, mono, mono); }
  void Add(long frame, float left, float right) {
    if (frame < 0 || frame >= mix_.frames()) return;
    mix_.left[frame] += left * gain_ * pan_.left;
    mix_.right[frame] += right * gain_ * pan_.right;
    const float centre = 0.5f * (left + right);
    mix_.echoSend[frame] += centre * echo_;
    mix_.roomSend[frame] += centre * room_;
  }

 private:
  MixBuffers& mix_;
  PanGains pan_;
  float gain_;
  float echo_;
  float room_;
};

}  // namespace make_data
