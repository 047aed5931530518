// Placement of one flare element on the screen.
#include "engine/scene/FlareSprite.h"

#include <cmath>

namespace {

constexpr std::int32_t kScreenWidth = 800;
constexpr std::int32_t kScreenHeight = 600;
// Scale per unit of element size, and half the flare picture's width in
// pixels at scale 1.
constexpr float kScalePerSize = 0.02f;
constexpr float kHalfPicture = 127.5f;

}  // namespace

FlareSprite::FlareSprite(IDirect3DDevice8* device)
    : sprite_(MakeShowPicture(kPictureName, device)) {}

void FlareSprite::Draw(std::int32_t x, std::int32_t y, float size) {
  if (x <= 0 || x >= kScreenWidth || y <= 0 || y >= kScreenHeight) return;
  const float scale = size * kScalePerSize;
  const float half = scale * kHalfPicture;
  // The corner moves by the whole pixels of the half size; the turn is about
  // the exact half size.
  const float corner = std::trunc(half);
  sprite_->SetPosition(static_cast<float>(x) - corner,
                       static_cast<float>(y) - corner);
  sprite_->SetRotationCenter(half, half);
  sprite_->SetScale(scale, scale);
  sprite_->Rotate(kTurnPerDraw);
  sprite_->Draw();
}
