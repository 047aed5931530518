// MPEG-1 Layer III encoding through libmp3lame.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "make-data/Status.h"

namespace make_data {

struct Mp3Settings {
  int sampleRate = 44100;
  int kilobitsPerSecond = 160;  // constant bit rate
};

// Joint stereo, constant bit rate, no tags. A player that decodes from the
// first frame hears the samples late by the encoder's delay plus the
// decoder's filterbank delay; as many of the first samples (-1..1) are
// left out, so that sound and picture line up. Fails when the encoder
// refuses.
Result<std::vector<std::uint8_t>> EncodeMp3(const std::vector<float>& left,
                                            const std::vector<float>& right,
                                            const Mp3Settings& settings);
Status WriteMp3(const std::string& path, const std::vector<float>& left,
                const std::vector<float>& right, const Mp3Settings& settings);

}  // namespace make_data
