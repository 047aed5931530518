// A capture run driven frame by frame, on a device that keeps no pixels.
#include "host/CaptureSession.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

#include "ScratchFolder.h"

namespace {

// Records what reaches it; fails the write of frame `failAt` when asked.
class RecordingSink final : public FrameSink {
 public:
  explicit RecordingSink(int failAt = -1) : failAt_(failAt) {}
  bool Write(const FrameView& frame, std::string& error) override {
    // The count of frames taken so far is also the index of the one arriving, so `failAt` 3 takes
    // frames 0 to 2 and refuses the next. A refused frame is not counted, so any later write fails
    // too. The default of -1 never matches.
    if (frames == failAt_) {
      error = "disk full";
      return false;
    }
    ++frames;
    // The first and last pixels of an 800 x 600 frame stand for the whole; one that is not black
    // keeps the flag false from then on.
    black = black && frame.Row(0)[0] == 0 && frame.Row(599)[799] == 0;
    return true;
  }
  bool Commit(std::string&) override { return committed = true; }
  std::string Name() const override { return "recording"; }

  int frames = 0;
  bool black = true;
  bool committed = false;

 private:
  int failAt_;
};

struct DrivenRun {
  bool finished = false;
  int framesDrawn = 0;
};

// Drives a session at 10 fps (clock = 10 * frame) until it wants the show
// to end, then one more frame, as the main loop does, and finishes it.
DrivenRun Drive(CaptureSession& session, IDirect3DDevice8& device, int limit) {
  DrivenRun run;
  bool going = true;
  // The count also goes up after the pass that ends the loop, so it includes the frame at which
  // the session asked to stop. `limit` plays a show that ends by itself.
  for (; going && run.framesDrawn < limit; ++run.framesDrawn) {
    going = session.AfterFrame(run.framesDrawn * 10, device);
  }
  // This extra frame is not in `framesDrawn`; the session has to bear being called once more after
  // it has asked to stop.
  session.AfterFrame(run.framesDrawn * 10, device);
  run.finished = session.Finish(device);
  return run;
}

class CaptureSessionTest : public testing::Test {
 protected:
  void SetUp() override { device.reset(CreateNullDevice()); }
  std::unique_ptr<CaptureSession> Session(RecordingSink*& sink,
                                          int failAt = -1) {
    // The session owns the sink. The raw pointer handed back is good only while the session lives,
    // so tests read it before theirs goes out of scope.
    auto owned = std::make_unique<RecordingSink>(failAt);
    sink = owned.get();
    // The clock runs in hundredths of a second, so at 10 fps a frame lasts 10 ticks; the end, 300,
    // is not part of the section.
    const CapturePlan plan{10, 200, 300};  // frames 20..29
    return std::make_unique<CaptureSession>(
        plan, std::move(owned),
        CaptureProgress(progressText, false, plan.EndFrame()));
  }

  ComPtr<IDirect3DDevice8> device;
  std::FILE* progressText = std::tmpfile();
};

}  // namespace

TEST_F(CaptureSessionTest, KeepsTheSectionAndEndsTheShowAfterIt) {
  RecordingSink* sink = nullptr;
  auto session = Session(sink);
  const DrivenRun run = Drive(*session, *device, 1000);
  EXPECT_TRUE(run.finished);
  EXPECT_EQ(sink->frames, 10);
  EXPECT_TRUE(sink->black);  // what a device without pixels lends
  EXPECT_TRUE(sink->committed);
  EXPECT_EQ(run.framesDrawn, 31);  // through the first frame past the end
}

TEST_F(CaptureSessionTest, FailedWriteEndsTheShowWithoutCommitting) {
  RecordingSink* sink = nullptr;
  // Frames 20, 21 and 22 are taken and the write of frame 23 fails.
  auto session = Session(sink, 3);
  const DrivenRun run = Drive(*session, *device, 1000);
  EXPECT_FALSE(run.finished);
  EXPECT_EQ(sink->frames, 3);
  EXPECT_FALSE(sink->committed);
  // Only a bound: the session must stop before clock 300, but how soon it notices the failure is
  // left open.
  EXPECT_LT(run.framesDrawn, 30);
}

TEST_F(CaptureSessionTest, ShowThatEndsEarlyIsAFailure) {
  RecordingSink* sink = nullptr;
  auto session = Session(sink);
  // The loop draws frames 0 to 24 and the extra call adds frame 25 at clock 250, so frames 26 to
  // 29 of the section are missing when the session is finished.
  const DrivenRun run = Drive(*session, *device, 25);
  EXPECT_FALSE(run.finished);
  EXPECT_FALSE(sink->committed);
}

TEST(CaptureSessionOpen, RefusesOutputsItCannotWriteBeforeTheShowStarts) {
  // The first name lies in a folder that does not exist; the second has neither an extension nor a
  // closing slash to tell what to write.
  for (const char* out :
       {"/no/such/folder/show.mp4", "show-without-extension"}) {
    const auto parsed = CommandLine::Parse({"--capture", out});
    std::string error;
    EXPECT_FALSE(CaptureSession::Open(parsed.options, error)) << out;
    EXPECT_NE(error, "") << out;
  }
}

TEST(CaptureSessionOpen, NameEndingInSlashIsAFolderOfFrames) {
  const test_support::ScratchFolder scratch("session");
  const std::filesystem::path folder = scratch / "frames";
  const auto parsed =
      CommandLine::Parse({"--capture", folder.string() + "/", "--to", "1"});
  std::string error;
  EXPECT_TRUE(CaptureSession::Open(parsed.options, error)) << error;
  // The folder was not there before, so Open itself has to make it, before any frame is drawn.
  EXPECT_TRUE(std::filesystem::is_directory(folder));
}
