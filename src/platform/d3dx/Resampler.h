// Scaling of a rectangle of 32-bit pixels to another size with the filters
// of the surface and texture loaders.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

#include "platform/d3dx/D3DX.h"

namespace d3dx {

enum class FilterKind { kNone, kPoint, kLinear, kTriangle, kBox };

// A filter argument taken apart: the kind and whether samples beyond an edge
// are mirrored back in (the default is to wrap around to the opposite edge).
struct Filter {
  FilterKind kind = FilterKind::kTriangle;
  bool mirrorU = false;
  bool mirrorV = false;
};

// A non-empty rectangle with no negative coordinate that reaches no further
// right than `width` and no further down than `height`.
bool RectFits(const RECT& rect, std::uint64_t width, std::uint64_t height);

// Null for a kind outside NONE..BOX. D3DX_DEFAULT gives `defaultKind`.
std::optional<Filter> ParseFilter(DWORD filter, FilterKind defaultKind);

// Source pixels: `width` x `height` 0xAARRGGBB values read at `origin`, rows
// `pitch` bytes apart, with no alignment required. Opaque sources (X8R8G8B8)
// read with alpha 0xFF.
struct PixelSource {
  const std::uint8_t* origin;
  std::size_t pitch;
  unsigned width;
  unsigned height;
  bool opaque;
};

// Destination pixels: `width` x `height` values at `origin`, rows
// `pitchInPixels` apart. Opaque destinations get alpha 0xFF.
struct PixelTarget {
  std::uint32_t* origin;
  std::size_t pitchInPixels;
  unsigned width;
  unsigned height;
  bool opaque;
};

// Fills the whole target from the whole source. Source pixels equal to
// `colorKey` (when it is not 0) count as transparent black. With
// FilterKind::kNone the source is copied unscaled to the top-left corner and
// target pixels beyond it become transparent black.
void Resample(const PixelSource& source, const PixelTarget& target,
              const Filter& filter, D3DCOLOR colorKey);

}  // namespace d3dx
