// The scene-view program as a user runs it: one headless frame of a scene
// written for the test, and its failures, each one line on stderr.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ShowFixture.h"
#include "platform/d3dx/PngFile.h"
#include "scenefile/SceneFileWriter.h"

namespace fs = std::filesystem;

namespace {

constexpr std::uint32_t kBlue = 0xFF0000FF;  // the scene part's clear
constexpr std::uint32_t kFlareRed = 0xFFFF0000;

struct Outcome {
  int exitCode = -1;
  std::string out;
  std::string errors;
};

std::string Quoted(const std::string& word) { return "'" + word + "'"; }

std::string SceneViewProgram() {
  return std::string(SHOW_BINARY_DIR) + "/tools/scene-view/scene-view";
}

Outcome RunSceneView(const std::vector<std::string>& arguments,
                     const fs::path& scratch) {
  std::string command = Quoted(SceneViewProgram());
  for (const std::string& argument : arguments) {
    command += " " + Quoted(argument);
  }
  const fs::path errorFile = scratch / "stderr.txt";
  command += " 2>" + Quoted(errorFile.string());
  Outcome outcome;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 256> chunk;
  while (std::fgets(chunk.data(), chunk.size(), pipe) != nullptr) {
    outcome.out += chunk.data();
  }
  const int status = pclose(pipe);
  outcome.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ostringstream errors;
  errors << std::ifstream(errorFile).rdbuf();
  outcome.errors = errors.str();
  return outcome;
}

// Whether the process has a handler for SIGINT (the window system installs
// one when it starts), so that an interrupt reaches it as a message.
bool CatchesInterrupts(pid_t process) {
  std::ifstream status("/proc/" + std::to_string(process) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("SigCgt:", 0) == 0) {
      const unsigned long long caught =
          std::stoull(line.substr(7), nullptr, 16);
      return (caught >> (SIGINT - 1)) & 1;
    }
  }
  return false;
}

int Lines(const std::string& text) {
  return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
}

// A folder holding the flare picture (opaque red) and a scene whose flare
// shows one full-size element at the centre at time 0 and one at (200, 150)
// from time 1 on.
class SceneViewCommand : public testing::Test {
 protected:
  SceneViewCommand()
      : scratch_(fs::temp_directory_path() /
                 ("scene-view-command-" + std::to_string(::getpid()))) {
    fs::remove_all(scratch_);
    fs::create_directories(scratch_);
    test_support::WriteSolidTga(scratch_ / "flarka.tga", 256, 256,
                                   kFlareRed);
    scenefile::SceneRecord scene;
    scene.flareFrames = {{{.x = 400, .y = 300, .size = 50}},
                         {{.x = 200, .y = 150, .size = 50}}};
    scene.nodes = {{}};
    scenefile::SceneFileWriter writer;
    writer.Scene(scene);
    writer.Save(scene_);
  }
  ~SceneViewCommand() override { fs::remove_all(scratch_); }

  fs::path scratch_;
  fs::path scene_ = scratch_ / "flare.3d";
};

struct Picture {
  unsigned width = 0, height = 0;
  std::vector<std::uint32_t> argb;
  std::uint32_t at(unsigned x, unsigned y) const { return argb[y * width + x]; }
};

Picture ReadPicture(const fs::path& path) {
  Picture picture;
  std::string error;
  EXPECT_TRUE(ReadPng(path.string(), &picture.width, &picture.height,
                      &picture.argb, &error))
      << error;
  return picture;
}

}  // namespace

TEST_F(SceneViewCommand, WritesTheFrameOfTheGivenTime) {
  struct Case {
    std::string at;
    unsigned flareX, flareY, emptyX, emptyY;
  };
  for (const Case& c :
       {Case{"0", 400, 300, 200, 150}, Case{"1", 200, 150, 400, 300},
        Case{"5000", 200, 150, 400, 300}}) {
    const fs::path out = scratch_ / ("frame-" + c.at + ".png");
    const Outcome outcome = RunSceneView(
        {"--at", c.at, "--out", out.string(), scene_.string()}, scratch_);
    ASSERT_EQ(outcome.exitCode, 0) << c.at << ": " << outcome.errors;
    EXPECT_EQ(outcome.errors, "") << c.at;
    EXPECT_EQ(outcome.out, "") << c.at;
    const Picture frame = ReadPicture(out);
    ASSERT_EQ(frame.width, 800u);
    ASSERT_EQ(frame.height, 600u);
    EXPECT_EQ(frame.at(c.flareX, c.flareY), kFlareRed) << "time " << c.at;
    EXPECT_EQ(frame.at(c.emptyX, c.emptyY), kBlue) << "time " << c.at;
    EXPECT_EQ(frame.at(5, 595), kBlue) << "time " << c.at;
  }
}

TEST_F(SceneViewCommand, ReportsEachFailureInOneLine) {
  const fs::path notAScene = scratch_ / "notes.3d";
  std::ofstream(notAScene) << "not a scene at all";
  const std::string out = (scratch_ / "never.png").string();
  struct Case {
    std::vector<std::string> arguments;
    int exitCode;
    std::string mentions;
  };
  for (const Case& c : {
           Case{{}, 2, "no scene file"},
           Case{{"--at"}, 2, "--at"},
           Case{{"--at", "-3", scene_.string()}, 2, "-3"},
           Case{{"--at", "1.5", scene_.string()}, 2, "1.5"},
           Case{{"--at", "99999999999", scene_.string()}, 2, "99999999999"},
           Case{{"--zoom", scene_.string()}, 2, "--zoom"},
           Case{{scene_.string(), scene_.string()}, 2, "one scene file"},
           Case{{"--out", out, "/nonexistent/x.3d"}, 1, "/nonexistent/x.3d"},
           Case{{"--out", out, scratch_.string()}, 1, scratch_.string()},
           Case{{"--out", out, notAScene.string()}, 1, notAScene.string()},
           Case{{"--out", "/nonexistent/f.png", scene_.string()},
                1,
                "/nonexistent/f.png"},
       }) {
    const Outcome outcome = RunSceneView(c.arguments, scratch_);
    std::string label;
    for (const std::string& argument : c.arguments) label += argument + " ";
    EXPECT_EQ(outcome.exitCode, c.exitCode) << label << ": " << outcome.errors;
    EXPECT_EQ(Lines(outcome.errors), 1) << label << ": " << outcome.errors;
    EXPECT_NE(outcome.errors.find(c.mentions), std::string::npos)
        << label << ": " << outcome.errors;
    EXPECT_EQ(outcome.out, "") << label;
  }
  EXPECT_FALSE(fs::exists(out));
}

// Playing goes on until the window closes; an interrupt from the terminal
// closes it, and the viewer ends normally.
TEST_F(SceneViewCommand, PlaysUntilTheWindowCloses) {
  const std::string program = SceneViewProgram();
  const std::string scene = scene_.string();
  char* arguments[] = {const_cast<char*>(program.c_str()),
                       const_cast<char*>("--headless"),
                       const_cast<char*>(scene.c_str()), nullptr};
  pid_t viewer = 0;
  ASSERT_EQ(posix_spawn(&viewer, program.c_str(), nullptr, nullptr, arguments,
                        environ),
            0);
  int status = 0;
  for (int wait = 0; wait < 600 && !CatchesInterrupts(viewer); ++wait) {
    ::usleep(50'000);
  }
  ::usleep(500'000);  // a few frames
  const bool playing = ::waitpid(viewer, &status, WNOHANG) == 0;
  EXPECT_TRUE(playing) << "ended before it was closed";
  if (playing) {
    ::kill(viewer, SIGINT);
    ASSERT_EQ(::waitpid(viewer, &status, 0), viewer);
  }
  ASSERT_TRUE(WIFEXITED(status)) << "ended by the signal itself";
  EXPECT_EQ(WEXITSTATUS(status), 0);
}
