// Any bytes as a JPEG picture: decoded or refused, never read or written
// out of bounds, never ending the process.
#include <cstddef>
#include <cstdint>

#include "engine/resources/ImageReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  DecodeJpeg(FileBytes(data, size));
  return 0;
}
