// Running a program of the build as a user would, and collecting what it
// did.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

struct ProgramRun {
  // The exit status, or 128 + the signal that ended the program.
  int exitCode = -1;
  std::string out;
  std::string err;
};

using EnvironmentList = std::vector<std::pair<std::string, std::string>>;

// Runs `program` with the arguments, each passed as one word (no shell), in
// `workingDirectory`, headless and with no sound card (the SDL drivers
// "offscreen" and "dummy", no display named); `environment` is set on top of
// that. Waits for it to end.
ProgramRun RunProgram(const std::filesystem::path& program,
                      const std::vector<std::string>& arguments,
                      const std::filesystem::path& workingDirectory,
                      const EnvironmentList& environment = {});

// The arguments separated by spaces, for messages.
std::string ArgumentLine(const std::vector<std::string>& arguments);

}  // namespace test_support
