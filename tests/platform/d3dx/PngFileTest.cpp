// PNG files written and read back, alpha included, and failures reported.
#include "platform/d3dx/PngFile.h"

#include <gtest/gtest.h>

#include "ScratchFolder.h"

namespace {

using test_support::Bytes;
using test_support::ReadBytes;
using test_support::ScratchFolder;
using test_support::WriteBytes;

// Writes pixels to PNG files in a scratch folder and reads them back, then provokes failures in
// both directions. The round trip compares size and exact pixels; the failure cases require a
// false result together with an error text.
TEST(PngFileTest, RoundTripKeepsEveryChannel) {
  std::vector<std::uint32_t> pixels;
  // The multiplier spreads i over all four channels. Alpha runs from 0 to 0xDE, so colours under
  // low alpha must survive unchanged.
  for (std::uint32_t i = 0; i < 7 * 3; ++i) pixels.push_back(i * 0x0B1D2F43u);
  const ScratchFolder folder("png-round-trip");
  const std::string path = (folder / "round.png").string();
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
  const ScratchFolder folder("png-failures");
  const std::string notPng = (folder / "text.png").string();
  WriteBytes(notPng, Bytes(100, 'x'));
  const std::string truncated = (folder / "cut.png").string();
  const std::vector<std::uint32_t> pixels(64 * 64, 0xFF336699);
  ASSERT_TRUE(WritePng(truncated, 64, 64, pixels.data(), nullptr));
  const Bytes whole = ReadBytes(truncated);
  // The first half still begins with a valid PNG signature, so the reader has to notice the
  // missing rest.
  WriteBytes(truncated, Bytes(whole.begin(), whole.begin() + whole.size() / 2));
  for (const std::string& path :
       {notPng, truncated, (folder / "missing.png").string()}) {
    unsigned width = 0, height = 0;
    std::vector<std::uint32_t> read;
    // Declared inside the loop so that a message from the previous file cannot satisfy the check.
    std::string error;
    EXPECT_FALSE(ReadPng(path, &width, &height, &read, &error));
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_FALSE(WritePng((folder / "no-such-folder" / "x.png").string(), 64, 64,
                        pixels.data(), &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
