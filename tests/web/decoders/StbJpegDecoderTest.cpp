// The web build's JPEG decoder (stb_image behind a walk of the file's
// structure) refuses what libjpeg refuses, in the same order: faults before
// the first scan, then the caller's check of the header, then faults in the
// scans (cut short, more scans than the limit), then damaged data. Grey and
// progressive files, which the web build's test encoder cannot make, are
// built here marker by marker.
#include <gtest/gtest.h>

#include <string>

#include "PictureBytes.h"
#include "platform/d3dx/JpegDecoder.h"

namespace {

using test_support::Bytes;

Bytes Marker(std::uint8_t code, const Bytes& body) {
  Bytes bytes = {0xFF, code, static_cast<std::uint8_t>((body.size() + 2) >> 8),
                 static_cast<std::uint8_t>(body.size() + 2)};
  bytes.insert(bytes.end(), body.begin(), body.end());
  return bytes;
}

// SOI, a frame header of `channels` components, `scans` scans of two bytes
// of coded data each, and EOI unless `cut`.
Bytes Skeleton(std::uint8_t frame, int channels, int scans, bool cut = false) {
  Bytes bytes = {0xFF, 0xD8};
  Bytes header = {8, 0, 16, 0, 16, static_cast<std::uint8_t>(channels)};
  for (int c = 1; c <= channels; ++c) {
    header.insert(header.end(), {static_cast<std::uint8_t>(c), 0x11, 0});
  }
  const Bytes frameHeader = Marker(frame, header);
  bytes.insert(bytes.end(), frameHeader.begin(), frameHeader.end());
  for (int scan = 0; scan < scans; ++scan) {
    const Bytes scanHeader = Marker(0xDA, {1, 1, 0, 0, 63, 0});
    bytes.insert(bytes.end(), scanHeader.begin(), scanHeader.end());
    bytes.insert(bytes.end(), {0x12, 0xFF, 0x00});  // a stuffed zero
  }
  if (!cut) bytes.insert(bytes.end(), {0xFF, 0xD9});
  return bytes;
}

struct Outcome {
  std::string error;
  int checks = 0;
  int channels = 0;
};

Outcome Decode(const Bytes& bytes, std::string refusal = {}) {
  Outcome outcome;
  d3dx::JpegPixels pixels;
  outcome.error = d3dx::DecodeJpegPixels(
      bytes.data(), bytes.size(),
      [&](const d3dx::JpegHeader& header) {
        ++outcome.checks;
        outcome.channels = header.channels;
        return refusal;
      },
      pixels);
  if (!outcome.error.empty()) EXPECT_TRUE(pixels.pixels.empty());
  return outcome;
}

TEST(StbJpegDecoder, DecodesAFileTheEncoderMade) {
  const test_support::TestPicture red{8, 8, std::vector(64, 0xFFFF0000u)};
  d3dx::JpegPixels pixels;
  const Bytes jpeg = test_support::EncodeJpeg(red);
  ASSERT_EQ(d3dx::DecodeJpegPixels(
                jpeg.data(), jpeg.size(),
                [](const auto&) { return std::string(); }, pixels),
            "");
  ASSERT_EQ(pixels.pixels.size(), 64u);
  for (std::uint32_t pixel : pixels.pixels) {
    EXPECT_EQ(pixel >> 24, 0xFFu);
    EXPECT_GT(pixel >> 16 & 0xFF, 0xF0u);
    EXPECT_LT(pixel & 0xFFFF, 0x1010u);
  }
}

TEST(StbJpegDecoder, RefusesInLibjpegsOrderAndWords) {
  const Bytes baseline = test_support::EncodeJpeg(
      test_support::Painted(64, 64, [](unsigned x, unsigned y) {
        return 0xFF000000u | (x * 2654435761u ^ y * 40503u);
      }));
  const Bytes cutInScan(baseline.begin(),
                        baseline.begin() + baseline.size() / 2);
  const Bytes cutInHeader(baseline.begin(), baseline.begin() + 40);
  const struct {
    const char* what;
    Bytes bytes;
    std::string refusal;  // the check's answer
    std::string error;    // a part of the error
    int checks;
  } cases[] = {
      {"not a JPEG file", {'B', 'M', 1, 2}, "", "Not a JPEG file", 0},
      {"nothing", {}, "", "Not a JPEG file", 0},
      {"cut in the header", cutInHeader, "", "Premature end", 0},
      {"cut in a scan", cutInScan, "", "Premature end", 1},
      {"cut in a scan, refused by the check", cutInScan, "too large",
       "too large", 1},
      {"no end marker", Skeleton(0xC0, 3, 1, true), "", "Premature end", 1},
      {"more scans than the limit", Skeleton(0xC2, 3, d3dx::kMaxJpegScans + 1),
       "", "more than 500 scans", 1},
      {"as many scans as the limit", Skeleton(0xC2, 3, d3dx::kMaxJpegScans), "",
       "damaged JPEG file", 1},
      {"grey, refused by the check", Skeleton(0xC0, 1, 1), "grey", "grey", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Outcome outcome = Decode(c.bytes, c.refusal);
    EXPECT_NE(outcome.error.find(c.error), std::string::npos) << outcome.error;
    EXPECT_EQ(outcome.checks, c.checks);
  }
  EXPECT_EQ(Decode(Skeleton(0xC0, 1, 1), "grey").channels, 1);
}

}  // namespace
