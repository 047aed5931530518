// The charges' field: reading the charges into the layout its sums use.
#include "parts/ChargeField.h"

void ChargeField::Load() const {
  const std::span<const Metaball> balls = motion_.charges();
  charges_.count = static_cast<int>(balls.size());
  for (int index = 0; index < charges_.count; ++index) {
    const Metaball& ball = balls[index];
    charges_.x[index] = ball.position[0];
    charges_.y[index] = ball.position[1];
    charges_.z[index] = ball.position[2];
    charges_.strength[index] = ball.strength;
  }
  // The normal sums four charges at a time: up to the next multiple of
  // four, charges without strength, far away, which add nothing (and no
  // 0 / 0).
  for (int index = charges_.count; index % 4 != 0; ++index) {
    charges_.x[index] = charges_.y[index] = charges_.z[index] = 1000.0f;
    charges_.strength[index] = 0.0f;
  }
  stale_ = false;
}
