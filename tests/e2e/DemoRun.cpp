// Running the demo program, and the build's other programs, from tests.
#include "DemoRun.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/d3dx/PngFile.h"

namespace fs = std::filesystem;

namespace {

// A file that cannot be opened gives an empty string, as when the child failed before creating it.
std::string Slurp(const fs::path& path) {
  std::ifstream stream(path, std::ios::binary);
  std::stringstream text;
  text << stream.rdbuf();
  return text.str();
}

}  // namespace

std::string DataDirectory() { return SHOW_DATA_DIR; }

// The process id keeps test programs running at once apart; a second call with the same name
// empties the first one's folder.
std::string FreshDirectory(const std::string& name) {
  const fs::path path = fs::temp_directory_path() /
                        ("show-e2e-" + std::to_string(getpid()) + "-" + name);
  fs::remove_all(path);
  fs::create_directories(path);
  return path.string();
}

DemoRun RunDemo(const std::vector<std::string>& arguments,
                const std::string& workingDirectory,
                const EnvironmentList& environment) {
  return RunProgram(fs::path(SHOW_BINARY_DIR) / "demo", arguments,
                    workingDirectory, environment);
}

DemoRun RunProgram(const std::filesystem::path& program,
                   const std::vector<std::string>& arguments,
                   const std::string& workingDirectory,
                   const EnvironmentList& environment) {
  // workingDirectory must be absolute: the child opens these paths after its chdir, while the
  // parent reads them from its own folder.
  const fs::path out = fs::path(workingDirectory) / "stdout.txt";
  const fs::path err = fs::path(workingDirectory) / "stderr.txt";
  DemoRun run;
  const pid_t child = fork();
  if (child == 0) {
    // _exit ends the forked copy without running the tests' exit handlers or flushing their
    // buffered output a second time.
    if (chdir(workingDirectory.c_str()) != 0) _exit(126);
    if (!freopen(out.c_str(), "w", stdout) ||
        !freopen(err.c_str(), "w", stderr)) {
      _exit(126);
    }
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // Comes after the headless defaults, so a test's own SDL_VIDEODRIVER or DISPLAY wins.
    for (const auto& [name, value] : environment) {
      setenv(name.c_str(), value.c_str(), 1);
    }
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const auto& argument : arguments) {
      argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    _exit(127);
  }
  int status = 0;
  waitpid(child, &status, 0);
  // A child killed by signal 11 reports 128 + 11 = 139; the branch above gives 126 for a failed
  // set-up and 127 for a failed execv.
  run.exitCode =
      WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  run.out = Slurp(out);
  run.err = Slurp(err);
  return run;
}

Picture LoadPng(const std::string& path) {
  Picture picture;
  std::string error;
  // Not fatal: a failed read is recorded and the caller still gets a picture, so its size needs
  // checking before its pixels.
  EXPECT_TRUE(
      ReadPng(path, &picture.width, &picture.height, &picture.argb, &error))
      << path << ": " << error;
  return picture;
}
