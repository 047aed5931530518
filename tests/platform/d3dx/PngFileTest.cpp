// PNG files written and read back, alpha included, and failures reported.
#include "platform/d3dx/PngFile.h"

#include <gtest/gtest.h>

#include "PictureFiles.h"

namespace {

TEST(PngFileTest, RoundTripKeepsEveryChannel) {
  std::vector<std::uint32_t> pixels;
  for (std::uint32_t i = 0; i < 7 * 3; ++i) pixels.push_back(i * 0x0B1D2F43u);
  const std::string path = TemporaryPath("round.png");
  std::string error;
  ASSERT_TRUE(WritePng(path, 7, 3, pixels.data(), &error)) << error;
  unsigned width = 0, height = 0;
  std::vector<std::uint32_t> read;
  ASSERT_TRUE(ReadPng(path, &width, &height, &read, &error)) << error;
  EXPECT_EQ(width, 7u);
  EXPECT_EQ(height, 3u);
  EXPECT_EQ(read, pixels);
}

TEST(PngFileTest, FailuresSayWhatWentWrong) {
  const std::string notPng = TemporaryPath("text.png");
  WriteBytes(notPng, Bytes(100, 'x'));
  const std::string truncated = TemporaryPath("cut.png");
  const std::vector<std::uint32_t> pixels(64 * 64, 0xFF336699);
  ASSERT_TRUE(WritePng(truncated, 64, 64, pixels.data(), nullptr));
  const Bytes whole = ReadBytes(truncated);
  WriteBytes(truncated, Bytes(whole.begin(), whole.begin() + whole.size() / 2));
  for (const std::string& path :
       {notPng, truncated, TemporaryPath("missing.png")}) {
    unsigned width = 0, height = 0;
    std::vector<std::uint32_t> read;
    std::string error;
    EXPECT_FALSE(ReadPng(path, &width, &height, &read, &error));
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_FALSE(WritePng(testing::TempDir() + "no-such-folder/x.png", 64, 64,
                        pixels.data(), &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
