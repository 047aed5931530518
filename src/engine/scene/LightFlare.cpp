// Choosing and drawing a frame of the flare.
#include "engine/scene/LightFlare.h"

#include <algorithm>
#include <utility>

LightFlare::LightFlare(std::vector<FlareFrame> frames, IDirect3DDevice8* device)
    : frames_(std::move(frames)), sprite_(device) {}

void LightFlare::Render(std::uint32_t frameIndex) {
  // Without this check size() - 1 would wrap around and an empty vector would be indexed.
  if (frames_.empty()) return;
  const std::size_t last = frames_.size() - 1;
  // With 3 frames, frameIndex 7 becomes min(7, 2) = 2.
  const FlareFrame& frame = frames_[std::min<std::size_t>(frameIndex, last)];
  for (const FlareElement& element : frame.elements) {
    sprite_.Draw(element.x, element.y, element.size);
  }
}
