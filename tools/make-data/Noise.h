// Smooth value noise on a unit lattice.
#pragma once

#include <cstdint>

namespace make_data {

// Noise in [0, 1] at (x, y) in lattice units.
float ValueNoise(float x, float y, std::uint32_t seed);

// Sum of octaves of ValueNoise, each at twice the frequency and half the
// weight of the one before; normalised to [0, 1].
float FractalNoise(float x, float y, int octaves, std::uint32_t seed);

}  // namespace make_data
