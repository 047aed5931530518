// Runs the demo program as a user would and collects what it did.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

struct DemoRun {
  int exitCode = -1;
  std::string out;
  std::string err;
};

using EnvironmentList = std::vector<std::pair<std::string, std::string>>;

// Runs build/<preset>/demo with the arguments (each passed as one word) in
// `workingDirectory`, headless, with no sound card; `environment` is set on
// top of that.
DemoRun RunDemo(const std::vector<std::string>& arguments,
                const std::string& workingDirectory,
                const EnvironmentList& environment = {});

// The same for any program of the build.
DemoRun RunProgram(const std::filesystem::path& program,
                   const std::vector<std::string>& arguments,
                   const std::string& workingDirectory,
                   const EnvironmentList& environment = {});

// The generated data folder and a fresh empty folder for a test's output.
std::string DataDirectory();
std::string FreshDirectory(const std::string& name);

struct Picture {
  unsigned width = 0, height = 0;
  std::vector<std::uint32_t> argb;
  std::uint32_t at(unsigned x, unsigned y) const { return argb[y * width + x]; }
};
Picture LoadPng(const std::string& path);
