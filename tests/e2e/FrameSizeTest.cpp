// Frames drawn at other sizes than the show's 800 x 600 (--size) and with
// multisampling (--msaa): the same picture, in the same places, sharper.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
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

// A frame of every kind of step: the opening's logos and its white flash,
// the zoom echo, the metaballs, a 3D step with its flare, the fog step and
// the end picture.
struct StepFrame {
  const char* step;
  unsigned clock;
};
constexpr std::array<StepFrame, 7> kStepFrames = {{
    {"opening", 1400},
    {"flash", 1510},
    {"zoom echo", 3000},
    {"metaballs", 5000},
    {"3D step with flare", 7500},
    {"fog step", 33000},
    {"end picture", 37500},
}};
constexpr unsigned kFlareClock = 7500;

// The frame at `clock`, begun there with --start on a 100 fps clock, with
// the extra options; fails the test when the demo does.
TestPicture FrameAt(const ScratchFolder& work, unsigned clock,
                    const std::vector<std::string>& extra) {
  const std::string out = (work / "frames").string();
  std::vector<std::string> arguments = {"--data",   DataDirectory(),
                                        "--fps",    "100",
                                        "--start",  StartSeconds(clock),
                                        "--frames", std::to_string(clock),
                                        "--out",    out,
                                        "--until",  std::to_string(clock)};
  arguments.insert(arguments.end(), extra.begin(), extra.end());
  const ProgramRun run = RunDemo(arguments, work.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, kShowOutput);
  TestPicture frame = LoadPng(FramePath(out, clock));
  std::filesystem::remove(FramePath(out, clock));
  return frame;
}

// Each pixel the mean of a 2 x 2 block, per channel, rounded.
TestPicture HalfSize(const TestPicture& picture) {
  TestPicture half{picture.width / 2, picture.height / 2, {}};
  half.argb.resize(std::size_t{half.width} * half.height);
  for (unsigned y = 0; y < half.height; ++y) {
    for (unsigned x = 0; x < half.width; ++x) {
      std::uint32_t pixel = 0xFF000000u;
      for (int shift : {0, 8, 16}) {
        unsigned sum = 2;
        for (unsigned dy : {0u, 1u}) {
          for (unsigned dx : {0u, 1u}) {
            sum += picture.at(2 * x + dx, 2 * y + dy) >> shift & 0xFFu;
          }
        }
        pixel |= (sum / 4) << shift;
      }
      half.argb[std::size_t{y} * half.width + x] = pixel;
    }
  }
  return half;
}

// How far apart two pictures of one size are, per colour channel: the mean
// difference in levels of 255, and the percentage of pixels off by more than
// kFarOff levels.
constexpr int kFarOff = 16;
struct Difference {
  std::array<double, 3> mean{};
  std::array<double, 3> percentFarOff{};
};

Difference Compare(const TestPicture& a, const TestPicture& b) {
  Difference difference;
  const double count = static_cast<double>(a.argb.size());
  for (int channel = 0; channel < 3; ++channel) {
    const int shift = 8 * channel;
    double sum = 0;
    double farOff = 0;
    for (std::size_t i = 0; i < a.argb.size(); ++i) {
      const int d = std::abs(static_cast<int>(a.argb[i] >> shift & 0xFFu) -
                             static_cast<int>(b.argb[i] >> shift & 0xFFu));
      sum += d;
      farOff += d > kFarOff ? 1 : 0;
    }
    difference.mean[channel] = sum / count;
    difference.percentFarOff[channel] = 100.0 * farOff / count;
  }
  return difference;
}

// The largest difference between a pixel and its eight neighbours.
int LocalContrast(const TestPicture& picture, unsigned x, unsigned y) {
  int contrast = 0;
  const std::uint32_t centre = picture.at(x, y);
  for (unsigned ny = std::max(y, 1u) - 1;
       ny <= std::min(y + 1, picture.height - 1); ++ny) {
    for (unsigned nx = std::max(x, 1u) - 1;
         nx <= std::min(x + 1, picture.width - 1); ++nx) {
      contrast = std::max(contrast, ColorDistance(centre, picture.at(nx, ny)));
    }
  }
  return contrast;
}

}  // namespace

// Drawn at 1600 x 1200 and brought back to 800 x 600 by averaging 2 x 2
// blocks, every kind of step gives the show's frame: pictures, logos, the
// flare and the fog land where they stand in it. They differ where the
// sharper frame is sharper: along 3D edges (the average smooths what the
// small frame draws stepped) and in magnified pictures (filtered between
// their texels). A frame matches when, in each channel, the mean difference
// is at most kMeanLevels and at most kPercentFarOff percent of the pixels
// are off by more than kFarOff. (Measured: means up to 0.95 and up to 0.61 %
// far off, both in the 3D step.)
TEST(FrameSize, LargerFramesAveragedDownAreTheShowsFramesInEveryKindOfStep) {
  constexpr double kMeanLevels = 2.0;
  constexpr double kPercentFarOff = 1.5;
  const ScratchFolder work("frame-size");
  for (const StepFrame& step : kStepFrames) {
    SCOPED_TRACE(step.step);
    const TestPicture small = FrameAt(work, step.clock, {});
    const TestPicture large =
        FrameAt(work, step.clock, {"--size", "1600x1200"});
    ASSERT_EQ(large.width, 1600u);
    ASSERT_EQ(large.height, 1200u);
    const Difference difference = Compare(HalfSize(large), small);
    for (int channel = 0; channel < 3; ++channel) {
      EXPECT_LE(difference.mean[channel], kMeanLevels) << "channel " << channel;
      EXPECT_LE(difference.percentFarOff[channel], kPercentFarOff)
          << "channel " << channel;
    }
  }
}

// A 16:9 frame holds the 4:3 frame of its height between black bars. The
// picture is the same but for the rounding of where edges fall, moved by the
// bar: at most one pixel in 10 000 off by more than 2 levels (measured: 1).
TEST(FrameSize, WideFramesPutThePictureBetweenBlackBars) {
  const ScratchFolder work("frame-size-wide");
  const TestPicture wide = FrameAt(work, kFlareClock, {"--size", "1920x1080"});
  const TestPicture picture =
      FrameAt(work, kFlareClock, {"--size", "1440x1080"});
  ASSERT_EQ(wide.width, 1920u);
  ASSERT_EQ(wide.height, 1080u);
  ASSERT_EQ(picture.width, 1440u);
  int barPixelsNotBlack = 0;
  int offInside = 0;
  for (unsigned y = 0; y < wide.height; ++y) {
    for (unsigned x = 0; x < wide.width; ++x) {
      const std::uint32_t pixel = wide.at(x, y);
      if (x < 240 || x >= 1680) {
        barPixelsNotBlack += (pixel & 0xFFFFFFu) != 0 ? 1 : 0;
      } else {
        offInside += ColorDistance(pixel, picture.at(x - 240, y)) > 2;
      }
    }
  }
  EXPECT_EQ(barPixelsNotBlack, 0);
  EXPECT_LE(offInside, 1440 * 1080 / 10000);
}

// Multisampling changes a pixel only where shapes meet: by no more than the
// contrast around it (in the frame with or without it), and not at all where
// the picture is flat.
TEST(FrameSize, MultisamplingChangesOnlyEdges) {
  const ScratchFolder work("frame-size-msaa");
  const TestPicture plain = FrameAt(work, kFlareClock, {});
  const TestPicture smooth = FrameAt(work, kFlareClock, {"--msaa", "4"});
  ASSERT_EQ(smooth.argb.size(), plain.argb.size());
  int changed = 0;
  int changedMoreThanEdges = 0;
  for (unsigned y = 0; y < plain.height; ++y) {
    for (unsigned x = 0; x < plain.width; ++x) {
      const int change = ColorDistance(plain.at(x, y), smooth.at(x, y));
      const int contrast =
          std::max(LocalContrast(plain, x, y), LocalContrast(smooth, x, y));
      changed += change > 0 ? 1 : 0;
      changedMoreThanEdges += change > contrast ? 1 : 0;
    }
  }
  EXPECT_GT(changed, 1000) << "multisampling smoothed no edge";
  EXPECT_EQ(changedMoreThanEdges, 0);
}
