// The scene loader's exception: one 32-bit error code, thrown by value.
#pragma once

#include <cstdint>

struct NRT_CException {
  // A texture of the material section failed for a reason other than a
  // missing name.
  static constexpr std::uint32_t kTextureFailure = 3;
  // Load was called on a scene that has no device.
  static constexpr std::uint32_t kNoDevice = 4;

  std::uint32_t code;
};
