// Frames to a video file: ffmpeg reads raw frames of the plan's size from a
// pipe,
// takes the show's music cut to the captured section, and writes H.264 with
// AAC sound into a temporary file that becomes the video on Commit.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/CapturePlan.h"
#include "host/FrameSink.h"
#include "host/PendingFile.h"
#include "platform/win/PipedProcess.h"

class VideoFileSink final : public FrameSink {
 public:
  // Starts ffmpeg for `target`; `music` is the music file, or none for a
  // silent video. Null, with the reason in `error`, when ffmpeg cannot be
  // started.
  static std::unique_ptr<VideoFileSink> Open(
      const std::filesystem::path& target, const CapturePlan& plan,
      const std::optional<std::filesystem::path>& music, std::string& error);
  VideoFileSink(std::unique_ptr<PendingFile> file,
                std::unique_ptr<PipedProcess> encoder,
                platform::FrameSize size);

  bool Write(const FrameView& frame, std::string& error) override;
  bool Commit(std::string& error) override;
  std::string Name() const override { return file_->target().string(); }

  // ffmpeg's arguments for writing `output` (a path ffmpeg may not read as
  // an option or a protocol: see FfmpegPath).
  static std::vector<std::string> EncoderArguments(
      const std::string& output, const CapturePlan& plan,
      const std::optional<std::string>& music);
  // A file as ffmpeg must be given it: absolute, behind "file:" so that no
  // name is taken for an option ("-x.mp4") or another protocol ("pipe:").
  static std::string FfmpegPath(const std::filesystem::path& file);

 private:
  // The pipe broke or ffmpeg failed: why, with its exit.
  std::string EncoderFailure(const std::string& reason);

  std::unique_ptr<PendingFile> file_;
  // After file_: ffmpeg ends before its temporary file is removed.
  std::unique_ptr<PipedProcess> encoder_;
  platform::FrameSize size_;
  std::vector<std::span<const std::byte>> rows_;  // one frame's rows, top first
};
