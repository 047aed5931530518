// The scene viewer's command line:
//   scene-view [--windowed | --fullscreen] [--headless] [--at T]
//              [--out FILE.png] FILE.3d
#pragma once

#include <optional>
#include <string>
#include <vector>

struct ViewerOptions {
  std::string sceneFile;
  int at = 0;           // scene time to start at, or of the frame to write
  std::string outFile;  // empty: play in a window
  bool headless = false;
  bool fullscreen = false;
  bool help = false;

  // Writing a frame needs no display.
  bool offscreen() const { return headless || !outFile.empty(); }

  // The options, or a message saying what is wrong with them.
  struct Result;
  static Result Parse(const std::vector<std::string>& arguments);
};

struct ViewerOptions::Result {
  ViewerOptions options;
  std::string error;  // empty when the arguments were understood
};

// The text --help prints.
const char* ViewerUsage();
