// The player's options: where the show begins, looping, volume and muting.
#include <gtest/gtest.h>

#include <string>

#include "host/CommandLine.h"

TEST(PlayerOptions, AreReadAndListed) {
  const auto result = CommandLine::Parse(
      {"--start", "204.5", "--loop", "--volume", "35", "--mute"});
  ASSERT_EQ(result.error, "");
  // Seconds are kept as hundredths, so 204.5 becomes 20450.
  EXPECT_EQ(result.options.start, 20450u);
  EXPECT_TRUE(result.options.loop);
  EXPECT_EQ(result.options.volume, 35u);
  EXPECT_TRUE(result.options.mute);
  const CommandLine none = CommandLine::Parse({}).options;
  EXPECT_FALSE(none.start || none.loop || none.volume || none.mute);
  const std::string usage = UsageText();
  // Searching for the letter after the option as well checks that the usage text shows which
  // options take a value.
  for (const char* option : {"--start S", "--loop", "--volume P", "--mute"}) {
    EXPECT_NE(usage.find(option), std::string::npos) << option;
  }
}

TEST(PlayerOptions, RejectsWhatCannotBePlayed) {
  // A start of 380 is refused although `--to` accepts it, because nothing is left to play from the
  // end. Volume stops at 100, so 101 is the first value too high. The last four rows use values
  // that are fine by themselves; `--capture` is what rules them out.
  const std::vector<std::vector<std::string>> bad = {
      {"--start", "380"},
      {"--start", "ten"},
      {"--start"},
      {"--volume", "101"},
      {"--volume", "-1"},
      {"--capture", "a.mp4", "--start", "3"},
      {"--capture", "a.mp4", "--loop"},
      {"--capture", "a.mp4", "--volume", "50"},
      {"--capture", "a.mp4", "--mute"},
  };
  for (const auto& arguments : bad) {
    EXPECT_NE(CommandLine::Parse(arguments).error, "")
        << testing::PrintToString(arguments);
  }
}
