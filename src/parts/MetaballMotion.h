// The point charges of the metaballs and how they drift: each steers towards
// a random target inside the cube [-1, 1]^3 at a bounded speed and takes a
// new target when its timer runs out.
#pragma once

#include <array>
#include <cstdint>
#include <span>

struct Metaball {
  float position[3] = {0, 0, 0};
  float velocity[3] = {0, 0, 0};
  float target[3] = {0, 0, 0};
  float timer = 0;
  float strength = 1.0f;
};

class MetaballMotion {
 public:
  static constexpr int kMaxMetaballs = 128;

  // Seeds the generator from the millisecond timer and places the charges
  // at the centre, at rest, each with a random target.
  MetaballMotion();

  // Moves every charge by one step of dt and keeps it at least `margin`
  // inside each wall of the cube.
  void Update(float dt, float margin);

  Metaball& metaball(int index) { return metaballs_[index]; }
  const Metaball& metaball(int index) const { return metaballs_[index]; }
  // The first count() charges, the ones that move and make the field.
  std::span<const Metaball> charges() const {
    return {metaballs_.data(), static_cast<std::size_t>(count_)};
  }
  int count() const { return count_; }
  void SetCount(int count) { count_ = count; }

 private:
  int NextRandom();
  float TargetComponent();
  void RandomTarget(Metaball& ball);

  std::uint32_t randomState_ = 1;
  int count_ = 8;
  std::array<Metaball, kMaxMetaballs> metaballs_{};
};
