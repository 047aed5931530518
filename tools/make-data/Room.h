// Reverberation fed from the mix's room send.
#pragma once

#include "make-data/Mixer.h"

namespace make_data {

struct RoomSettings {
  float decay;     // seconds for the tail to fall by 60 dB
  float predelay;  // seconds before the first reflection
  float level;     // gain of the reverberation added to the sum
};

// Adds a diffuse stereo tail of the room send to the stereo sum.
void ApplyRoom(MixBuffers& mix, const RoomSettings& settings);

}  // namespace make_data
