// The demo's options. With none it behaves as the classic show: it asks
// "Fullscreen?" and plays from the data folder in the working directory.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

struct CommandLine {
  enum class Screen { Ask, Windowed, FullScreen };

  Screen screen = Screen::Ask;
  bool headless = false;
  bool vsync = true;
  bool help = false;
  std::string dataDirectory = "data";
  std::optional<unsigned> fps;
  std::set<unsigned> frames;  // show clocks to write as pictures
  std::string outDirectory;
  std::optional<unsigned> until;

  // The options, or a message saying what is wrong with them.
  struct Result;
  static Result Parse(const std::vector<std::string>& arguments);
};

struct CommandLine::Result {
  CommandLine options;
  std::string error;  // empty when the arguments were understood
};

// The text --help prints.
const char* UsageText();
