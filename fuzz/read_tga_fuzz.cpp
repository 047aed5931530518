// Any bytes as a Targa picture: decoded or refused, never read or written
// out of bounds.
#include <cstddef>
#include <cstdint>

#include "engine/resources/ImageReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  DecodeTga(FileBytes(data, size));
  return 0;
}
