// The one picture every element of a scene's flare is drawn with. Each draw
// turns the picture a little further: the turn is added, never reset, so the
// flare keeps spinning across elements and frames.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/resources/Sprite2D.h"

class FlareSprite {
 public:
  // The show's flare picture, loaded on the device as every show picture is.
  static constexpr const char* kPictureName = "data\\flarka.tga";
  // Turn added by every draw, in radians.
  static constexpr float kTurnPerDraw = 0.1f;

  explicit FlareSprite(IDirect3DDevice8* device);

  // Draws the picture centred near (x, y), scaled by size / 50, unless the
  // point lies outside the open rectangle 0 < x < 800, 0 < y < 600.
  void Draw(std::int32_t x, std::int32_t y, float size);

  const Sprite2D& sprite() const { return *sprite_; }

 private:
  std::unique_ptr<Sprite2D> sprite_;
};
