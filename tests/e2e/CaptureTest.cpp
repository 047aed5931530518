// Capturing the show to a video file and to PNG frames, end to end.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "DemoRun.h"
#include "PictureBytes.h"
#include "ScratchFolder.h"

namespace fs = std::filesystem;

namespace {

using test_support::LoadPng;
using test_support::ProgramRun;
using test_support::ScratchFolder;
using test_support::TestPicture;

// ffprobe's `entries` of each stream of `file`, a line each ("video,5.0").
std::vector<std::string> ProbeStreams(const std::string& file,
                                      const std::string& entries) {
  // The shell gets the path in single quotes, which keeps spaces in it; the path must hold no
  // single quote itself.
  const std::string command =
      "ffprobe -v error -show_entries stream=" + entries + " -of csv=p=0 '" +
      file + "'";
  std::vector<std::string> lines;
  std::FILE* probe = popen(command.c_str(), "r");
  if (!probe) return lines;
  char line[256];
  while (std::fgets(line, sizeof line, probe)) {
    lines.emplace_back(line, std::strcspn(line, "\n"));
  }
  pclose(probe);
  return lines;
}

// Stream type ("video", "audio") to its duration in seconds.
std::map<std::string, double> StreamDurations(const std::string& file) {
  std::map<std::string, double> durations;
  for (const std::string& line : ProbeStreams(file, "codec_type,duration")) {
    char type[32];
    double seconds = 0;
    // The scan set stops at the comma, and 31 letters leave room for the terminator. A duration
    // that is no number, as in "audio,N/A", converts one field instead of two and the stream stays
    // out of the map; a second stream of one type overwrites the first.
    if (std::sscanf(line.c_str(), "%31[a-z],%lf", type, &seconds) == 2) {
      durations[type] = seconds;
    }
  }
  return durations;
}

std::vector<std::string> FilesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // Directory iteration has no defined order; sorting lets callers compare with a fixed list.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(Capture, FiveSecondsToVideoWithMusicOfTheSameLength) {
  const ScratchFolder work("capture-video");
  const std::string out = (work / "videos").string();
  fs::create_directories(out);
  // Five seconds at 12 fps make the 60 frames that the progress line must count.
  const ProgramRun run =
      RunDemo({"--data", DataDirectory(), "--capture", out + "/show.mp4",
               "--fps", "12", "--to", "5"},
              work.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, kShowOutput);
  EXPECT_NE(run.err.find("capture: 100% 60/60 frames"), std::string::npos)
      << run.err;
  EXPECT_EQ(FilesIn(out), std::vector<std::string>{"show.mp4"});
  const auto durations = StreamDurations(out + "/show.mp4");
  // Fatal, since at() throws when a stream type is absent.
  ASSERT_EQ(durations.size(), 2u) << run.err;
  // Sixty frames at 12 fps last exactly 5 s, so the picture gets a millisecond of tolerance; the
  // sound gets 50 ms, still less than one frame's 83 ms.
  EXPECT_NEAR(durations.at("video"), 5.0, 1e-3);
  EXPECT_NEAR(durations.at("audio"), 5.0, 0.05);
}

TEST(Capture, PngFramesOfASectionMatchAPlainRunsFrames) {
  const ScratchFolder scratch("capture-png");
  const std::string work = scratch.path().string();
  // At 20 fps, seconds 1 to 1.25 are the frames at clocks 100 to 120.
  const ProgramRun capture =
      RunDemo({"--data", DataDirectory(), "--capture", work + "/captured/",
               "--fps", "20", "--from", "1", "--to", "1.25"},
              work);
  ASSERT_EQ(capture.exitCode, 0) << capture.err;
  EXPECT_EQ(capture.out, kShowOutput);
  // A plain run names its files by show clock and --until includes its last clock, whereas the
  // capture counts from 0 and stops before --to: clock 125 must give no sixth file.
  const ProgramRun plain = RunDemo(
      {"--data", DataDirectory(), "--fps", "20", "--frames",
       "100,105,110,115,120", "--out", work + "/plain", "--until", "120"},
      work);
  ASSERT_EQ(plain.exitCode, 0) << plain.err;

  const std::vector<std::string> expected = {
      "000000.png", "000001.png", "000002.png", "000003.png", "000004.png"};
  ASSERT_EQ(FilesIn(work + "/captured"), expected);
  for (int frame = 0; frame < 5; ++frame) {
    // Captured frame 2 pairs with clock 100 + 5 * 2 = 110, the plain run's 000110.png.
    const TestPicture want =
        LoadPng(FramePath(work + "/plain", 100 + 5 * frame));
    const TestPicture got = LoadPng(work + "/captured/" + expected[frame]);
    ASSERT_EQ(got.argb.size(), want.argb.size());
    EXPECT_TRUE(got.argb == want.argb) << "frame " << frame;
  }
}

TEST(Capture, FailingEncoderLeavesNoFileAndExitsNonZero) {
  const ScratchFolder work("capture-broken");
  const std::string tools = (work / "tools").string();
  fs::create_directories(tools);
  struct Case {
    const char* name;
    const char* script;  // the fake ffmpeg, or none for a missing one
  };
  const Case cases[] = {
      {"gone at once", "exit 3"},
      {"fails at the end", "cat >/dev/null; exit 1"},
      {"not installed", nullptr},
  };
  for (const Case& c : cases) {
    // Clears the previous case's script, so that the case without one has no ffmpeg; on the first
    // pass nothing is there and the call just returns false.
    fs::remove(tools + "/ffmpeg");
    if (c.script) {
      // The temporary stream closes at the end of this statement, so the script is complete before
      // the demo may start it.
      std::ofstream(tools + "/ffmpeg") << "#!/bin/sh\n" << c.script << "\n";
      // A newly written file is not executable until it is given the permission.
      fs::permissions(tools + "/ffmpeg", fs::perms::owner_all);
    }
    const ScratchFolder out("capture-broken-out");
    // PATH holds the tools folder alone, which keeps an installed ffmpeg from being found.
    const ProgramRun run =
        RunDemo({"--data", DataDirectory(), "--capture",
                 (out / "show.mp4").string(), "--fps", "10", "--to", "0.5"},
                work.path(), {{"PATH", tools}});
    EXPECT_EQ(run.exitCode, 1) << c.name << "\n" << run.err;
    EXPECT_NE(run.err.find("cannot capture to"), std::string::npos)
        << c.name << "\n"
        << run.err;
    EXPECT_TRUE(FilesIn(out.path()).empty()) << c.name;
  }
}

// The largest frames --size accepts, as many pixels as a frame may have and
// the longest side, are written by every writer: --frames, a capture into
// PNG frames and a capture into a video.
TEST(Capture, TheLargestFramesAcceptedAreWritten) {
  const ScratchFolder scratch("capture-largest");
  const std::string work = scratch.path().string();
  struct Case {
    unsigned width, height;
    std::vector<std::string> arguments;
    std::string written;
  };
  // Each size holds 67,108,864 pixels; the first two also reach the longest side, 16384, once as
  // width and once as height. The runs end at clock 0 or after 0.01 s, which keeps such frames
  // few.
  const Case cases[] = {
      {16384,
       4096,
       {"--fps", "100", "--frames", "0", "--out", work + "/frames", "--until",
        "0"},
       work + "/frames/000000.png"},
      {4096,
       16384,
       {"--capture", work + "/captured/", "--to", "0.01"},
       work + "/captured/000000.png"},
      {8192,
       8192,
       {"--capture", work + "/show.mp4", "--to", "0.01"},
       work + "/show.mp4"},
  };
  for (const Case& c : cases) {
    const std::string size =
        std::to_string(c.width) + "x" + std::to_string(c.height);
    // The cases share their assertions, so a failure needs the writer's option and the size to
    // tell which one it was.
    SCOPED_TRACE(c.arguments[0] + " " + size);
    std::vector<std::string> arguments = {"--data", DataDirectory(), "--size",
                                          size};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const ProgramRun run = RunDemo(arguments, work);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    if (c.written.ends_with(".png")) {
      const TestPicture frame = LoadPng(c.written);
      EXPECT_EQ(frame.width, c.width);
      EXPECT_EQ(frame.height, c.height);
    } else {
      // The probe prints each stream's fields on one line: "video,8192,8192", then plain "audio",
      // which has no width or height.
      const std::string video =
          "video," + std::to_string(c.width) + "," + std::to_string(c.height);
      EXPECT_EQ(ProbeStreams(c.written, "codec_type,width,height"),
                (std::vector<std::string>{video, "audio"}));
    }
  }
}
