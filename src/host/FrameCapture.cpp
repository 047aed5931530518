// Frame pictures.
#include "host/FrameCapture.h"

#include <cstdio>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "platform/d3d/Presentation.h"
#include "platform/d3dx/PngFile.h"

// Writes the frames whose show clocks are wanted, using the set of clocks as the list of work
// still to do. AfterFrame strikes a clock from the set, reads the presented frame back from the
// device and saves it under the name PathFor gives. Whatever stays in the set has not been
// attempted, and UnwrittenClocks lists it. The first failed write stops all later ones.
std::string FrameCapture::PathFor(std::uint32_t showClock) const {
  char name[32];
  std::snprintf(name, sizeof name, "%06u.png", showClock);
  return (std::filesystem::path(directory_) / name).string();
}

bool WritePresentedFrame(IDirect3DDevice8& device, const std::string& path,
                         std::string& error) {
  platform::Presentation& presentation = platform::PresentationOf(device);
  const platform::FrameSize size = presentation.frameSize();
  const auto pixels = presentation.ReadFrame();
  if (pixels.size() != std::size_t{size.width} * size.height) {
    error = "the device keeps no frame to read";
  } else if (!WritePng(path, size.width, size.height, pixels.data(), &error) &&
             error.empty()) {
    error = "write failed";
  }
  // The text alone decides the result, so `error` must be empty on entry.
  return error.empty();
}

bool FrameCapture::AfterFrame(std::uint32_t showClock,
                              IDirect3DDevice8& device) {
  // The erase both tests and consumes the clock, so a clock presented twice is written once.
  if (failed_ || clocks_.erase(showClock) == 0) return !failed_;
  std::error_code ignored;
  // The result can be ignored because a folder that could not be made shows up as a failed write
  // below.
  std::filesystem::create_directories(directory_, ignored);
  std::string error;
  if (!WritePresentedFrame(device, PathFor(showClock), error)) {
    std::fprintf(stderr, "demo: cannot write frame \"%s\": %s\n",
                 PathFor(showClock).c_str(), error.c_str());
    failed_ = true;
  }
  return !failed_;
}

std::string FrameCapture::UnwrittenClocks() const {
  std::string list;
  for (auto clock = clocks_.begin(); clock != clocks_.end();) {
    // A run of consecutive clocks is one range.
    auto last = clock;
    // With 5, 7, 8 and 9 left, 5 stands alone and `last` runs from 7 to 9, giving "5, 7-9".
    while (std::next(last) != clocks_.end() && *std::next(last) == *last + 1) {
      ++last;
    }
    if (!list.empty()) list += ", ";
    list += std::to_string(*clock);
    if (last != clock) list += "-" + std::to_string(*last);
    clock = std::next(last);
  }
  return list;
}
