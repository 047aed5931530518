// The texture cache's exception: one 32-bit error code, thrown by value.
#pragma once

#include <cstdint>

struct CTextureException {
  // LoadTexture was given no file name.
  static constexpr std::uint32_t kNoName = 3;

  std::uint32_t code;
};
