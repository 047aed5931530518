// Ping-pong echo fed from the mix's echo send.
#pragma once

#include "make-data/Mixer.h"

namespace make_data {

struct EchoSettings {
  float delay;     // seconds between repeats
  float feedback;  // level of each repeat relative to the one before
  float toRoom;    // how much of the echo also goes to the room send
};

// Adds the echoes to the stereo sum: the first repeat on the left, the
// next on the right and so on, each a little darker than the last.
void ApplyEcho(MixBuffers& mix, const EchoSettings& settings);

}  // namespace make_data
