// Properties the show relies on: the strip repeats without a seam, and
// the logos sit on the centre they are scaled about.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "make-data/Pictures.h"
#include "make-data/Typefaces.h"

namespace make_data {
namespace {

// Alpha-weighted colour and alpha of a pixel, the parts that show.
std::array<float, 4> Visible(const Canvas& canvas, int x, int y) {
  const Color c = canvas.pixel(x, y);
  return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}

float Step(const Canvas& canvas, int x, int fromRow, int toRow) {
  const auto a = Visible(canvas, x, fromRow);
  const auto b = Visible(canvas, x, toRow);
  float largest = 0.0f;
  for (int i = 0; i < 4; ++i)
    largest = std::max(largest, std::abs(a[i] - b[i]));
  return largest;
}

// Drawn stacked, the last row meets the first: in every column that step
// must be no larger than the steps on either side of the seam.
TEST(StripPicture, LastRowRunsOnIntoTheFirst) {
  const Canvas strip = StripPicture();
  ASSERT_EQ(strip.height(), 512);
  ASSERT_GE(strip.width(), 96);
  ASSERT_LE(strip.width(), 128);
  const int last = strip.height() - 1;
  for (int x = 0; x < strip.width(); ++x) {
    const float around =
        std::max(Step(strip, x, last - 1, last), Step(strip, x, 0, 1));
    EXPECT_LE(Step(strip, x, last, 0), 2.0f * around + 0.01f) << "column " << x;
  }
}

TEST(LogoPicture, IsCentredAndTransparentAtTheCorners) {
  Result<Typefaces> type = Typefaces::Load(Typefaces::DefaultFolder());
  ASSERT_TRUE(type.ok()) << type.error();
  const char* words[] = {"PRENK", "DOSVEL", "MURT", "KALVO"};
  for (int emblem = 0; emblem < 4; ++emblem) {
    const Canvas logo = LogoPicture(words[emblem], emblem, type.value());
    ASSERT_EQ(logo.width(), 256);
    ASSERT_EQ(logo.height(), 256);
    double mass = 0.0, sumX = 0.0, sumY = 0.0;
    for (int y = 0; y < 256; ++y) {
      for (int x = 0; x < 256; ++x) {
        const float a = logo.pixel(x, y).a;
        mass += a;
        sumX += a * (x + 0.5);
        sumY += a * (y + 0.5);
      }
    }
    EXPECT_NEAR(sumX / mass, 128.0, 6.0) << words[emblem];
    EXPECT_NEAR(sumY / mass, 128.0, 6.0) << words[emblem];
    for (const auto& [x, y] :
         {std::pair{0, 0}, {255, 0}, {0, 255}, {255, 255}}) {
      EXPECT_LT(logo.pixel(x, y).a, 0.5f / 255.0f) << words[emblem];
    }
  }
}

}  // namespace
}  // namespace make_data
