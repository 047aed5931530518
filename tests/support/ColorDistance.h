// How far apart two 0xAARRGGBB pixels are: the largest difference of their
// red, green and blue channels, out of 255. Alpha is not compared.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>

namespace test_support {

int ColorDistance(std::uint32_t a, std::uint32_t b);

// Succeeds when the pixels lie within `tolerance`; the default is the
// rounding a colour may take on its way through a GL pipeline.
testing::AssertionResult ColorNear(std::uint32_t actual, std::uint32_t expected,
                                   int tolerance = 2);

}  // namespace test_support
