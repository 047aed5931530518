// The demo's options.
#include "host/CommandLine.h"

#include <gtest/gtest.h>

namespace {
CommandLine::Result Parse(std::vector<std::string> arguments) {
  return CommandLine::Parse(arguments);
}
}  // namespace

TEST(CommandLine, NoOptionsBehaveAsTheClassicShow) {
  const auto result = Parse({});
  ASSERT_EQ(result.error, "");
  EXPECT_EQ(result.options.screen, CommandLine::Screen::Ask);
  EXPECT_EQ(result.options.dataDirectory, "data");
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
  EXPECT_EQ(options.frames, (std::set<unsigned>{0, 1501, 2000, 2001, 2002}));
  EXPECT_EQ(options.outDirectory, "shots");
  EXPECT_EQ(options.until, 2002u);
  EXPECT_EQ(options.screen, CommandLine::Screen::FullScreen);
  EXPECT_EQ(options.dataDirectory, "/d");
}

TEST(CommandLine, RejectsWhatItCannotUse) {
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
  };
  for (const auto& arguments : bad) {
    EXPECT_NE(Parse(arguments).error, "") << arguments.front();
  }
}
