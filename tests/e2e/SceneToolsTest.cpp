// The scene tools on the default data set: every scene of the show reads
// cleanly through scene-info, views through its camera for the whole of its
// step, and draws a picture in scene-view.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ChildProcess.h"
#include "DemoRun.h"
#include "PictureBytes.h"
#include "ScratchFolder.h"

namespace {

namespace fs = std::filesystem;

using test_support::LoadPng;
using test_support::ProgramRun;
using test_support::RunProgram;
using test_support::ScratchFolder;
using test_support::TestPicture;

struct ShowScene {
  const char* file;
  int stepLength;  // the step's last local time
};

// Steps 3 to 19 in order.
constexpr ShowScene kScenes[] = {
    {"meczet.3d", 5040},  {"tuba.3d", 3600},    {"pomnik.3d", 1800},
    {"kolumny.3d", 3200}, {"walec.3d", 1500},   {"wieza.3d", 1500},
    {"spider.3d", 600},   {"hind.3d", 4860},    {"tunel.3d", 400},
    {"ring.3d", 2000},    {"abstr01.3d", 1000}, {"miasto.3d", 4500},
    {"abstr03.3d", 1760}, {"fur.3d", 990},      {"abstr02.3d", 766},
    {"tornado.3d", 4550}, {"furball.3d", 1500},
};

fs::path Tool(const char* name) {
  return fs::path(SHOW_BINARY_DIR) / "tools" / name / name;
}

// The number after `"key": ` in the JSON text; -1 when absent.
long NumberAfter(const std::string& json, const std::string& key) {
  const std::size_t at = json.find("\"" + key + "\": ");
  if (at == std::string::npos) return -1;
  return std::stol(json.substr(at + key.size() + 4));
}

TEST(SceneTools, EveryShowSceneReadsCleanlyAndSpansItsStep) {
  const ScratchFolder work("scene-info");
  for (const ShowScene& scene : kScenes) {
    SCOPED_TRACE(scene.file);
    const ProgramRun run =
        RunProgram(Tool("scene-info"),
                   {"--at", std::to_string(scene.stepLength / 2),
                    DataDirectory() + "/" + scene.file},
                   work.path());
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(run.out.find("\"activeCamera\": null"), std::string::npos);
    EXPECT_NE(run.out.find("\"activeCamera\": \""), std::string::npos);
    EXPECT_GE(NumberAfter(run.out, "lastFrame"), scene.stepLength);
  }
}

TEST(SceneTools, EveryShowSceneDrawsInTheViewer) {
  const ScratchFolder work("scene-view");
  for (const ShowScene& scene : kScenes) {
    SCOPED_TRACE(scene.file);
    const std::string out =
        (work / (std::string(scene.file) + ".png")).string();
    const ProgramRun run =
        RunProgram(Tool("scene-view"),
                   {"--at", std::to_string(scene.stepLength / 3), "--out", out,
                    DataDirectory() + "/" + scene.file},
                   work.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const TestPicture frame = LoadPng(out);
    ASSERT_EQ(frame.width, 800u);
    std::size_t notClearBlue = 0;
    for (std::uint32_t pixel : frame.argb) {
      if ((pixel & 0xFFFFFF) != 0x0000FF) ++notClearBlue;
    }
    EXPECT_GT(notClearBlue, frame.argb.size() / 10);
  }
}

// The tools that need no display link neither the window system nor GL:
// they run where no display libraries are installed.
TEST(SceneTools, ToolsWithoutDisplayLinkNoDisplayLibrary) {
  const ScratchFolder folder("ldd");
  for (const char* name : {"scene-info", "make-data"}) {
    SCOPED_TRACE(name);
    const ProgramRun run =
        RunProgram("/usr/bin/ldd", {Tool(name).string()}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    for (const char* library : {"libSDL2", "libepoxy", "libGL", "libEGL"}) {
      EXPECT_EQ(run.out.find(library), std::string::npos) << library << " in\n"
                                                          << run.out;
    }
  }
}

}  // namespace
