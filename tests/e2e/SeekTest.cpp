// Beginning the show at a later second lands on the frame a run from the
// start shows at the same virtual frame rate, in every kind of step: the
// frames before it run without being drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "ColorDistance.h"
#include "DemoRun.h"
#include "PictureBytes.h"
#include "ScratchFolder.h"

namespace {

using test_support::ColorDistance;
using test_support::LoadPng;
using test_support::ProgramRun;
using test_support::ScratchFolder;
using test_support::TestPicture;

// A frame a second keeps the run from the start short; frames come at show
// clocks that are multiples of 100.
constexpr char kFps[] = "1";

int LargestDistance(const TestPicture& a, const TestPicture& b) {
  int largest = 0;
  for (std::size_t i = 0; i < a.argb.size(); ++i) {
    largest = std::max(largest, ColorDistance(a.argb[i], b.argb[i]));
  }
  return largest;
}

}  // namespace

TEST(Seek, StartLandsOnTheFrameOfARunFromTheStartInEveryKindOfStep) {
  const struct {
    const char* step;
    unsigned clock;
  } cases[] = {
      {"opening", 1400},
      {"zoom echo", 3000},
      {"metaballs", 5000},
      {"3D scene loaded at start-up", 7500},
      {"3D scene loaded in its first frame, under the strip", 20500},
      {"end picture", 37500},
  };
  const ScratchFolder work("seek");
  std::string clocks;
  for (const auto& c : cases) {
    clocks += (clocks.empty() ? "" : ",") + std::to_string(c.clock);
  }
  const ProgramRun plain = RunDemo(
      {"--data", DataDirectory(), "--fps", kFps, "--frames", clocks, "--out",
       (work / "plain").string(), "--until", std::to_string(cases[5].clock)},
      work.path());
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.step);
    const std::string clock = std::to_string(c.clock);
    const ProgramRun seek =
        RunDemo({"--data", DataDirectory(), "--fps", kFps, "--start",
                 StartSeconds(c.clock), "--frames", clock, "--out",
                 (work / "seek").string(), "--until", clock},
                work.path());
    ASSERT_EQ(seek.exitCode, 0) << seek.err;
    EXPECT_EQ(seek.out, kShowOutput);
    EXPECT_EQ(seek.err, "");
    const TestPicture want =
        LoadPng(FramePath((work / "plain").string(), c.clock));
    const TestPicture got =
        LoadPng(FramePath((work / "seek").string(), c.clock));
    ASSERT_EQ(got.argb.size(), 800u * 600u);
    ASSERT_EQ(want.argb.size(), got.argb.size());
    EXPECT_LE(LargestDistance(got, want), 2);
  }
}
