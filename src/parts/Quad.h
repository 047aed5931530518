// Four floats side by side, and the lanes where a comparison of them holds:
// the vector type of the metaball field's sums and the walk's corner values.
#pragma once

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Four floats side by side (any processor: the compiler lowers them).
using Quad = float __attribute__((vector_size(16)));
using QuadMask = std::int32_t __attribute__((vector_size(16)));

// Bit l set where lane l of the mask is.
inline unsigned LaneBits(QuadMask mask) {
#if defined(__SSE2__)
  return static_cast<unsigned>(_mm_movemask_ps(reinterpret_cast<__m128>(mask)));
#else
  unsigned bits = 0;
  for (int lane = 0; lane < 4; ++lane)
    bits |= unsigned{mask[lane] != 0} << lane;
  return bits;
#endif
}
