// A scene's screen-space flare: for every unit of scene time, a list of
// sprites worked out ahead of time and stored in the scene file, drawn over
// the finished scene with one shared flare picture.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/FlareFrame.h"
#include "engine/scene/FlareSprite.h"

class LightFlare {
 public:
  // Makes the flare picture on the device.
  LightFlare(std::vector<FlareFrame> frames, IDirect3DDevice8* device);

  // Draws the elements of frame frameIndex in order; past the last frame the
  // last one holds. A flare without frames draws nothing.
  void Render(std::uint32_t frameIndex);

  const std::vector<FlareFrame>& frames() const { return frames_; }
  const FlareSprite& sprite() const { return sprite_; }

 private:
  std::vector<FlareFrame> frames_;
  FlareSprite sprite_;
};
