// How the C library's allocator hands freed memory back to the system.
#pragma once

#include <cstddef>

namespace platform {

// Blocks of `bytes` and more are mapped on their own and unmapped when
// freed, from now on: the threshold stays where it is set instead of rising
// after the first such block is freed (glibc's habit), which would keep
// later ones in the heap. Nothing where the allocator has no such choice.
void MapBlocksOnTheirOwnFrom(std::size_t bytes);

}  // namespace platform
