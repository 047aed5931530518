// A capture run.
#include "host/CaptureSession.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "host/PngFolderSink.h"
#include "host/VideoFileSink.h"
#include "platform/d3d/Presentation.h"
#include "platform/win/FileSystem.h"
#include "platform/win/ThisProcess.h"

namespace fs = std::filesystem;

namespace {

// Reads begun and not yet taken: enough for the copy of one frame to run
// while the next is drawn.
constexpr std::uint64_t kReadsInFlight = 2;

// The music file, or none (said once on stderr) for a silent video.
std::optional<fs::path> ShowMusic() {
  const std::string music = platform::ResolvePath("data\\demo.mp3");
  if (fs::is_regular_file(music)) return music;
  std::fprintf(stderr, "demo: \"%s\" is missing: the capture has no sound\n",
               music.c_str());
  return std::nullopt;
}

std::unique_ptr<FrameSink> OpenSink(const std::string& out,
                                    const CapturePlan& plan,
                                    std::string& error) {
  std::error_code failure;
  if (NamesPictureFolder(out)) {
    // Missing parent folders are created as well, and a folder that exists already is no failure.
    fs::create_directories(out, failure);
    if (failure) {
      error = failure.message();
      return nullptr;
    }
    return std::make_unique<PngFolderSink>(out);
  }
  // Folders have been dealt with above. What is left is a video name, and ffmpeg goes by the
  // extension to choose the container format.
  if (fs::path(out).extension().empty()) {
    error =
        "the video needs an extension such as .mp4 (a folder, for PNG "
        "frames, ends in /)";
    return nullptr;
  }
  const fs::path folder = fs::path(out).parent_path();
  // A bare file name has an empty parent and means the working directory, which needs no test.
  if (!folder.empty() && !fs::is_directory(folder)) {
    error = "the folder \"" + folder.string() + "\" does not exist";
    return nullptr;
  }
  return VideoFileSink::Open(out, plan, ShowMusic(), error);
}

}  // namespace

std::unique_ptr<CaptureSession> CaptureSession::Open(const CommandLine& options,
                                                     std::string& error) {
  const CapturePlan plan = CapturePlan::Of(options);
  auto sink = OpenSink(options.capture, plan, error);
  if (!sink) return nullptr;
  // Progress runs up to EndFrame, not FrameCount, because the frames before --from are drawn too
  // and take their time.
  return std::make_unique<CaptureSession>(
      plan, std::move(sink),
      CaptureProgress(stderr, platform::StandardErrorIsTerminal(),
                      plan.EndFrame()));
}

bool CaptureSession::AfterFrame(ShowClock clock, IDirect3DDevice8& device) {
  if (done_ || failed_) return false;
  // Timing starts when the first frame is through, so loading before it does not lower the rate.
  if (frames_++ == 0) start_ = std::chrono::steady_clock::now();
  // The end is exclusive: the first frame at or past it has been drawn but is not read, and it
  // ends the run.
  if (clock >= plan_.to) {
    done_ = true;
    return false;
  }
  if (plan_.Keeps(clock)) {
    platform::PresentationOf(device).BeginReadFrame();
    ++reading_;
    // Once two reads are begun the oldest is taken, so one stays in flight while the next frame is
    // drawn.
    if (reading_ >= kReadsInFlight && !TakeFrame(device)) return false;
  }
  // The first frame gives no rate yet.
  if (frames_ > 1) progress_.Update(frames_, Elapsed());
  return true;
}

bool CaptureSession::Finish(IDirect3DDevice8& device) {
  while (reading_ > 0 && !failed_) TakeFrame(device);
  if (failed_) return false;
  // Reporting the full count closes a line still open in place before anything else is printed.
  // After a complete run AfterFrame has reported this count already, and Update writes nothing.
  progress_.Update(plan_.EndFrame(), Elapsed());
  if (written_ != plan_.FrameCount()) {
    return Fail("the show ended after " + std::to_string(written_) + " of " +
                std::to_string(plan_.FrameCount()) + " frames");
  }
  std::string error;
  // Reached only with the full number of frames written, so a short or failed capture is not
  // committed.
  if (!sink_->Commit(error)) return Fail(error);
  std::fprintf(stderr, "capture: wrote \"%s\" (%llu frames)\n",
               sink_->Name().c_str(),
               static_cast<unsigned long long>(written_));
  return true;
}

bool CaptureSession::TakeFrame(IDirect3DDevice8& device) {
  --reading_;
  bool written = false;
  // This text stands when FinishReadFrame does not call the lambda; a failing Write can put its
  // own reason in its place.
  std::string error = "the device lost a frame";
  platform::PresentationOf(device).FinishReadFrame(
      [&](const FrameView& frame) { written = sink_->Write(frame, error); });
  if (!written) return Fail(error);
  ++written_;
  return true;
}

bool CaptureSession::Fail(const std::string& reason) {
  // Nothing clears this flag: later calls of AfterFrame and Finish give false at once, and the
  // draining loop in Finish stops on it.
  failed_ = true;
  progress_.EndLine();
  std::fprintf(stderr, "demo: cannot capture to \"%s\": %s\n",
               sink_->Name().c_str(), reason.c_str());
  return false;
}

double CaptureSession::Elapsed() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() -
                                       start_)
      .count();
}
