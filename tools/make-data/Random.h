// Deterministic pseudo-random numbers: the same seed gives the same data set
// on every machine and every run.
#pragma once

#include <cstdint>

namespace make_data {

// Well-mixed 32-bit hash of a 32-bit value.
constexpr std::uint32_t Hash(std::uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352du;
  x ^= x >> 15;
  x *= 0x846ca68bu;
  x ^= x >> 16;
  return x;
}

constexpr std::uint32_t Hash(std::uint32_t x, std::uint32_t y) {
  return Hash(x ^ Hash(y + 0x9e3779b9u));
}

// Maps a hash to [0, 1).
constexpr float UnitFloat(std::uint32_t h) {
  return static_cast<float>(h >> 8) * (1.0f / 16777216.0f);
}

class Random {
 public:
  explicit Random(std::uint32_t seed) : state_(Hash(seed)) {}

  std::uint32_t Next() {
    state_ += 0x9e3779b9u;
    return Hash(state_);
  }
  // Uniform in [0, 1).
  float Unit() { return UnitFloat(Next()); }
  // Uniform in [lo, hi).
  float Range(float lo, float hi) { return lo + (hi - lo) * Unit(); }
  // Uniform in [-1, 1).
  float Bipolar() { return 2.0f * Unit() - 1.0f; }

 private:
  std::uint32_t state_;
};

}  // namespace make_data
