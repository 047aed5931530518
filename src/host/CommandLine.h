// The demo's options. With none it behaves as the classic show: it asks
// "Fullscreen?" and plays from the data folder in the working directory (or,
// when there is none, the one installed with the program: see DataFolder).
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/win/PlatformSettings.h"

struct CommandLine {
  enum class Screen { Ask, Windowed, FullScreen };

  Screen screen = Screen::Ask;
  bool headless = false;
  bool vsync = true;
  bool help = false;
  bool version = false;
  std::optional<std::string> dataDirectory;  // none: DataFolder chooses
  std::optional<unsigned> fps;
  std::set<unsigned> frames;  // show clocks to write as pictures
  std::string outDirectory;
  std::optional<unsigned> until;
  // Capture: a video file (or, for an existing folder or a name ending in
  // "/", numbered PNG frames) of the show clocks from..to (hundredths).
  std::string capture;
  std::optional<unsigned> from;
  std::optional<unsigned> to;
  // Playing: the show clock to begin at, again from the top at the end
  // instead of quitting, and the music's volume (percent) and muting.
  std::optional<unsigned> start;
  bool loop = false;
  std::optional<unsigned> volume;
  bool mute = false;
  // Drawing: the frame's size in pixels (the 4:3 picture centred in it;
  // none: the output's own; 800 x 600 unless given when frames are written
  // by --frames or --capture), multisampling (2, 4 or 8 samples; 0: none), and
  // saying on stderr what was chosen.
  std::optional<platform::FrameSize> size;
  unsigned msaa = 0;
  bool verbose = false;

  // The options, or a message saying what is wrong with them.
  struct Result;
  static Result Parse(const std::vector<std::string>& arguments);

  static constexpr unsigned kDefaultCaptureFps = 60;
};

struct CommandLine::Result {
  CommandLine options;
  std::string error;  // empty when the arguments were understood
};

// Whether a capture to OUT writes numbered pictures into a folder (an
// existing one, or a name ending in "/") rather than a video file.
bool NamesPictureFolder(const std::string& out);

// The text --help prints after its "Usage: PROGRAM [options]" line.
const char* UsageText();
