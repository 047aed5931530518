// Frames compared with approved pictures ("golden images") under
// tests/golden. Rendering differs slightly between drivers and versions, so
// a frame matches when nearly all its pixels lie within a small distance of
// the approved ones. A frame that does not match, or has no approved
// picture yet, is written under the build's golden-out folder; after a look
// at it, scripts/approve-golden.sh NAME makes it the approved picture.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace test_support {

struct GoldenTolerance {
  int channel = 24;             // per colour channel, out of 255
  double outlierShare = 0.002;  // share of pixels allowed beyond it
};

// Compares an 800 x 600 frame (0xAARRGGBB, top row first) with the approved
// picture of that name; alpha is not compared.
testing::AssertionResult MatchesGolden(const std::string& name,
                                       const std::vector<std::uint32_t>& frame,
                                       GoldenTolerance tolerance = {});

}  // namespace test_support
