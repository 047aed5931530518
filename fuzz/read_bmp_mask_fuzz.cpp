// Any bytes as an alpha mask file, and a decoded mask stretched onto
// pictures smaller and larger than itself.
#include <cstddef>
#include <cstdint>

#include "engine/resources/ImageReaders.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const Decoded<AlphaMask> mask = DecodeBmpMask(FileBytes(data, size));
  if (!mask.ok()) return 0;
  for (std::uint32_t side : {1u, 7u, 64u}) {
    Image image{side, side + 1,
                std::vector<std::uint32_t>(std::size_t{side} * (side + 1))};
    ApplyAlphaMask(image, mask.value);
  }
  return 0;
}
