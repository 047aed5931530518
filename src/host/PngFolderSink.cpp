// Numbered PNG frames.
#include "host/PngFolderSink.h"

#include <algorithm>
#include <cstdio>

#include "host/PendingFile.h"
#include "platform/d3dx/PngFile.h"

std::filesystem::path PngFolderSink::PathOf(std::uint64_t frame) const {
  char name[32];
  std::snprintf(name, sizeof name, "%06llu.png",
                static_cast<unsigned long long>(frame));
  return folder_ / name;
}

bool PngFolderSink::Write(const FrameView& frame, std::string& error) {
  picture_.resize(std::size_t{kFrameWidth} * kFrameHeight);
  for (unsigned y = 0; y < kFrameHeight; ++y) {
    std::transform(frame.Row(y), frame.Row(y) + kFrameWidth,
                   picture_.begin() + std::size_t{y} * kFrameWidth,
                   [](std::uint32_t pixel) { return pixel | 0xFF000000u; });
  }
  PendingFile file(PathOf(written_));
  std::string reason;
  if (!WritePng(file.temporary().string(), kFrameWidth, kFrameHeight,
                picture_.data(), &reason) ||
      !file.Commit(reason)) {
    error = file.target().string() + ": " +
            (reason.empty() ? "cannot be written" : reason);
    return false;
  }
  ++written_;
  return true;
}
