// How the show's processes hand freed memory back to the system. Pictures,
// frames and their copies are freed as the show goes on; blocks from this
// size up are mapped on their own and unmapped when freed. Left to itself,
// glibc's allocator raises this threshold after the first such block is
// freed and keeps later ones in its heap, where the memory stays.
#pragma once

#include <cstddef>

inline constexpr std::size_t kOwnMappingThreshold = 128 * 1024;
