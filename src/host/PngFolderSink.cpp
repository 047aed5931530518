// Numbered PNG frames.
#include "host/PngFolderSink.h"

#include <algorithm>
#include <cstdio>

#include "host/PendingFile.h"
#include "platform/d3dx/PngFile.h"

// Captured frames become numbered files: each is copied into a reused buffer, written through a
// PendingFile and counted once renamed. The number is padded to at least six digits, so frame 42
// is 000042.png and frame 1000000 simply gets a longer name.
std::filesystem::path PngFolderSink::PathOf(std::uint64_t frame) const {
  char name[32];
  std::snprintf(name, sizeof name, "%06llu.png",
                static_cast<unsigned long long>(frame));
  return folder_ / name;
}

bool PngFolderSink::Write(const FrameView& frame, std::string& error) {
  picture_.resize(std::size_t{frame.width} * frame.height);
  for (unsigned y = 0; y < frame.height; ++y) {
    // Sets the top byte, the alpha, to full and leaves the colour bits as they are.
    std::transform(frame.Row(y), frame.Row(y) + frame.width,
                   picture_.begin() + std::size_t{y} * frame.width,
                   [](std::uint32_t pixel) { return pixel | 0xFF000000u; });
  }
  PendingFile file(PathOf(written_));
  std::string reason;
  if (!WritePng(file.temporary().string(), frame.width, frame.height,
                picture_.data(), &reason) ||
      !file.Commit(reason)) {
    error = file.target().string() + ": " +
            (reason.empty() ? "cannot be written" : reason);
    return false;
  }
  // Counted only after the rename, so a failed write leaves the number to the next frame.
  ++written_;
  return true;
}
