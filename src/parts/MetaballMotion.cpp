// The charges' drift and the random numbers that steer it.
#include "parts/MetaballMotion.h"

#include <cmath>

#include "platform/win/Win.h"

namespace {
constexpr float kTwoOverMax = 2.0f / 32767.0f;
constexpr float kOneOverMax = 1.0f / 32767.0f;
}  // namespace

MetaballMotion::MetaballMotion() {
  randomState_ = timeGetTime();
  for (int index = 0; index < count_; ++index) {
    Metaball& ball = metaballs_[index];
    for (float& component : ball.target) component = TargetComponent();
    ball.timer = static_cast<float>(NextRandom()) * kOneOverMax;
  }
}

// The classic C library generator: 15-bit results from a linear
// congruential sequence, so a seed gives the same motion everywhere.
int MetaballMotion::NextRandom() {
  randomState_ = randomState_ * 214013u + 2531011u;
  return static_cast<int>((randomState_ >> 16) & 0x7FFF);
}

float MetaballMotion::TargetComponent() {
  return (static_cast<float>(NextRandom()) * kTwoOverMax - 1.0f) * 0.5f;
}

void MetaballMotion::RandomTarget(Metaball& ball) {
  ball.timer = static_cast<float>(NextRandom()) * kOneOverMax;
  for (float& component : ball.target) component = TargetComponent();
}

void MetaballMotion::Update(float dt, float margin) {
  const float low = margin - 1.0f;
  const float high = 1.0f - margin;
  for (int index = 0; index < count_; ++index) {
    Metaball& ball = metaballs_[index];
    for (int axis = 0; axis < 3; ++axis) {
      ball.position[axis] += dt * ball.velocity[axis];
    }
    ball.timer -= dt;
    if (ball.timer < 0) RandomTarget(ball);

    float d[3];
    float length2 = 0;
    for (int axis = 0; axis < 3; ++axis) {
      d[axis] = ball.target[axis] - ball.position[axis];
      length2 += d[axis] * d[axis];
    }
    // A charge sitting exactly on its target has no direction to steer in.
    if (length2 > 0) {
      const float length = std::sqrt(length2);
      for (int axis = 0; axis < 3; ++axis) {
        ball.velocity[axis] += d[axis] / length * dt * 0.1f;
      }
    }
    float speed2 = 0;
    for (float v : ball.velocity) speed2 += v * v;
    if (speed2 > 0.04f) {
      const float scale = 0.2f / std::sqrt(speed2);
      for (float& v : ball.velocity) v *= scale;
    }
    for (int axis = 0; axis < 3; ++axis) {
      if (ball.position[axis] < low) {
        ball.position[axis] = low;
        ball.velocity[axis] = 0;
      } else if (ball.position[axis] > high) {
        ball.position[axis] = high;
        ball.velocity[axis] = 0;
      }
    }
  }
}
