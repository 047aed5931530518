// The demo program end to end: headless, virtual clock, generated data.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ColorDistance.h"
#include "DemoRun.h"
#include "PictureBytes.h"
#include "ScratchFolder.h"
#include "platform/d3dx/D3DX.h"

namespace {

using test_support::ColorDistance;
using test_support::LoadPng;
using test_support::ProgramRun;
using test_support::ScratchFolder;
using test_support::TestPicture;

int Channel(std::uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// The picture as the show's picture loader reads it.
TestPicture DecodeShowPicture(const std::string& file) {
  IDirect3DDevice8* device = CreateNullDevice();
  IDirect3DTexture8* texture = nullptr;
  TestPicture picture;
  if (SUCCEEDED(D3DXCreateTextureFromFileA(device, file.c_str(), &texture))) {
    picture.width = texture->width();
    picture.height = texture->height();
    picture.argb.assign(texture->Pixels(0),
                        texture->Pixels(0) + picture.width * picture.height);
    texture->Release();
  }
  device->Release();
  return picture;
}

}  // namespace

TEST(Demo, OpeningFramesAreWhatTheScheduleDraws) {
  const ScratchFolder work("opening");
  const std::string frames = (work / "frames").string();
  const ProgramRun run =
      RunDemo({"--data", DataDirectory(), "--fps", "100", "--frames",
               "0,1400,1501,2001,2002", "--out", frames, "--until", "2002"},
              work.path());
  ASSERT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, kShowOutput);
  // Everything the first steps read is there (the 3D steps' scenes may not
  // be, and say so).
  for (const char* file :
       {"loading.jpg", "loadscreen.jpg", "back002.jpg", "white.jpg",
        "black.jpg", "the_end.jpg", "blobl.tga", "prenk.tga", "dosvel.tga",
        "murt.tga", "kalvo.tga", "niebo.jpg", "metaback.jpg", "demo.mp3"}) {
    EXPECT_EQ(run.err.find(file), std::string::npos) << file << run.err;
  }

  const TestPicture first = LoadPng(FramePath(frames, 0));
  ASSERT_EQ(first.width, 800u);
  ASSERT_EQ(first.height, 600u);
  for (unsigned y = 0; y < 600; y += 37) {
    for (unsigned x = 0; x < 800; x += 41) {
      ASSERT_LE(ColorDistance(first.at(x, y), 0), 2)
          << "black at " << x << "," << y;
    }
  }

  // The white flash at alpha 127 over the opening picture, away from the
  // logo in the centre: p' = p * 128/255 + 255 * 127/255.
  const TestPicture before = LoadPng(FramePath(frames, 1400));
  const TestPicture flash = LoadPng(FramePath(frames, 1501));
  for (unsigned y = 10; y < 600; y += 53) {
    for (unsigned x = 10; x < 150; x += 29) {
      const std::uint32_t p = before.at(x, y);
      std::uint32_t expected = 0;
      for (int shift : {0, 8, 16}) {
        expected |= static_cast<std::uint32_t>(
                        (Channel(p, shift) * 128 + 255 * 127 + 127) / 255)
                    << shift;
      }
      EXPECT_LE(ColorDistance(flash.at(x, y), expected), 3) << x << "," << y;
    }
  }

  // The opening picture holds across the change of step: the opening's last
  // frame and the zoom echo's first, where it lies on top and fades out.
  const TestPicture opening =
      DecodeShowPicture(DataDirectory() + "/loadscreen.jpg");
  ASSERT_EQ(opening.width, 800u);
  for (int clock : {2001, 2002}) {
    const TestPicture frame = LoadPng(FramePath(frames, clock));
    for (unsigned y = 5; y < 600; y += 31) {
      for (unsigned x = 5; x < 800; x += 43) {
        ASSERT_LE(ColorDistance(frame.at(x, y), opening.at(x, y)), 8)
            << "clock " << clock << " at " << x << "," << y;
      }
    }
  }
}

// The whole show at four frames a second, keeping a frame from the middle
// of every 3D step: each scene loads without complaint and draws something
// over the clear colour.
TEST(Demo, WholeShowPlaysEveryStepAndEndsByItself) {
  // Where each 3D step begins and ends on the show clock (steps 3 to 19).
  const int stepEdges[] = {6500,  9300,  10500, 11400, 13000, 14000,
                           15500, 16100, 18800, 20400, 22400, 23400,
                           26400, 28600, 29700, 30850, 35400, 36900};
  std::vector<int> clocks;
  std::string frameList;
  for (std::size_t i = 0; i + 1 < std::size(stepEdges); ++i) {
    // Frames come every 25 hundredths of a second from clock 0.
    clocks.push_back((stepEdges[i] + stepEdges[i + 1]) / 2 / 25 * 25);
    frameList += (frameList.empty() ? "" : ",") + std::to_string(clocks.back());
  }
  const ScratchFolder work("whole");
  const std::string frames = (work / "frames").string();
  const ProgramRun run = RunDemo({"--data", DataDirectory(), "--fps", "4",
                                  "--frames", frameList, "--out", frames},
                                 work.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, kShowOutput);
  EXPECT_EQ(run.err, "");
  for (int clock : clocks) {
    const TestPicture frame = LoadPng(FramePath(frames, clock));
    ASSERT_EQ(frame.width, 800u) << clock;
    std::size_t unlikeCorner = 0;
    for (std::uint32_t pixel : frame.argb) {
      if (ColorDistance(pixel, frame.argb[0]) > 16) ++unlikeCorner;
    }
    EXPECT_GT(unlikeCorner, frame.argb.size() / 100)
        << "the frame at clock " << clock << " is nearly one colour";
  }
}

TEST(Demo, MissingDataGivesOneLinePerFileAndTheShowGoesOn) {
  const ScratchFolder work("missing");
  const ScratchFolder empty("missing-data");
  const ProgramRun run = RunDemo(
      {"--data", empty.path().string(), "--fps", "100", "--until", "30"},
      work.path());
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, kShowOutput);
  for (const char* file :
       {"loading.jpg", "white.jpg", "blobl.tga", "prenk.tga", "demo.mp3"}) {
    EXPECT_NE(run.err.find(file), std::string::npos) << file << "\n" << run.err;
  }
  std::size_t lines = 0;
  for (char c : run.err) lines += c == '\n';
  EXPECT_LE(lines, 60u) << "one line per missing file, not per frame";
}

TEST(Demo, FailedDisplaySetUpIsReportedWithNonZeroExit) {
  const ScratchFolder work("nodisplay");
  const ProgramRun run =
      RunDemo({"--data", DataDirectory(), "--windowed"}, work.path(),
              {{"SDL_VIDEODRIVER", "no-such-driver"}});
  EXPECT_NE(run.exitCode, 0);
  EXPECT_NE(run.err.find("Error!"), std::string::npos) << run.err;
  EXPECT_EQ(run.out.rfind("- Direct 3D init..", 0), 0u) << run.out;
}

// A display that cannot show the start question (here: one that does not
// answer) gets one line saying so, and the show plays in a window.
TEST(Demo, StartQuestionThatCannotBeShownIsReportedOnce) {
  const ScratchFolder work("nobox");
  const ProgramRun run =
      RunDemo({"--data", DataDirectory(), "--fps", "100", "--until", "10"},
              work.path(), {{"DISPLAY", ":no-such-display"}});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, kShowOutput);
  EXPECT_EQ(run.err,
            "demo: the question \"Fullscreen?\" cannot be shown on this "
            "display; the show plays in a window (--fullscreen chooses full "
            "screen)\n");
}

TEST(Demo, RejectsUnknownOptions) {
  const ScratchFolder work("options");
  const ProgramRun run = RunDemo({"--frames", "12"}, work.path());
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_EQ(run.out, "");
  EXPECT_NE(run.err.find("--out"), std::string::npos) << run.err;
}

// Frames asked for that no frame of the run reaches (at 10 frames a second
// every frame's clock is a multiple of 10; 5000 lies past --until) are
// named, and the run fails; the frames that were reached are written.
TEST(Demo, FramesNoFrameReachedAreNamedAndTheRunFails) {
  const ScratchFolder work("unreached");
  const std::string frames = (work / "frames").string();
  const ProgramRun run =
      RunDemo({"--data", DataDirectory(), "--fps", "10", "--frames",
               "0,1501-1503,1510,5000", "--out", frames, "--until", "1600"},
              work.path());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_EQ(run.out, kShowOutput);
  EXPECT_EQ(run.err,
            "demo: frames not written: the show had no frame at 1501-1503, "
            "5000\n");
  EXPECT_TRUE(std::filesystem::exists(FramePath(frames, 0)));
  EXPECT_TRUE(std::filesystem::exists(FramePath(frames, 1510)));
}
