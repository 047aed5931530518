// Colour distance of pixels.
#include "ColorDistance.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace test_support {

// Keeps the largest channel difference, not the sum, and ColorNear holds it against the tolerance:
// 0xFF102030 and 0x00122530 differ by 2, 5 and 0, so the distance is 5.
int ColorDistance(std::uint32_t a, std::uint32_t b) {
  int largest = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    // Converted to int first, as an unsigned difference would wrap below zero.
    const int difference = std::abs(static_cast<int>((a >> shift) & 0xFF) -
                                    static_cast<int>((b >> shift) & 0xFF));
    largest = std::max(largest, difference);
  }
  return largest;
}

testing::AssertionResult ColorNear(std::uint32_t actual, std::uint32_t expected,
                                   int tolerance) {
  if (ColorDistance(actual, expected) <= tolerance) {
    return testing::AssertionSuccess();
  }
  char text[64];
  std::snprintf(text, sizeof text, "0x%08X, expected 0x%08X", actual, expected);
  return testing::AssertionFailure() << text;
}

}  // namespace test_support
