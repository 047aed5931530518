// The allocator's threshold for blocks mapped on their own (mallopt).
#include "platform/win/Allocator.h"

#include <malloc.h>

namespace platform {

void MapBlocksOnTheirOwnFrom(std::size_t bytes) {
  mallopt(M_MMAP_THRESHOLD, static_cast<int>(bytes));
}

}  // namespace platform
