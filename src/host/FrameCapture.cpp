// Frame pictures.
#include "host/FrameCapture.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/d3dx/PngFile.h"

std::string FrameCapture::PathFor(std::uint32_t showClock) const {
  char name[32];
  std::snprintf(name, sizeof name, "%06u.png", showClock);
  return (std::filesystem::path(directory_) / name).string();
}

bool FrameCapture::AfterFrame(std::uint32_t showClock,
                              IDirect3DDevice8& device) {
  if (failed_ || clocks_.erase(showClock) == 0) return !failed_;
  std::error_code ignored;
  std::filesystem::create_directories(directory_, ignored);
  const auto pixels = device.ReadFrame();
  std::string error;
  if (pixels.size() != kFrameWidth * kFrameHeight) {
    error = "the device keeps no frame to read";
  } else if (!WritePng(PathFor(showClock), kFrameWidth, kFrameHeight,
                       pixels.data(), &error) &&
             error.empty()) {
    error = "write failed";
  }
  if (!error.empty()) {
    std::fprintf(stderr, "demo: cannot write frame \"%s\": %s\n",
                 PathFor(showClock).c_str(), error.c_str());
    failed_ = true;
  }
  return !failed_;
}
