// How ffmpeg is asked to write a capture.
#include "host/VideoFileSink.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// The value after `option` in the arguments, or "" when it is not there.
std::string ValueOf(const std::vector<std::string>& arguments,
                    const std::string& option) {
  const auto at = std::find(arguments.begin(), arguments.end(), option);
  return at == arguments.end() || at + 1 == arguments.end() ? "" : *(at + 1);
}

}  // namespace

TEST(VideoFileSink, NamesReachFfmpegAsPlainFiles) {
  // Names that ffmpeg would otherwise take for an option or a protocol.
  for (const char* name : {"-y.mp4", "pipe:1", "http://host/x.mp4"}) {
    const std::string path = VideoFileSink::FfmpegPath(name);
    EXPECT_EQ(path.rfind("file:/", 0), 0u) << path;
    EXPECT_EQ(std::filesystem::path(path.substr(5)).filename(),
              std::filesystem::path(name).filename())
        << path;
  }
}

TEST(VideoFileSink, ArgumentsDescribeTheFramesAndCutTheMusic) {
  const CapturePlan plan{60, 1000, 1500};
  const auto arguments = VideoFileSink::EncoderArguments(
      "file:/out/x.mp4", plan, std::string("file:/data/demo.mp3"));
  EXPECT_EQ(arguments.front(), "ffmpeg");
  EXPECT_EQ(arguments.back(), "file:/out/x.mp4");
  EXPECT_EQ(ValueOf(arguments, "-pix_fmt"), "bgr0");  // first: the input's
  EXPECT_EQ(ValueOf(arguments, "-video_size"), "800x600");
  EXPECT_EQ(ValueOf(arguments, "-framerate"), "60");
  EXPECT_EQ(ValueOf(arguments, "-ss"), "10.000000");
  EXPECT_EQ(ValueOf(arguments, "-t"), "5.000000");
  EXPECT_EQ(ValueOf(arguments, "-c:v"), "libx264");
  EXPECT_EQ(ValueOf(arguments, "-c:a"), "aac");
  // The cut applies to the music input: it comes before its -i.
  const auto music =
      std::find(arguments.begin(), arguments.end(), "file:/data/demo.mp3");
  ASSERT_NE(music, arguments.end());
  EXPECT_EQ(*(music - 1), "-i");
  EXPECT_LT(std::find(arguments.begin(), arguments.end(), "-ss"), music);

  const auto silent = VideoFileSink::EncoderArguments("file:/o.mp4", plan, {});
  EXPECT_EQ(ValueOf(silent, "-c:a"), "");
  EXPECT_EQ(ValueOf(silent, "-ss"), "");
}
