// The demo's options.
#include "host/CommandLine.h"

#include <gtest/gtest.h>

#include <optional>

namespace {
CommandLine::Result Parse(std::vector<std::string> arguments) {
  return CommandLine::Parse(arguments);
}
}  // namespace

TEST(CommandLine, NoOptionsBehaveAsTheClassicShow) {
  const auto result = Parse({});
  // An empty error is how Parse reports success. It is asserted, so the options are looked at only
  // after a parse that worked.
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.options.screen, CommandLine::Screen::Ask);
  EXPECT_FALSE(result.options.dataDirectory);
  // Unset rather than a default number: the rate of 60 comes in with `--capture`, as
  // CaptureSectionInShowClock checks.
  EXPECT_FALSE(result.options.fps);
  EXPECT_TRUE(result.options.frames.empty());
}

TEST(CommandLine, CaptureOptions) {
  const auto result =
      Parse({"--fps", "100", "--frames", "0,1501,2000-2002", "--out", "shots",
             "--until", "2002", "--fullscreen", "--data", "/d"});
  ASSERT_EQ(result.error, "");
  const CommandLine& options = result.options;
  EXPECT_EQ(options.fps, 100u);
  // A range includes both its ends, so 2000-2002 adds three frames, and single numbers and ranges
  // mix in one list.
  EXPECT_EQ(options.frames, (std::set<unsigned>{0, 1501, 2000, 2001, 2002}));
  EXPECT_EQ(options.outDirectory, "shots");
  EXPECT_EQ(options.until, 2002u);
  EXPECT_EQ(options.screen, CommandLine::Screen::FullScreen);
  EXPECT_EQ(options.dataDirectory, "/d");
}

TEST(CommandLine, RejectsWhatItCannotUse) {
  // Each row should fail for one reason only. The bad frame lists therefore come with `--out`,
  // while `5` is a good list refused for want of it. The sizes 8193x8192 (67117056 pixels) and
  // 16384x4097 (67125248) lie just over the limit of 67108864 with both sides allowed, so checking
  // the sides alone would let them through.
  const std::vector<std::vector<std::string>> bad = {
      {"--fps", "0"},
      {"--fps", "ten"},
      {"--fps"},
      {"--frames", "5"},
      {"--frames", "9-3", "--out", "x"},
      {"--frames", "", "--out", "x"},
      {"--until", "-4"},
      {"--bogus"},
      {"--frames", "1,,2", "--out", "x"},
      {"--size", "1600"},
      {"--size", "1600x"},
      {"--size", "15x600"},
      {"--size", "800x16385"},
      {"--size", "-800x600"},
      // More pixels than a frame may have, though each side fits.
      {"--size", "10000x10000"},
      {"--size", "8193x8192"},
      {"--size", "16384x4097"},
      {"--msaa", "3"},
      {"--msaa", "16"},
      {"--msaa"},
      // A video of odd size: H.264's colour is at half resolution.
      {"--capture", "a.mp4", "--size", "801x600"},
  };
  for (const auto& arguments : bad) {
    // Only the presence of an error is checked, not its wording; the printed arguments tell which
    // row was accepted.
    EXPECT_NE(Parse(arguments).error, "") << testing::PrintToString(arguments);
  }
}

TEST(CommandLine, FrameSizeAndSamples) {
  const auto plain = Parse({});
  EXPECT_FALSE(plain.options.size);
  EXPECT_EQ(plain.options.msaa, 0u);
  const auto result =
      Parse({"--size", "1920x1080", "--msaa", "4", "--verbose"});
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.options.size, (platform::FrameSize{1920, 1080}));
  EXPECT_EQ(result.options.msaa, 4u);
  EXPECT_TRUE(result.options.verbose);
  // Pictures may have any size.
  EXPECT_EQ(Parse({"--capture", "frames/", "--size", "801x601"}).error, "");
}

// The largest frames are accepted; one pixel more is refused up front, by a
// message that names the limit.
TEST(CommandLine, FrameSizeLimit) {
  // All three come to exactly 67108864 pixels, so the limit itself is allowed, and 16384 is
  // allowed as either side.
  for (const char* largest : {"8192x8192", "16384x4096", "4096x16384"}) {
    EXPECT_EQ(Parse({"--size", largest}).error, "") << largest;
  }
  // That is 100000000 pixels. The message must name both the option and the limit, so the user can
  // see what to change.
  const std::string error = Parse({"--size", "10000x10000"}).error;
  EXPECT_NE(error.find("--size"), std::string::npos) << error;
  EXPECT_NE(error.find("67108864 pixels"), std::string::npos) << error;
}

TEST(CommandLine, CaptureSectionInShowClock) {
  struct Case {
    std::vector<std::string> arguments;
    // The times are in hundredths of a second and stay empty when the option is not given, which
    // keeps "from the start" apart from an explicit 0.
    std::optional<unsigned> from, to, fps;
  };
  // Seconds become ticks of a hundredth: 12.5 gives 1250, 20.25 gives 2025 and 0.05 gives 5. A
  // `--to` of 380 gives 38000, the latest end accepted. Without `--fps` a capture runs at 60.
  const std::vector<Case> cases = {
      {{"--capture", "show.mp4"}, std::nullopt, std::nullopt, 60},
      {{"--capture", "s.mp4", "--from", "12.5", "--to", "20.25"},
       1250,
       2025,
       60},
      {{"--capture", "s/", "--fps", "25", "--from", "0.05", "--to", "380"},
       5,
       38000,
       25},
  };
  for (const Case& c : cases) {
    const auto result = Parse(c.arguments);
    ASSERT_EQ(result.error, "") << c.arguments[1];
    EXPECT_EQ(result.options.capture, c.arguments[1]);
    EXPECT_EQ(result.options.from, c.from);
    EXPECT_EQ(result.options.to, c.to);
    EXPECT_EQ(result.options.fps, c.fps);
  }
}

TEST(CommandLine, RejectsCaptureCombinationsThatCannotWork) {
  // The rows cover a section without a capture, an empty section (5 to 5), an end one tick too
  // late (380.01 is 38001), times finer than a hundredth or badly written, and options that do not
  // go with `--capture`. A new option that clashes with capturing belongs here too.
  const std::vector<std::vector<std::string>> bad = {
      {"--from", "3"},
      {"--to", "3"},
      {"--capture", "a.mp4", "--from", "5", "--to", "5"},
      {"--capture", "a.mp4", "--to", "380.01"},
      {"--capture", "a.mp4", "--from", "1.234"},
      {"--capture", "a.mp4", "--from", "1."},
      {"--capture", "a.mp4", "--from", "-1"},
      {"--capture", "a.mp4", "--until", "100"},
      {"--capture", "a.mp4", "--frames", "1", "--out", "x"},
      {"--capture", "a.mp4", "--windowed"},
      {"--capture", ""},
  };
  for (const auto& arguments : bad) {
    const auto result = Parse(arguments);
    EXPECT_NE(result.error, "") << testing::PrintToString(arguments);
  }
}
