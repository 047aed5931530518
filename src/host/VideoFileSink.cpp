// Video files through ffmpeg.
#include "host/VideoFileSink.h"

#include <algorithm>
#include <cstdio>
#include <thread>

#include "host/FreedMemory.h"

namespace {

// Encodes a video by feeding raw pixels to an ffmpeg child process. Open builds the command line,
// starts the process on a temporary file and gives both to the sink; Write then sends one frame at
// a time down the pipe, and Commit ends the encoder before it commits the file. A failed pipe
// write also finishes the encoder, to learn how it ended, so the sink is spent after it.
std::string Decimal(double seconds) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6f", seconds);
  return text;
}

}  // namespace

std::string VideoFileSink::FfmpegPath(const std::filesystem::path& file) {
  return "file:" + std::filesystem::absolute(file).lexically_normal().string();
}

// The order matters: ffmpeg applies options to the next file named, so the raw format, size and
// rate stand before pipe:0, the music's cut before its -i, and the codecs before the output.
std::vector<std::string> VideoFileSink::EncoderArguments(
    const std::string& output, const CapturePlan& plan,
    const std::optional<std::string>& music) {
  const std::string size =
      std::to_string(plan.size.width) + "x" + std::to_string(plan.size.height);
  // Frames: the device's BGRA bytes, whose fourth byte is not alpha.
  std::vector<std::string> arguments = {
      "ffmpeg",       "-nostdin",
      "-hide_banner", "-loglevel",
      "error",        "-y",
      "-f",           "rawvideo",
      "-pix_fmt",     "bgr0",
      "-video_size",  size,
      "-framerate",   std::to_string(plan.fps)};
  // Four frames queued (8 MB at 800 x 600) are enough to keep the encoder busy.
  arguments.insert(arguments.end(),
                   {"-thread_queue_size", "4", "-i", "pipe:0"});
  // With -stream_loop -1 the music input has no end, so -t is what stops it. The maps take the
  // picture from input 0, the pipe, and the sound from input 1, the music.
  if (music) {
    // The show loops its music; the cut starts where the first kept frame
    // is shown and lasts as long as the kept frames.
    arguments.insert(arguments.end(),
                     {"-stream_loop", "-1", "-ss", Decimal(plan.StartSeconds()),
                      "-t", Decimal(plan.Seconds()), "-i", *music, "-map",
                      "0:v", "-map", "1:a", "-c:a", "aac", "-b:a", "192k"});
  }
  // One encoding thread per processor and a short rate-control lookahead
  // keep the encoder's frames in flight, and so its memory, small.
  arguments.insert(
      arguments.end(),
      {"-c:v", "libx264", "-preset", "veryfast", "-crf", "18", "-threads",
       std::to_string(std::max(1u, std::thread::hardware_concurrency())),
       "-x264-params", "rc-lookahead=5:sync-lookahead=0", "-pix_fmt", "yuv420p",
       output});
  return arguments;
}

std::unique_ptr<VideoFileSink> VideoFileSink::Open(
    const std::filesystem::path& target, const CapturePlan& plan,
    const std::optional<std::filesystem::path>& music, std::string& error) {
  auto file = std::make_unique<PendingFile>(target);
  std::optional<std::string> musicInput;
  if (music) musicInput = FfmpegPath(*music);
  // The environment entry is read by glibc's malloc: blocks of this size or more get their own
  // mapping, which goes back to the system when freed.
  auto encoder = PipedProcess::Start(
      EncoderArguments(FfmpegPath(file->temporary()), plan, musicInput), error,
      {"MALLOC_MMAP_THRESHOLD_=" + std::to_string(kOwnMappingThreshold)});
  if (!encoder) {
    error = "cannot start ffmpeg (is it installed and on PATH?): " + error;
    return nullptr;
  }
  return std::make_unique<VideoFileSink>(std::move(file), std::move(encoder),
                                         plan.size);
}

VideoFileSink::VideoFileSink(std::unique_ptr<PendingFile> file,
                             std::unique_ptr<PipedProcess> encoder,
                             platform::FrameSize size)
    : file_(std::move(file)), encoder_(std::move(encoder)), size_(size) {}

bool VideoFileSink::Write(const FrameView& frame, std::string& error) {
  // Raw video has no frame headers, so ffmpeg cuts the stream by byte count alone: at 800 x 600
  // and four bytes a pixel, every 1,920,000 bytes. One frame of another size would shift all that
  // follow.
  if (frame.width != size_.width || frame.height != size_.height) {
    error = "a frame of " + std::to_string(frame.width) + " x " +
            std::to_string(frame.height) + " pixels in a video of " +
            std::to_string(size_.width) + " x " + std::to_string(size_.height);
    return false;
  }
  // The spans point into the frame's own pixels and serve only this call; clearing keeps the
  // vector's capacity for the next frame.
  rows_.clear();
  for (unsigned y = 0; y < frame.height; ++y) {
    rows_.push_back(std::as_bytes(std::span(frame.Row(y), frame.width)));
  }
  std::string reason;
  if (encoder_->Write(rows_, reason)) return true;
  error = EncoderFailure(reason);
  return false;
}

bool VideoFileSink::Commit(std::string& error) {
  const int status = encoder_->Finish();
  if (status != 0) {
    error = "ffmpeg failed (" + DescribeExit(status) + ")";
    return false;
  }
  return file_->Commit(error);
}

std::string VideoFileSink::EncoderFailure(const std::string& reason) {
  return "ffmpeg took no more frames: " + reason + " (" +
         DescribeExit(encoder_->Finish()) + ")";
}
