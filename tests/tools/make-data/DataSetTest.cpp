// The generated data set as the show reads it: picture sizes, exact fade
// colours, Targa headers, and the music's length and format counted from
// its MP3 frame headers.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ScratchFolder.h"
#include "tools/make-data/JpegDecoding.h"

namespace make_data {
namespace {

using Bytes = std::vector<std::uint8_t>;

class DataSet : public ::testing::Test {
 protected:
  void SetUp() override { folder_ = SHOW_DATA_DIR; }

  Bytes Read(const std::string& name) const {
    return test_support::ReadBytes(folder_ + "/" + name);
  }

  std::string folder_;
};

// Little-endian: bytes 00 01 give 0 | 1 << 8 = 256. Nothing checks the range here, so callers must
// first make sure that at + 1 is inside the data.
int U16(const Bytes& b, std::size_t at) { return b[at] | b[at + 1] << 8; }

TEST_F(DataSet, PicturesHaveTheirSizes) {
  struct Expected {
    const char* name;
    int width;
    int height;
  };
  for (const Expected& e : {Expected{"loading.jpg", 800, 600},
                            {"loadscreen.jpg", 800, 600},
                            {"back002.jpg", 800, 600},
                            {"the_end.jpg", 800, 600},
                            {"metaback.jpg", 800, 600},
                            {"niebo.jpg", 512, 512}}) {
    const auto picture = test_support::DecodeJpeg(Read(e.name));
    // This has to be a fatal assertion, because the lines below dereference the optional.
    ASSERT_TRUE(picture.has_value()) << e.name;
    EXPECT_EQ(picture->width, e.width) << e.name;
    EXPECT_EQ(picture->height, e.height) << e.name;
    // The count is that of the stored file, not of the decoded pixels, which are RGB in any case.
    // A greyscale JPEG would decode but fail here.
    EXPECT_EQ(picture->components, 3) << e.name;
  }
}

TEST_F(DataSet, FadePicturesArePureWhiteAndBlack) {
  for (const auto& [name, value] :
       {std::pair{"white.jpg", 255}, {"black.jpg", 0}}) {
    const auto picture = test_support::DecodeJpeg(Read(name));
    ASSERT_TRUE(picture.has_value()) << name;
    EXPECT_EQ(picture->width, 800);
    EXPECT_EQ(picture->height, 600);
    // Compares each channel of each pixel without tolerance, so a single value of 254 in the white
    // picture fails.
    EXPECT_TRUE(std::all_of(picture->pixels.begin(), picture->pixels.end(),
                            [&](std::uint8_t v) { return v == value; }))
        << name;
  }
}

TEST_F(DataSet, TargaPicturesAreUncompressed32BitBottomUp) {
  for (const char* name :
       {"prenk.tga", "dosvel.tga", "murt.tga", "kalvo.tga", "blobl.tga"}) {
    const Bytes tga = Read(name);
    // Guards the fixed header offsets read below, the last of which is byte 17.
    ASSERT_GE(tga.size(), 18u) << name;
    EXPECT_EQ(tga[2], 2) << name;
    EXPECT_EQ(tga[16], 32) << name;
    // The low four bits give 8 alpha bits per pixel. The origin bits above them must be zero,
    // which means rows start at the bottom left.
    EXPECT_EQ(tga[17], 8) << name;
    const int width = U16(tga, 12);
    const int height = U16(tga, 14);
    // Leaves no room for an image ID, a colour map or a footer: a 256 by 256 picture must have
    // exactly 18 + 4 * 65536 = 262162 bytes.
    EXPECT_EQ(tga.size(), 18u + 4u * width * height) << name;
    if (std::string(name) == "blobl.tga") {
      EXPECT_EQ(height, 512);
      EXPECT_GE(width, 96);
      EXPECT_LE(width, 128);
    } else {
      EXPECT_EQ(width, 256) << name;
      EXPECT_EQ(height, 256) << name;
    }
  }
}

// Walks MPEG-1 Layer III frame headers from the start of the file; every
// byte must belong to a 160 kbit/s, 44.1 kHz stereo frame.
TEST_F(DataSet, MusicLastsThePieceInConstantBitRateFrames) {
  const Bytes mp3 = Read("demo.mp3");
  ASSERT_FALSE(mp3.empty());
  std::size_t at = 0;
  long frames = 0;
  // A header needs four readable bytes. Fewer left over at the end stop the loop and are caught by
  // the comparison of at with the file size.
  while (at + 4 <= mp3.size()) {
    ASSERT_EQ(mp3[at], 0xFF) << "frame " << frames;
    // The mask drops the lowest bit, which only tells whether a checksum follows, so both 0xFA and
    // 0xFB are accepted.
    ASSERT_EQ(mp3[at + 1] & 0xFE, 0xFA) << "not MPEG-1 Layer III";
    ASSERT_EQ(mp3[at + 2] >> 4, 0xA) << "not 160 kbit/s";
    ASSERT_EQ((mp3[at + 2] >> 2) & 3, 0) << "not 44.1 kHz";
    ASSERT_NE(mp3[at + 3] >> 6, 3) << "mono";
    const int padding = (mp3[at + 2] >> 1) & 1;
    // The integer division gives 522 from 522.45, so a frame has 522 bytes, or 523 with padding.
    // Ignoring the padding bit would put the next header check one byte off.
    at += 144 * 160000 / 44100 + padding;
    ++frames;
  }
  // A last frame that is cut short makes at overshoot the size, so this also detects truncation.
  EXPECT_EQ(at, mp3.size());
  // Each frame holds 1152 samples per channel. 380 seconds is about 14547 frames, and the
  // tolerance allows roughly three more or fewer.
  EXPECT_NEAR(frames * 1152.0 / 44100.0, 380.0, 0.1);
}

}  // namespace
}  // namespace make_data
