// A read-back frame lent to its user for the length of one call.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/d3d/DeviceState.h"
#include "platform/win/PlatformSettings.h"

// width x height words whose little-endian bytes are blue, green,
// red and a fourth byte that is not alpha (what the frame's alpha channel
// held, or nothing): callers that need opacity set it themselves.
struct FrameView {
  const std::uint32_t* pixels = nullptr;  // the first stored row
  bool bottomUp = false;                  // rows stored from the bottom
  unsigned width = kFrameWidth;
  unsigned height = kFrameHeight;

  // Row y of the picture, counted from the top.
  const std::uint32_t* Row(unsigned y) const {
    const unsigned stored = bottomUp ? height - 1 - y : y;
    return pixels + std::size_t{stored} * width;
  }
};

using FrameUser = std::function<void(const FrameView&)>;
