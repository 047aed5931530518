// Separable resampling: each destination pixel is a normalised weighted sum
// of source pixels, first along rows, then along columns. A destination pixel
// d covers source coordinates [d, d + 1) * scale with scale = source length /
// destination length, and source pixel i has its centre at i + 0.5.
#include "platform/d3dx/Resampler.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

namespace d3dx {

bool RectFits(const RECT& rect, std::uint64_t width, std::uint64_t height) {
  return rect.left >= 0 && rect.top >= 0 && rect.left < rect.right &&
         rect.top < rect.bottom &&
         static_cast<std::uint64_t>(rect.right) <= width &&
         static_cast<std::uint64_t>(rect.bottom) <= height;
}

std::optional<Filter> ParseFilter(DWORD filter, FilterKind defaultKind) {
  if (filter == D3DX_DEFAULT) return Filter{.kind = defaultKind};
  const DWORD kind = filter & 0xFF;
  if (kind < D3DX_FILTER_NONE || kind > D3DX_FILTER_BOX) return std::nullopt;
  return Filter{.kind = static_cast<FilterKind>(kind - D3DX_FILTER_NONE),
                .mirrorU = (filter & D3DX_FILTER_MIRROR_U) != 0,
                .mirrorV = (filter & D3DX_FILTER_MIRROR_V) != 0};
}

namespace {

using Channels = std::array<float, 4>;  // a, r, g, b

// Each channel rounded to the nearest level, halves away from zero. A float
// plus one half is exact in a double, so truncating that sum rounds as
// lround does, without its call.
std::uint32_t Pack(const Channels& channels) {
  std::uint32_t pixel = 0;
  for (float channel : channels) {
    const double level = std::clamp(channel, 0.0f, 255.0f);
    pixel = pixel << 8 | static_cast<std::uint32_t>(level + 0.5);
  }
  return pixel;
}

void Accumulate(Channels& sum, std::uint32_t pixel, float weight) {
  for (int c = 0; c < 4; ++c) {
    sum[c] += weight * static_cast<float>((pixel >> (24 - 8 * c)) & 0xFF);
  }
}

// Source pixel (x, y), keyed and with alpha filled in.
std::uint32_t Fetch(const PixelSource& source, unsigned x, unsigned y,
                    D3DCOLOR colorKey) {
  std::uint32_t pixel;
  std::memcpy(&pixel, source.origin + y * source.pitch + 4 * std::size_t{x},
              sizeof pixel);
  if (source.opaque) pixel |= 0xFF000000u;
  return (colorKey != 0 && pixel == colorKey) ? 0u : pixel;
}

// The source as a tight block of fetched pixels.
std::vector<std::uint32_t> Gather(const PixelSource& source,
                                  D3DCOLOR colorKey) {
  std::vector<std::uint32_t> pixels(std::size_t{source.width} * source.height);
  for (unsigned y = 0; y < source.height; ++y) {
    for (unsigned x = 0; x < source.width; ++x) {
      pixels[std::size_t{y} * source.width + x] = Fetch(source, x, y, colorKey);
    }
  }
  return pixels;
}

void Store(const PixelTarget& target, unsigned x, unsigned y,
           std::uint32_t pixel) {
  target.origin[y * target.pitchInPixels + x] =
      target.opaque ? pixel | 0xFF000000u : pixel;
}

void CopyUnscaled(const PixelSource& source, D3DCOLOR colorKey,
                  const PixelTarget& target) {
  for (unsigned y = 0; y < target.height; ++y) {
    for (unsigned x = 0; x < target.width; ++x) {
      const bool inside = x < source.width && y < source.height;
      Store(target, x, y, inside ? Fetch(source, x, y, colorKey) : 0u);
    }
  }
}

// Source pixel under the centre of destination pixel d: floor((d + 0.5) *
// scale), in integers.
unsigned NearestSource(unsigned d, unsigned sourceLength,
                       unsigned targetLength) {
  return static_cast<unsigned>((2 * std::uint64_t{d} + 1) * sourceLength /
                               (2 * std::uint64_t{targetLength}));
}

void PointSample(const PixelSource& source, D3DCOLOR colorKey,
                 const PixelTarget& target) {
  for (unsigned y = 0; y < target.height; ++y) {
    const unsigned sy = NearestSource(y, source.height, target.height);
    for (unsigned x = 0; x < target.width; ++x) {
      const unsigned sx = NearestSource(x, source.width, target.width);
      Store(target, x, y, Fetch(source, sx, sy, colorKey));
    }
  }
}

// Source index of pixel i, which may lie beyond either edge.
unsigned EdgeIndex(long i, unsigned length, bool mirror) {
  const long n = length;
  if (!mirror) return static_cast<unsigned>(((i % n) + n) % n);
  const long m = ((i % (2 * n)) + 2 * n) % (2 * n);
  return static_cast<unsigned>(m < n ? m : 2 * n - 1 - m);
}

// Weight of source pixel i for a destination pixel centred on source
// coordinate `centre`, before normalisation.
//  linear:   tent of radius 1 (bilinear interpolation);
//  triangle: tent as wide as the destination pixel when shrinking, so every
//            source pixel contributes by its distance; bilinear when growing;
//  box:      the part of the source pixel the destination pixel covers.
double Weight(FilterKind kind, double scale, double centre, long i) {
  const double distance = std::fabs(static_cast<double>(i) + 0.5 - centre);
  switch (kind) {
    case FilterKind::kLinear:
      return 1.0 - distance;
    case FilterKind::kTriangle:
      return 1.0 - distance / std::max(1.0, scale);
    default: {
      const double half = scale / 2;
      const double low = std::max(centre - half, static_cast<double>(i));
      const double high = std::min(centre + half, static_cast<double>(i) + 1);
      return high - low;
    }
  }
}

struct Tap {
  unsigned index;
  float weight;
};

// For each destination pixel d, its taps are taps[first[d]..first[d + 1]).
struct TapTable {
  std::vector<Tap> taps;
  std::vector<std::size_t> first{0};
};

TapTable BuildTaps(FilterKind kind, unsigned sourceLength,
                   unsigned targetLength, bool mirror) {
  const double scale = static_cast<double>(sourceLength) / targetLength;
  const double reach = std::max(1.0, scale) + 1;
  TapTable table;
  for (unsigned d = 0; d < targetLength; ++d) {
    const double centre = (d + 0.5) * scale;
    const std::size_t begin = table.taps.size();
    double total = 0;
    const long last = static_cast<long>(std::ceil(centre + reach));
    for (long i = static_cast<long>(std::floor(centre - reach)); i <= last;
         ++i) {
      const double weight = Weight(kind, scale, centre, i);
      if (weight <= 0) continue;
      table.taps.push_back(
          {EdgeIndex(i, sourceLength, mirror), static_cast<float>(weight)});
      total += weight;
    }
    for (std::size_t t = begin; t < table.taps.size(); ++t) {
      table.taps[t].weight = static_cast<float>(table.taps[t].weight / total);
    }
    table.first.push_back(table.taps.size());
  }
  return table;
}

void FilterSeparably(const std::vector<std::uint32_t>& pixels, unsigned width,
                     unsigned height, const PixelTarget& target,
                     const Filter& filter) {
  const TapTable columns =
      BuildTaps(filter.kind, width, target.width, filter.mirrorU);
  const TapTable rows =
      BuildTaps(filter.kind, height, target.height, filter.mirrorV);

  // Rows scaled to the target width, still at the source height.
  std::vector<Channels> across(std::size_t{target.width} * height);
  for (unsigned y = 0; y < height; ++y) {
    const std::uint32_t* row = &pixels[std::size_t{y} * width];
    for (unsigned x = 0; x < target.width; ++x) {
      Channels sum{};
      for (std::size_t t = columns.first[x]; t < columns.first[x + 1]; ++t) {
        Accumulate(sum, row[columns.taps[t].index], columns.taps[t].weight);
      }
      across[std::size_t{y} * target.width + x] = sum;
    }
  }
  for (unsigned y = 0; y < target.height; ++y) {
    for (unsigned x = 0; x < target.width; ++x) {
      Channels sum{};
      for (std::size_t t = rows.first[y]; t < rows.first[y + 1]; ++t) {
        const Channels& in =
            across[std::size_t{rows.taps[t].index} * target.width + x];
        for (int c = 0; c < 4; ++c) sum[c] += rows.taps[t].weight * in[c];
      }
      Store(target, x, y, Pack(sum));
    }
  }
}

// Whether each side of the target is the source's, or exactly half of it,
// and not both the same: the box filter's mipmap step, where every target
// pixel averages a pair or a square of source pixels with equal weights.
bool HalvesExactly(const PixelSource& source, const PixelTarget& target) {
  const auto halvesOrKeeps = [](unsigned from, unsigned to) {
    return to == from || 2 * std::uint64_t{to} == from;
  };
  return halvesOrKeeps(source.width, target.width) &&
         halvesOrKeeps(source.height, target.height) &&
         (source.width != target.width || source.height != target.height);
}

// The box filter at exactly half size in integers. The weights are halves
// and quarters, so the separable sums are exact and their rounding (halves
// up) is the integer average's with half the divisor added. Two channels
// share a word: the sums of up to four bytes stay within their 16-bit lanes.
void HalveByBox(const PixelSource& source, D3DCOLOR colorKey,
                const PixelTarget& target) {
  constexpr std::uint32_t kLanes = 0x00FF00FFu;
  const unsigned stepX = source.width / target.width;
  const unsigned stepY = source.height / target.height;
  const unsigned shift = stepX * stepY / 2;  // log2 of 2 or 4 pixels
  const std::uint32_t half = (1u << shift >> 1) * 0x00010001u;
  for (unsigned y = 0; y < target.height; ++y) {
    for (unsigned x = 0; x < target.width; ++x) {
      std::uint32_t blueRed = 0;
      std::uint32_t greenAlpha = 0;
      for (unsigned dy = 0; dy < stepY; ++dy) {
        for (unsigned dx = 0; dx < stepX; ++dx) {
          const std::uint32_t pixel =
              Fetch(source, x * stepX + dx, y * stepY + dy, colorKey);
          blueRed += pixel & kLanes;
          greenAlpha += pixel >> 8 & kLanes;
        }
      }
      blueRed = (blueRed + half) >> shift & kLanes;
      greenAlpha = (greenAlpha + half) >> shift & kLanes;
      Store(target, x, y, greenAlpha << 8 | blueRed);
    }
  }
}

}  // namespace

void Resample(const PixelSource& source, const PixelTarget& target,
              const Filter& filter, D3DCOLOR colorKey) {
  // At the same size every filter gives each pixel all its weight, so the
  // picture is copied as it is, without the filter's buffers.
  const bool sameSize =
      source.width == target.width && source.height == target.height;
  if (filter.kind == FilterKind::kNone || sameSize) {
    CopyUnscaled(source, colorKey, target);
  } else if (filter.kind == FilterKind::kPoint) {
    PointSample(source, colorKey, target);
  } else if (filter.kind == FilterKind::kBox && HalvesExactly(source, target)) {
    HalveByBox(source, colorKey, target);
  } else {
    FilterSeparably(Gather(source, colorKey), source.width, source.height,
                    target, filter);
  }
}

}  // namespace d3dx
