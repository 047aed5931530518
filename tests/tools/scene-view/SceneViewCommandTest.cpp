// The scene-view program as a user runs it: one headless frame of a scene
// written for the test, and its failures, each one line on stderr.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "PictureBytes.h"
#include "ScratchFolder.h"
#include "scenefile/SceneFileWriter.h"

namespace fs = std::filesystem;

namespace {

using test_support::ProgramRun;
using test_support::TestPicture;

constexpr std::uint32_t kBlue = 0xFF0000FF;  // the scene part's clear
constexpr std::uint32_t kFlareRed = 0xFFFF0000;

std::string SceneViewProgram() {
  return std::string(SHOW_BINARY_DIR) + "/tools/scene-view/scene-view";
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
  SceneViewCommand() {
    test_support::WriteSolidTga(scratch_ / "flarka.tga", 256, 256, kFlareRed);
    scenefile::SceneRecord scene;
    scene.flareFrames = {{{.x = 400, .y = 300, .size = 50}},
                         {{.x = 200, .y = 150, .size = 50}}};
    scene.nodes = {{}};
    scenefile::SceneFileWriter writer;
    writer.Scene(scene);
    writer.Save(scene_);
  }
  // The scene viewer run with the arguments in the scratch folder.
  ProgramRun RunSceneView(const std::vector<std::string>& arguments) const {
    return test_support::RunProgram(SceneViewProgram(), arguments,
                                    scratch_.path());
  }

  test_support::ScratchFolder scratch_{"scene-view-command"};
  fs::path scene_ = scratch_ / "flare.3d";
};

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
    const ProgramRun run =
        RunSceneView({"--at", c.at, "--out", out.string(), scene_.string()});
    ASSERT_EQ(run.exitCode, 0) << c.at << ": " << run.err;
    EXPECT_EQ(run.err, "") << c.at;
    EXPECT_EQ(run.out, "") << c.at;
    const TestPicture frame = test_support::LoadPng(out);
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
           Case{{"--out", out, scratch_.path().string()},
                1,
                scratch_.path().string()},
           Case{{"--out", out, notAScene.string()}, 1, notAScene.string()},
           Case{{"--out", "/nonexistent/f.png", scene_.string()},
                1,
                "/nonexistent/f.png"},
       }) {
    const ProgramRun run = RunSceneView(c.arguments);
    const std::string label = test_support::ArgumentLine(c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << label << ": " << run.err;
    EXPECT_EQ(Lines(run.err), 1) << label << ": " << run.err;
    EXPECT_NE(run.err.find(c.mentions), std::string::npos)
        << label << ": " << run.err;
    EXPECT_EQ(run.out, "") << label;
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
