// Runs the demo program as a user would, on the generated data.
#pragma once

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ChildProcess.h"

// What the demo prints on stdout as it starts, in every run that gets as far
// as the show.
inline constexpr char kShowOutput[] =
    "- Direct 3D init..ok\n- Font init\nok\n- load screen init- bass "
    "init...ok\n";

// The picture `--frames LIST --out DIRECTORY` writes for a show clock.
inline std::string FramePath(const std::string& directory, unsigned clock) {
  char name[32];
  std::snprintf(name, sizeof name, "/%06u.png", clock);
  return directory + name;
}

// A show clock as the seconds "--start" takes ("93.05").
inline std::string StartSeconds(unsigned clock) {
  char text[16];
  std::snprintf(text, sizeof text, "%u.%02u", clock / 100, clock % 100);
  return text;
}

// The generated data folder.
inline std::string DataDirectory() { return SHOW_DATA_DIR; }

// Runs build/<preset>/demo with the arguments in `workingDirectory`, as
// test_support::RunProgram runs any program.
inline test_support::ProgramRun RunDemo(
    const std::vector<std::string>& arguments,
    const std::filesystem::path& workingDirectory,
    const test_support::EnvironmentList& environment = {}) {
  return test_support::RunProgram(
      std::filesystem::path(SHOW_BINARY_DIR) / "demo", arguments,
      workingDirectory, environment);
}
