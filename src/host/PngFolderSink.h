// Frames to a folder as numbered PNG pictures: 000000.png for the first
// captured frame, then 000001.png and on. Each picture is written under a
// temporary name and renamed when complete.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "host/FrameSink.h"

class PngFolderSink final : public FrameSink {
 public:
  // The folder must exist.
  explicit PngFolderSink(std::filesystem::path folder)
      : folder_(std::move(folder)) {}

  bool Write(const FrameView& frame, std::string& error) override;
  bool Commit(std::string&) override { return true; }
  std::string Name() const override { return folder_.string(); }

  // The picture of the n-th captured frame.
  std::filesystem::path PathOf(std::uint64_t frame) const;

 private:
  std::filesystem::path folder_;
  std::uint64_t written_ = 0;
  std::vector<std::uint32_t> picture_;  // opaque, top row first
};
