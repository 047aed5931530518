// Value noise: hashed lattice values joined by a quintic fade, which keeps
// the first and second derivatives continuous across cell borders.
#include "make-data/Noise.h"

#include <cmath>

#include "make-data/Random.h"

namespace make_data {
namespace {

// Turns a position and a seed into repeatable smooth noise without stored tables. ValueNoise
// hashes the four corners of the cell around the point and blends them with faded offsets;
// FractalNoise layers several such results.
float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }

// The row is hashed with the seed first and the column after it, so (i, j) and (j, i) get
// unrelated values.
float LatticeValue(int i, int j, std::uint32_t seed) {
  return UnitFloat(Hash(static_cast<std::uint32_t>(i),
                        Hash(static_cast<std::uint32_t>(j), seed)));
}

}  // namespace

float ValueNoise(float x, float y, std::uint32_t seed) {
  // floor keeps cells even below zero: x = -0.25 gives cell -1 and offset 0.75, where a plain cast
  // would give cell 0.
  const float fx = std::floor(x);
  const float fy = std::floor(y);
  const int i = static_cast<int>(fx);
  const int j = static_cast<int>(fy);
  const float u = Fade(x - fx);
  const float v = Fade(y - fy);
  const float a = LatticeValue(i, j, seed);
  const float b = LatticeValue(i + 1, j, seed);
  const float c = LatticeValue(i, j + 1, seed);
  const float d = LatticeValue(i + 1, j + 1, seed);
  const float top = a + (b - a) * u;
  const float bottom = c + (d - c) * u;
  return top + (bottom - top) * v;
}

float FractalNoise(float x, float y, int octaves, std::uint32_t seed) {
  float sum = 0.0f;
  float weight = 1.0f;
  float total = 0.0f;
  for (int octave = 0; octave < octaves; ++octave) {
    // Each octave gets its own seed, so the layers don't repeat one lattice at different scales.
    sum += weight * ValueNoise(x, y, seed + static_cast<std::uint32_t>(octave));
    total += weight;
    weight *= 0.5f;
    x *= 2.0f;
    y *= 2.0f;
  }
  // Three octaves weigh 1 + 0.5 + 0.25 = 1.75. At least one octave is required, or the divisor is
  // 0.
  return sum / total;
}

}  // namespace make_data
